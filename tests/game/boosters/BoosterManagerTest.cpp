/*
 * Drives the booster manager through simulated seconds and compares what it announces, in exact
 * order, with what is expected. The first fixture makes the manager and writes its events, and
 * those of the shared talent channel, into one list of text lines, so order between the two kinds
 * can be checked. Tests start boosters, let time pass and read the list, mostly without the
 * heartbeat's repeated lines. The last two tests use the plain fixture and watch the heartbeat's
 * other work: play time, challenge checks and the boss counter.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BoosterFixture.h"
#include "engine/core/Log.h"
#include "game/characters/BigBossSpawnManager.h"
#include "game/features/challenges/ChallengeProgress.h"
#include "game/features/challenges/ChallengeSchedule.h"

namespace game {
namespace {

using boostertest::BoosterTest;

// Every booster and talent event, in order, as "active 2", "end 2", "update", "on X2_RESOURCE",
// "off X2_RESOURCE".
class BoosterEventsTest : public BoosterTest {
 public:
  // The manager comes first because three of the events are its own members; the talent events are
  // static and shared.
  BoosterEventsTest() {
    MakeManager();
    subscriptions.push_back(
        manager->OnBoosterActive.Subscribe([this](int id) { Log("active " + std::to_string(id)); }));
    subscriptions.push_back(
        manager->OnBoosterCountEnd.Subscribe([this](int id) { Log("end " + std::to_string(id)); }));
    subscriptions.push_back(manager->OnBoosterUpdate.Subscribe([this] { Log("update"); }));
    subscriptions.push_back(
        BoosterTalentEvents::OnTalentActive.Subscribe([this](BoosterTalent t) { Log("on " + Name(t)); }));
    subscriptions.push_back(
        BoosterTalentEvents::OnTalentDeactive.Subscribe([this](BoosterTalent t) { Log("off " + Name(t)); }));
  }

  static std::string Name(BoosterTalent talent) {
    // Indexed by the enum's value, so the names must stay in the order of BoosterTalent and cover
    // all its values.
    static const char* names[] = {"X2_RESOURCE", "SPEED_UP", "X2_ATK_SPEED", "SUPER_WEAPON"};
    return names[static_cast<int>(talent)];
  }
  void Log(const std::string& line) { events.push_back(line); }
  // The events without the heartbeat's "update" lines.
  std::vector<std::string> Changes() const {
    std::vector<std::string> out;
    for (const std::string& e : events)
      if (e != "update") out.push_back(e);
    return out;
  }
  // The end is in world time, in seconds; -1 means the booster is not running.
  double EndOf(int id) const {
    for (const auto& [running, end] : manager->dicCacheTimeEndBoosterActivating)
      if (running == id) return end;
    return -1.0;
  }

  std::vector<std::string> events;
  // Declared after the list, so the subscriptions are destroyed before the lines their handlers
  // write to.
  std::vector<engine::EventSubscription> subscriptions;
};

TEST_F(BoosterEventsTest, ReactivationReplacesTheRemainingTimeAndAnnouncesNoTalentAgain) {
  Frame();
  manager->ActiveBooster(2);
  Seconds(110.0);
  ASSERT_TRUE(manager->IsThisBoosterActivating(2));
  const double now = world.time().time;
  manager->ActiveBooster(2);
  EXPECT_DOUBLE_EQ(EndOf(2), now + 120.0);  // 10 s left + 120 s would be 130
  EXPECT_EQ(manager->GetRemainTimeBooster(2), "ACTIVATING 120S");
  EXPECT_EQ(Changes(), (std::vector<std::string>{"on X2_RESOURCE", "active 2", "active 2"}));

  // One second is left after this wait. The next two reach 121 s, which leaves room for the
  // heartbeat to notice the end on its next one-second pass.
  Seconds(119.0);
  EXPECT_TRUE(manager->IsThisBoosterActivating(2));
  Seconds(2.0);
  EXPECT_FALSE(manager->IsThisBoosterActivating(2));
  EXPECT_EQ(Changes(),
            (std::vector<std::string>{"on X2_RESOURCE", "active 2", "active 2", "end 2", "off X2_RESOURCE"}));
}

TEST_F(BoosterEventsTest, SharedTalentIsAnnouncedOnceAndReleasedWithItsLastHolder) {
  Frame();
  manager->ActiveBooster(2);  // X2_RESOURCE, 120 s
  manager->ActiveBooster(3);  // X2_RESOURCE + SPEED_UP, 30 s
  manager->ActiveBooster(4);  // no talent, 10 s
  EXPECT_TRUE(manager->IsTalentActivating(BoosterTalent::SPEED_UP));
  EXPECT_FALSE(manager->IsTalentActivating(BoosterTalent::SUPER_WEAPON));

  Seconds(31.0);  // 4 and 3 are over
  // Booster 3 adds no second "on X2_RESOURCE", and its end gives no "off" for it, because booster
  // 2 holds that talent until 120 s.
  EXPECT_EQ(Changes(), (std::vector<std::string>{"on X2_RESOURCE", "active 2", "on SPEED_UP", "active 3",
                                                 "active 4", "end 4", "end 3", "off SPEED_UP"}));
  EXPECT_TRUE(manager->IsTalentActivating(BoosterTalent::X2_RESOURCE));

  // 31 + 90 = 121 s, just past the end of booster 2.
  Seconds(90.0);
  EXPECT_EQ(Changes().back(), "off X2_RESOURCE");
  EXPECT_EQ(Changes()[Changes().size() - 2], "end 2");
  EXPECT_TRUE(manager->dicCacheTimeEndBoosterActivating.empty());
}

TEST_F(BoosterEventsTest, TwoExpiriesInOnePassEndInStartOrderBeforeOneUpdate) {
  Frame();
  manager->ActiveBooster(5);
  manager->ActiveBooster(4);  // both 10 s, started the same frame
  Seconds(12.0);
  std::vector<std::string> around;
  // Keeps the lines from "end 5" onward, heartbeat lines included, since the place of "update" is
  // what is being checked.
  for (size_t i = 0; i < events.size(); ++i)
    if (events[i] == "end 5") around.assign(events.begin() + static_cast<long>(i), events.end());
  // Stops the test before the indexing below could read past a short list.
  ASSERT_GE(around.size(), 4u);
  EXPECT_EQ(around[0], "end 5");
  EXPECT_EQ(around[1], "off SPEED_UP");
  EXPECT_EQ(around[2], "end 4");
  EXPECT_EQ(around[3], "update");
}

TEST_F(BoosterEventsTest, CountdownTextTruncatesTheSecondsLeft) {
  Frame();
  EXPECT_EQ(manager->GetRemainTimeBooster(2), "ACTIVATING 0S");  // not running
  manager->ActiveBooster(2);
  const double now = world.time().time;
  struct Case {
    double left;
    const char* text;
  };
  const Case cases[] = {{97.6, "ACTIVATING 97S"}, {0.9, "ACTIVATING 0S"}, {1.5, "ACTIVATING 1S"}};
  for (const Case& c : cases) {
    // The end time is written directly to set an exact remainder without waiting. Only booster 2
    // runs, so it is the front entry.
    manager->dicCacheTimeEndBoosterActivating.front().second = now + c.left;
    EXPECT_EQ(manager->GetRemainTimeBooster(2), c.text) << c.left;
  }
}

TEST_F(BoosterEventsTest, DeathEndsEveryBoosterAndReleasesEachTalentOnce) {
  Frame();
  manager->ActiveBooster(1);  // SUPER_WEAPON, X2_ATK_SPEED
  manager->ActiveBooster(2);  // X2_RESOURCE
  manager->ActiveBooster(3);  // X2_RESOURCE, SPEED_UP
  // Drops the start lines, so only what the death causes is compared.
  events.clear();
  manager->OnPlayerDie();
  // X2_RESOURCE is held by both 2 and 3. It is therefore released after "end 3" and not after "end
  // 2", while the talents of booster 1 go at once.
  EXPECT_EQ(Changes(), (std::vector<std::string>{"end 1", "off SUPER_WEAPON", "off X2_ATK_SPEED", "end 2",
                                                 "end 3", "off X2_RESOURCE", "off SPEED_UP"}));
  EXPECT_TRUE(manager->dicCacheTimeEndBoosterActivating.empty());
}

TEST_F(BoosterEventsTest, AnIdOutsideTheTableStartsNothing) {
  engine::LogCapture log;
  manager->ActiveBooster(42);
  // No frame has run, so the list holds no "update" line either and can be compared whole.
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "booster 42 is not in the booster table"));
}

TEST_F(BoosterTest, HeartbeatCountsPlayTimeEveryPassAndReportsOnlineTimeOnlyDuringAChallenge) {
  std::vector<int> online;
  int checks = 0;
  engine::EventSubscription report =
      ChallengeProgress::OnAddAmount.Subscribe([&](ChallengeType type, int amount) {
        if (type == ChallengeType::ONLINE_TIME) online.push_back(amount);
      });
  engine::EventSubscription check = ChallengeSchedule::OnCheckForNewChallenge.Subscribe([&] { ++checks; });
  engine::GameObject* bossObject = world.CreateGameObject("BigBoss");
  auto* boss = bossObject->AddComponent<BigBossSpawnManager>();
  // A fixed region level stands in for the game's own source, so the boss counter can run here
  // without a map.
  boss->SetRegionLevelSource([] { return 1; });

  MakeManager();
  Frame();  // the first pass, at once
  EXPECT_EQ(profile->dataPlayer.counterTimePlay, 1);
  EXPECT_EQ(checks, 0);  // no challenge check before the first wait
  Seconds(3.0);
  // One pass at time zero and one after each of three seconds make 4. The challenge check comes
  // after each wait, so it has run only 3 times.
  EXPECT_EQ(profile->dataPlayer.counterTimePlay, 4);
  EXPECT_EQ(checks, 3);
  EXPECT_EQ(boss->counterToShow, 4);
  EXPECT_TRUE(online.empty());

  // A current challenge is what turns on the online-time reports; the two passes that follow send
  // 1 each.
  profile->UpdateBaseItem(USER_DATA_BASIC::CURRENT_CHALLENGE_ID, 2);
  Seconds(2.0);
  EXPECT_EQ(profile->dataPlayer.counterTimePlay, 6);
  EXPECT_EQ(online, (std::vector<int>{1, 1}));
}

TEST_F(BoosterTest, HeartbeatStopsWithItsObject) {
  MakeManager();
  Frame();
  // Only the first pass has been counted by now; a heartbeat that outlived its object would raise
  // the count to about 4.
  engine::Destroy(manager->gameObject());
  Seconds(3.0);
  EXPECT_EQ(profile->dataPlayer.counterTimePlay, 1);
}

}  // namespace
}  // namespace game
