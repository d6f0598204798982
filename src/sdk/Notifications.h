#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"

namespace sdk {

struct NotificationChannel {
  std::string id, name, description;
};

struct Notification {
  int id = 0;  // 0: none given, the service assigns one when it schedules
  std::string title, body;
  std::string group;  // the channel
  std::string smallIcon, largeIcon;
  engine::DateTime deliveryTime;  // local time
};

// The local notification service (with the scheduling wrapper's list of pending notifications).
// Delivered and expired reports run on the main thread.
class Notifications {
 public:
  using Listener = std::function<void(const Notification&)>;
  virtual ~Notifications() = default;

  // Registers the channels, then reports what was delivered or expired since the last run.
  virtual void Initialize(const std::vector<NotificationChannel>& channels) = 0;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  virtual const std::vector<NotificationChannel>& Channels() const = 0;
  // Returns the notification's id (the given one, or an assigned one).
  virtual int Schedule(Notification notification, bool reschedule) = 0;
  virtual const std::vector<Notification>& Pending() const = 0;
  // The notification that opened the application, if it was opened from one.
  virtual std::optional<Notification> LaunchNotification() const = 0;
  virtual void Dismiss(int id) = 0;
  virtual void CancelAllDisplayed() = 0;
  virtual void CancelAllScheduled() = 0;

  virtual int AddDeliveredListener(Listener listener) = 0;
  virtual int AddExpiredListener(Listener listener) = 0;
  virtual void RemoveListener(int id) = 0;
};

}  // namespace sdk
