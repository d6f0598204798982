/*
 * Checks which local notifications the game schedules, for when and with which text, by setting a
 * simulated clock and reading the service's pending list. The controller schedules offline, reward
 * and daily reminders when the game loses focus, and remembers delivered rewards in the store. The
 * manager keeps a single daily reminder and records the notification that launched the game.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "game/services/NotificationController.h"
#include "game/services/NotificationManager.h"

namespace {

using servicetest::ServicesTest;

class NotificationsTest : public ServicesTest {
 protected:
  static std::shared_ptr<game::NotificationContentData> Text(const std::string& content) {
    auto data = std::make_shared<game::NotificationContentData>();
    data->content = content;
    return data;
  }
  // Each text gets a made-up asset path together with its data, so the controller can use it
  // without a file.
  static std::vector<engine::AssetRef<game::NotificationContentData>> Texts(
      std::initializer_list<const char*> texts) {
    std::vector<engine::AssetRef<game::NotificationContentData>> out;
    for (const char* t : texts) out.emplace_back(std::string("test/") + t, Text(t));
    return out;
  }
  // The texts must be in place before Init. Three offline texts and two reward texts are enough to
  // show rotation and choice.
  game::NotificationController* MakeController() {
    auto* c = world.CreateGameObject("Notifications")->AddComponent<game::NotificationController>();
    c->_contentDatasOffline = Texts({"off0", "off1", "off2"});
    c->_contentDatasReward = Texts({"reward0", "reward1"});
    c->_contentDatasDaily = Texts({"daily"});
    c->Init();
    return c;
  }
  std::vector<sdk::Notification> Pending(const std::string& channel) const {
    std::vector<sdk::Notification> out;
    for (const sdk::Notification& n : services->notifications().Pending())
      if (n.group == channel) out.push_back(n);
    return out;
  }
  // The first 16 characters keep the date, hours and minutes and cut the seconds.
  static std::string Local(const sdk::Notification& n) { return n.deliveryTime.ToString().substr(0, 16); }
};

TEST_F(NotificationsTest, LeavingTwiceSchedulesOnceAcrossTheTurnOfTheYear) {
  // Two days before the year ends, so offline reminders at +5, +7, +10, +15 and +30 days all fall
  // in January 2027.
  clock.SetLocalNow(engine::DateTime(2026, 12, 29, 18, 0, 0, engine::DateTimeKind::Local));
  auto* c = MakeController();
  c->OnApplicationFocus(false);
  // Coming back and leaving again must end with the same set, not a doubled one.
  c->OnApplicationFocus(true);
  c->OnApplicationFocus(false);

  std::vector<std::string> offline, texts;
  for (const auto& n : Pending("offline_channel0")) {
    offline.push_back(Local(n));
    texts.push_back(n.body);
    EXPECT_EQ(n.title, "We need you!");
  }
  EXPECT_EQ(offline, (std::vector<std::string>{"2027-01-03 12:00", "2027-01-05 12:00", "2027-01-08 12:00",
                                               "2027-01-13 12:00", "2027-01-28 12:00"}));
  // Five reminders share three texts, so the choice starts over after the third.
  EXPECT_EQ(texts, (std::vector<std::string>{"off0", "off1", "off2", "off0", "off1"}));

  const auto reward = Pending("reward_channel1");
  ASSERT_EQ(reward.size(), 1u);
  EXPECT_EQ(reward[0].id, 1000);
  EXPECT_EQ(reward[0].body, "reward0");
  EXPECT_EQ(Local(reward[0]), "2026-12-30 12:00");

  // Days +1 (the reward reminder), +5 and +7 (offline reminders) already have a noon notification.
  std::vector<std::string> daily;
  for (const auto& n : Pending("dailyChannelId1")) daily.push_back(Local(n));
  // One reminder a day for seven days, at noon unless that day's noon is taken, in which case it
  // moves to 21:00.
  EXPECT_EQ(daily, (std::vector<std::string>{"2026-12-30 21:00", "2026-12-31 12:00", "2027-01-01 12:00",
                                             "2027-01-02 12:00", "2027-01-03 21:00", "2027-01-04 12:00",
                                             "2027-01-05 21:00"}));
  // 5 offline, 1 reward and 7 daily make 13.
  EXPECT_EQ(services->notifications().Pending().size(), 13u) << "the second departure added nothing";
}

TEST_F(NotificationsTest, TheRewardReminderFollowsWhatIsOwnedAndWhatWasDelivered) {
  struct Case {
    const char* name;
    bool delivered1, delivered2;
    int id;  // 0: none
  };
  const Case cases[] = {
      {"fresh", false, false, 1000},
      {"first delivered", true, false, 2000},
      {"both delivered", true, true, 0},
  };
  for (const Case& c : cases) {
    // The cases share one store and one service, so both are emptied first; otherwise a delivered
    // flag or a pending reminder would leak into the next case.
    store.DeleteAll();
    if (c.delivered1) store.SetInt("KEY_DELIVERIED_REWARD_1", 1);
    if (c.delivered2) store.SetInt("KEY_DELIVERIED_REWARD_2", 1);
    services->notifications().CancelAllScheduled();
    auto* controller = MakeController();
    controller->PushNotificationReward();
    const auto reward = Pending("reward_channel1");
    if (c.id == 0) {
      EXPECT_TRUE(reward.empty()) << c.name;
    } else {
      ASSERT_EQ(reward.size(), 1u) << c.name;
      EXPECT_EQ(reward[0].id, c.id) << c.name;
      EXPECT_EQ(reward[0].body, c.id == 1000 ? "reward0" : "reward1") << c.name;
    }
  }
}

TEST_F(NotificationsTest, ADeliveredOrExpiredRewardReminderIsRemembered) {
  auto* c = MakeController();
  c->PushNotificationReward();  // 1000, tomorrow noon
  // The next launch, three days later: the reminder was delivered while the game was closed.
  clock.SetUtcNow(clock.UtcNow().AddDays(3));
  auto* next = MakeController();
  (void)next;
  Frame();
  EXPECT_EQ(store.GetInt("KEY_DELIVERIED_REWARD_1"), 1);
  EXPECT_FALSE(store.HasKey("KEY_DELIVERIED_REWARD_2"));
}

TEST_F(NotificationsTest, TheDailyReminderComesAtHalfPastTenTodayOrTomorrow) {
  struct Case {
    int hour;
    const char* expected;
  };
  // At 11:00 the time 10:30 has passed, so the reminder moves to the 16th; at 10:00 it is still
  // ahead and stays on the 15th. Nothing is cancelled between the cases, so a single pending entry
  // in the second one shows that a new start replaces the old reminder.
  for (const Case& c : {Case{11, "2026-03-16 10:30"}, Case{10, "2026-03-15 10:30"}}) {
    clock.SetLocalNow(engine::DateTime(2026, 3, 15, c.hour, 0, 0, engine::DateTimeKind::Local));
    auto* manager = world.CreateGameObject("Reminder")->AddComponent<game::NotificationManager>();
    manager->Start();
    const auto pending = Pending("notify_daily_reminder");
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(Local(pending[0]), c.expected) << "started at " << c.hour << ":00";
    EXPECT_EQ(pending[0].title, "We Miss You!");
  }
}

TEST_F(NotificationsTest, ALaunchFromANotificationIsRecordedAndOpensTheGameAsUsual) {
  sdk::LocalServices::Options options;
  options.config = servicetest::TestConfig();
  options.launchNotification = 77;
  // The launching notification is an option given at construction, so the fixture's services are
  // replaced as a whole before the manager starts.
  services = std::make_unique<sdk::LocalServices>(std::move(options));
  // The list is static and could still hold ids from an earlier test, which would make this launch
  // look handled.
  game::NotificationManager::Handled_Ids.clear();
  engine::LogCapture log;
  auto* manager = world.CreateGameObject("Reminder")->AddComponent<game::NotificationManager>();
  manager->Start();
  EXPECT_EQ(game::NotificationManager::Handled_Ids, std::vector<std::string>{"77"});
  EXPECT_FALSE(log.Contains("HighScores"));
  EXPECT_EQ(Pending("notify_daily_reminder").size(), 1u) << "the reminder is kept as in any launch";
  manager->Start();  // the same notification again: already handled
  EXPECT_TRUE(log.Contains("notification_intent_data is null or already handled"));
}

}  // namespace
