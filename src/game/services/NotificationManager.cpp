/*
 * Runs once per Start, in a fixed order: clear what is displayed, note a launch from a
 * notification, then stop if the player's setting is off, and otherwise replace the scheduled
 * reminder. Without a notification service it only logs its start. The setting is read from the
 * key-value store, and the handled launch ids are static, so they outlast this component.
 */
#include "game/services/NotificationManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "sdk/Services.h"

namespace game {

void NotificationManager::Start() {
  sdk::Notifications* service = sdk::Services::Current().notifications;
  engine::Log::Info("NotificationManager: Start");
  if (!service) return;
  service->CancelAllDisplayed();

  const auto launch = service->LaunchNotification();
  const std::string launchId = launch ? std::to_string(launch->id) : "";
  // The launch notification may still be reported when a later Start runs in the same process; the
  // id list keeps it from being handled twice.
  if (launch && std::find(Handled_Ids.begin(), Handled_Ids.end(), launchId) == Handled_Ids.end()) {
    Handled_Ids.push_back(launchId);
    engine::Log::Info("Opened from notification " + launchId + " on channel " + launch->group + ": " +
                      launch->body);
    // There is no screen of its own for such a launch: the game opens as it always does, and the
    // reminder is kept below like in any other launch.
  } else {
    engine::Log::Info("notification_intent_data is null or already handled");
  }

  std::string setting = engine::KeyValueStore::Current().GetString(kKeyNotifications, "");
  std::transform(setting.begin(), setting.end(), setting.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // A missing key reads as empty text and leaves reminders on; "False" and "FALSE" turn them off
  // like "false".
  if (setting == "false") {
    engine::Log::Info("Notifications Disabled");
    return;
  }
  service->RegisterChannel({_Channel_Id, _Channel_Title, _Channel_Description});
  engine::Log::Info("NotificationManager: Initialize");

  // Without this, each start would add another reminder to those already waiting.
  service->CancelAllScheduled();
  const engine::DateTime now = engine::Clock::Current().LocalNow();
  engine::DateTime delivery =
      now.Date().AddHours(reminderHour).AddMinutes(reminderMinute).WithKind(engine::DateTimeKind::Local);
  // With the default 10:30, a start at 09:00 schedules for today; a start at 10:30 exactly or at
  // 15:00 moves to tomorrow.
  if (delivery <= now) delivery = delivery.AddDays(1);
  engine::Log::Info("Delivery Time: " + delivery.ToString());
  sdk::Notification n;
  n.title = "We Miss You!";
  n.body = "Come Back! Come Back! Come Back!";
  n.group = _Channel_Id;
  n.smallIcon = _Icon_Small;
  n.largeIcon = _Icon_Large;
  n.deliveryTime = delivery;
  service->Schedule(n, false);
}

}  // namespace game
