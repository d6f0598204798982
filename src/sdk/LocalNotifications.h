#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdk/MainThreadQueue.h"
#include "sdk/Notifications.h"

namespace sdk {

// The local notification service. The channels and the pending notifications are kept in
// notifications.json in the data folder (rewritten at every change, readable by a person, shown by
// the debug panel). When the game initialises it, every pending notification whose delivery time
// has passed is reported: as delivered, or as expired when it is more than `expireHours` past due;
// either way it leaves the pending list. A launch "from a notification" is simulated by naming its
// id (--from-notification): the pending or delivered notification with that id, or a bare one.
class LocalNotifications final : public Notifications {
 public:
  LocalNotifications(std::filesystem::path file, MainThreadQueue& queue, double expireHours);

  void SetLaunchNotification(int id);

  void Initialize(const std::vector<NotificationChannel>& channels) override;
  void RegisterChannel(const NotificationChannel& channel) override;
  const std::vector<NotificationChannel>& Channels() const override { return _channels; }
  int Schedule(Notification notification, bool reschedule) override;
  const std::vector<Notification>& Pending() const override { return _pending; }
  std::optional<Notification> LaunchNotification() const override { return _launch; }
  void Dismiss(int id) override;
  void CancelAllDisplayed() override { _displayedCancels++; }
  void CancelAllScheduled() override;

  int AddDeliveredListener(Listener listener) override;
  int AddExpiredListener(Listener listener) override;
  void RemoveListener(int id) override;

  int DisplayedCancels() const { return _displayedCancels; }
  const std::vector<int>& Dismissed() const { return _dismissed; }
  // Problems met reading the file (it is then started afresh).
  const std::string& problem() const { return _problem; }

 private:
  void Save() const;
  void Report(const Notification& n, bool expired);

  std::filesystem::path _file;
  MainThreadQueue& _queue;
  double _expireHours;
  std::vector<NotificationChannel> _channels;
  std::vector<Notification> _pending;
  std::vector<Notification> _delivered;  // the last few, for a launch from one of them
  std::optional<Notification> _launch;
  int _nextId = 1;
  std::map<int, Listener> _deliveredListeners, _expiredListeners;
  int _nextListener = 1;
  int _displayedCancels = 0;
  std::vector<int> _dismissed;
  std::string _problem;
};

}  // namespace sdk
