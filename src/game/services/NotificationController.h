#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Reflection.h"
#include "engine/time/DateTime.h"
#include "game/services/NotificationContentData.h"
#include "sdk/Notifications.h"

namespace game {

// The reminders that bring the player back. It sits under the root object and is initialised by
// the DataManager at start-up (Init). The first time the game loses focus in a launch it schedules,
// in this order: the offline reminders (offlineDays from now, at noon), one reward reminder for
// tomorrow noon (the login-reward items 1 and 2 of the skin shop) and the daily nudges of the next
// dailyDays days (at noon, or in the evening on a day that already has a notification).
// A delivered or expired reward reminder (ids 1000, 2000) is remembered in the store.
class NotificationController : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(NotificationController, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<NotificationController>& t) {
    t.Field("_contentDatasOffline", &NotificationController::_contentDatasOffline)
        .Field("_contentDatasReward", &NotificationController::_contentDatasReward)
        .Field("_contentDatasDaily", &NotificationController::_contentDatasDaily)
        .Field("offlineDays", &NotificationController::offlineDays)
        .Field("dailyDays", &NotificationController::dailyDays)
        .Field("noonHour", &NotificationController::noonHour)
        .Field("eveningHour", &NotificationController::eveningHour);
  }

  static constexpr int idReward1 = 1000;
  static constexpr int idReward2 = 2000;
  static constexpr const char* kKeyDeliveredReward1 = "KEY_DELIVERIED_REWARD_1";
  static constexpr const char* kKeyDeliveredReward2 = "KEY_DELIVERIED_REWARD_2";
  static constexpr const char* kOfflineChannel = "offline_channel0";
  static constexpr const char* kDailyChannel = "dailyChannelId1";
  static constexpr const char* kRewardChannel = "reward_channel1";

  // ---- authored
  std::vector<engine::AssetRef<NotificationContentData>> _contentDatasOffline;
  std::vector<engine::AssetRef<NotificationContentData>> _contentDatasReward;
  std::vector<engine::AssetRef<NotificationContentData>> _contentDatasDaily;
  std::vector<int> offlineDays{5, 7, 10, 15, 30};
  int dailyDays = 7;
  int noonHour = 12;
  int eveningHour = 21;

  // ---- state
  std::vector<int> listDayOfYearShowed12pm;
  bool isPushedNotify = false;

  void Init();
  bool isInitialized() const { return _initialized; }
  void ResetAndInitManager();
  void SendNotification(const std::string& title, const std::string& body, engine::DateTime deliveryTime,
                        std::optional<int> customId, bool reschedule, const std::string& channelId,
                        const std::string& smallIcon, const std::string& largeIcon);
  void PushNorificationOffline();
  void PushNotificationReward();
  void PushNotificationDaily();
  void OnDelivered(const sdk::Notification& pending);
  void OnExpired(const sdk::Notification& pending);
  std::string GetRandomIcon();

  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationFocus(bool focused) override;

 private:
  void Listen();
  void StopListening();
  void Remember(const sdk::Notification& n);
  int RandomIndex(int count);
  // That local date at the hour.
  static engine::DateTime At(engine::DateTime day, int hour, int minute = 0);

  sdk::Notifications* _manager = nullptr;
  int _deliveredListener = 0;
  int _expiredListener = 0;
  bool _initialized = false;
};

}  // namespace game
