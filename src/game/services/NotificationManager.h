#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/data/Reflection.h"

namespace game {

// The daily reminder: when it starts it clears the shown notifications, registers its channel and
// keeps one reminder at reminderHour:reminderMinute (today, or tomorrow once that has passed),
// unless the stored text "notifications" is "false". A launch from a notification is recorded in
// Handled_Ids and then carries on as a normal launch (the game opens its gameplay as always).
class NotificationManager : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(NotificationManager, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<NotificationManager>& t) {
    t.Field("_Channel_Id", &NotificationManager::_Channel_Id)
        .Field("_Channel_Title", &NotificationManager::_Channel_Title)
        .Field("_Channel_Description", &NotificationManager::_Channel_Description)
        .Field("_Icon_Small", &NotificationManager::_Icon_Small)
        .Field("_Icon_Large", &NotificationManager::_Icon_Large)
        .Field("reminderHour", &NotificationManager::reminderHour)
        .Field("reminderMinute", &NotificationManager::reminderMinute);
  }

  static constexpr const char* kKeyNotifications = "notifications";

  std::string _Channel_Id = "notify_daily_reminder";
  std::string _Channel_Title = "Daily Reminders";
  std::string _Channel_Description = "Get daily updates to see anything you missed.";
  std::string _Icon_Small = "notify_icon_small";
  std::string _Icon_Large = "notify_icon_large";
  int reminderHour = 10;
  int reminderMinute = 30;

  // Ids (as text) of the notifications whose launch was handled in this process.
  inline static std::vector<std::string> Handled_Ids;

  void Start() override;
};

}  // namespace game
