// The challenge chain with the authored table, the real CHALLENGE and INGAME templates, the
// heartbeat and the test clock: reports, the dot, the first showing of a complete challenge, the
// claim before and after the wait, a reward bought beforehand, the automatic opening and what it
// waits for, the end of the chain and a language switch while the screen is open.
#include <string>

#include <gtest/gtest.h>

#include "../screens/HudSceneFixture.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTestDriver.h"
#include "game/characters/CharacterMovementController.h"
#include "game/features/challenges/ChallengeManager.h"
#include "game/features/challenges/ChallengeProgress.h"
#include "game/features/challenges/UI_Challenge.h"
#include "game/foundation/ExtendedPrefs.h"
#include "game/ui/text/Localization.h"

namespace {

using game::ChallengeType;
using game::USER_DATA_BASIC;
using Board = game::UI_InGame::BoardIndex;

// Authored rows the tests lean on (data/tables/ChallengeData.json).
// Challenge 1: 20 zombies, 100 silver, 120 s online; reward hat 26. Challenge 10 is the last.
constexpr int kRewardOf1 = 26;
// Its follower is id 0, the value that stands for no running challenge.
constexpr int kLastId = 10;
constexpr int kRewardOfLast = 31;
// Whether this key exists tells if a wait is running; its value is the time the wait ends.
constexpr const char* kDueKey = game::UI_Challenge::KEY_FOR_NEXT_CHALLENGE_COUNT_DOWN;

// A clock that moves on by a millisecond at every reading, as a device's does between two lines.
class TickingClock final : public engine::Clock {
 public:
  // The start itself is never returned, since each reading moves the time on first; the first one
  // gives start plus 1 ms.
  explicit TickingClock(engine::DateTime start) : now(start) {}
  engine::DateTime UtcNow() const override {
    now = now.AddTicks(engine::DateTime::TicksPerMillisecond);
    return now;
  }
  const engine::TimeZone& Zone() const override { return zone; }

 private:
  // Mutable because UtcNow is const in the base class yet has to advance the time.
  mutable engine::DateTime now;
  // UTC, so local and universal readings of this clock agree.
  engine::TimeZone zone = engine::TimeZone::Utc();
};

// The HUD's scene (HudSceneTest) with the challenge manager, which the HUD's button finds at its start.
class ChallengeTest : public gametest::HudSceneTest {
 protected:
  ChallengeTest() {
    profile = root->userProfile.Get();
    manager = world.CreateGameObject("ChallengeManager")->AddComponent<game::ChallengeManager>();
    // A manager created in code has no table of its own, so it is given one before the HUD opens
    // and starts asking about the challenge.
    manager->challengeData = engine::Assets::Load<game::ChallengeData>("tables/ChallengeData.json");
    OpenHud();
  }

  // 0 means that no challenge runs.
  int Id() const { return profile->GetBaseItem(USER_DATA_BASIC::CURRENT_CHALLENGE_ID); }
  // Slots 0 to 2 follow the order of the three tasks in the challenge's row.
  int Slot(int i) const { return profile->GetAmountOfChallengeReached(i); }
  bool Dot() const { return hud->btnChallengeNotify->IsNotifyShown(); }
  bool HasDue() const { return engine::KeyValueStore::Current().HasKey(kDueKey); }
  // Writing the id is all it takes to start a challenge; the HUD button and the progress slots
  // react to the change of the profile.
  void Start(int id) { profile->UpdateBaseItem(USER_DATA_BASIC::CURRENT_CHALLENGE_ID, id); }
  // Goes through the static entry the game's own code can call, with no reference to the manager,
  // so these tests cover that route as well.
  static void Report(ChallengeType type, int amount) {
    game::ChallengeProgress::AddAmountChallenge(type, amount);
  }
  // Meets every task of challenge 1 (the zombies past their target).
  static void CompleteFirst() {
    Report(ChallengeType::COUNTER_ZOMBIE_KILLED, 25);
    Report(ChallengeType::ACHIEVE_SILVER, 100);
    Report(ChallengeType::ONLINE_TIME, 120);
  }
  game::UI_Challenge* Open() {
    // The cast gives null if another kind of layer comes up. A function that returns a value
    // cannot use ASSERT, so this only records the failure and callers assert on the result
    // themselves.
    auto* screen = dynamic_cast<game::UI_Challenge*>(controller->ShowLayer(game::UICanvasKey::CHALLENGE));
    EXPECT_NE(screen, nullptr);
    Seconds(0.5);
    return screen;
  }
  void CloseScreen(game::UI_Challenge* screen) {
    screen->Close();
    Seconds(0.5);
  }
  // Null when the bottom position is empty or holds a layer of another kind, so it answers both
  // whether something is shown and whether it is this screen.
  game::UI_Challenge* ShownScreen() const {
    return dynamic_cast<game::UI_Challenge*>(
        controller->GetCurrentLayer(game::AbsUICanvas::Position::Bottom));
  }
  static bool ClaimEnabled(const game::UI_Challenge* screen) { return screen->btnClaim->interactable; }
  static std::string NextTime(const game::UI_Challenge* screen) {
    // A marker in place of the text, so a hidden label cannot be mistaken for a visible one with
    // old or empty text.
    return screen->txtNextTime->gameObject()->activeSelf() ? screen->txtNextTime->text : "(hidden)";
  }
  // The due time moved to the past, as if the wait had passed.
  void WaitIsOver() { clock.AdvanceSeconds(3 * 3600 + 1); }

  // Neither pointer owns its object: the profile belongs to the fixture's root and the manager to
  // the world.
  game::UserProfileController* profile = nullptr;
  game::ChallengeManager* manager = nullptr;
};

TEST_F(ChallengeTest, ReportsCountOnlyIntoARunningChallengesFirstSlotOfThatKind) {
  ASSERT_NE(hud, nullptr);
  int dots = 0;
  // Counts only calls with true, so a notification that the challenge is still open does not spoil
  // the check for 0.
  manager->onChallengeDone = [&](bool isDone) { dots += isDone ? 1 : 0; };

  Report(ChallengeType::COUNTER_ZOMBIE_KILLED, 5);
  EXPECT_EQ(Slot(0), 0) << "no challenge runs";
  EXPECT_FALSE(hud->btnChallengeNotify->gameObject()->activeSelf()) << "the button hides without a challenge";

  Start(1);
  EXPECT_TRUE(hud->btnChallengeNotify->gameObject()->activeSelf());
  // Challenge 1 lists zombies, silver and online time, so neither of these two kinds has a slot to
  // go into.
  Report(ChallengeType::ACHIEVE_GOLD, 50);
  Report(ChallengeType::KILL_THE_BIG_BOSS, 1);
  EXPECT_EQ(Slot(0) + Slot(1) + Slot(2), 0) << "kinds the challenge does not list change nothing";
  Report(ChallengeType::COUNTER_ZOMBIE_KILLED, 3);
  Report(ChallengeType::ACHIEVE_SILVER, 40);
  EXPECT_EQ(Slot(0), 3);
  EXPECT_EQ(Slot(1), 40);
  // The number in the key is the slot index, so silver, the second task, is stored under 1.
  EXPECT_EQ(engine::KeyValueStore::Current().GetInt("keyChallengeAmount_1"), 40) << "saved at once";
  EXPECT_EQ(dots, 0);
  EXPECT_FALSE(manager->IsDoneChallenge());

  Start(2);  // home base level 2, 50 zombies, 2 shelter upgrades
  EXPECT_EQ(Slot(0) + Slot(1) + Slot(2), 0) << "a new id clears the progress";
  // The reported 5 is above the target of level 2, so a slot that took reports for this kind would
  // complete the task.
  Report(ChallengeType::BUILD_HOME_LEVEL, 5);
  EXPECT_EQ(Slot(0), 0) << "the level task shows the home base's real level, whatever was reported";
  EXPECT_FALSE(manager->IsDoneChallenge());
}

TEST_F(ChallengeTest, TheReportThatCompletesLightsTheDotUnlessTheRewardIsAlreadyOwned) {
  ASSERT_NE(hud, nullptr);
  Start(1);
  // Puts the dot out by hand, so that seeing it lit later can only come from the reports that
  // follow.
  hud->btnChallengeNotify->OnDoneChallenge(false);
  Report(ChallengeType::COUNTER_ZOMBIE_KILLED, 20);
  Report(ChallengeType::ACHIEVE_SILVER, 100);
  // Two of the three tasks are met here, which is not enough.
  EXPECT_FALSE(Dot());
  Report(ChallengeType::ONLINE_TIME, 120);
  EXPECT_TRUE(Dot()) << "the report that completes it";
  EXPECT_TRUE(manager->IsDoneChallenge());

  Start(1);
  profile->SetUnlockItem(kRewardOf1);  // bought in the skin shop meanwhile
  hud->btnChallengeNotify->OnDoneChallenge(false);
  CompleteFirst();
  EXPECT_TRUE(manager->IsDoneChallenge());
  EXPECT_FALSE(Dot()) << "an owned reward lights no dot";

  // The screen: no claim, but the wait runs and the next challenge still comes after it.
  game::UI_Challenge* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(ClaimEnabled(screen));
  // Showing the complete challenge starts the wait even though there is nothing to claim;
  // otherwise the chain would stop at an owned reward.
  EXPECT_TRUE(HasDue());
  CloseScreen(screen);
  WaitIsOver();
  // 1.5 s of running is enough for the heartbeat to act. Checks that nothing happens run for 2.5
  // s, so they cover at least as much.
  Seconds(1.5);
  EXPECT_EQ(Id(), 2) << "the heartbeat opened the screen, which switched";
  EXPECT_NE(ShownScreen(), nullptr);
  EXPECT_FALSE(HasDue());
}

TEST_F(ChallengeTest, TheFirstShowingOfACompleteChallengeStartsTheThreeHourWait) {
  // This clock moves between the moment the due time is stored and the moment the remaining time
  // is worked out, which the fixture's own clock does not.
  TickingClock ticking(engine::DateTime(2026, 3, 15, 10, 0, 0, engine::DateTimeKind::Utc));
  engine::Clock::SetCurrent(&ticking);
  Start(1);
  game::UI_Challenge* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->txtLevel->text, "LEVEL 1");
  EXPECT_EQ(NextTime(screen), "(hidden)");
  EXPECT_FALSE(ClaimEnabled(screen));
  EXPECT_FALSE(HasDue()) << "opening an open challenge starts no wait";
  EXPECT_EQ(screen->_challengeElements[0]->txtDescription->text, "Kill 20 zombies");
  EXPECT_EQ(screen->_challengeElements[1]->txtDescription->text, "Achieve 100 Silver");
  EXPECT_EQ(screen->_challengeElements[2]->txtDescription->text, "Online 120s");
  EXPECT_EQ(screen->_challengeElements[0]->txtProgress->text, "0/20");
  CloseScreen(screen);

  CompleteFirst();
  EXPECT_FALSE(HasDue()) << "completing alone starts no wait";
  screen = Open();
  ASSERT_TRUE(HasDue());
  const engine::DateTime due = game::ExtendedPrefs::GetDateTime(kDueKey);
  // The clock has moved on by some milliseconds since the due time was stored; the tolerance of
  // 0.01 hours, 36 s, takes that in.
  const double hoursAhead =
      double(due.Ticks() - ticking.LocalNow().Ticks()) / double(engine::DateTime::TicksPerHour);
  EXPECT_NEAR(hoursAhead, 3.0, 0.01);
  // The label cuts to whole minutes: a few milliseconds less than three hours shows as 02h59m.
  // With the fixture's clock the same label reads 03h00m.
  EXPECT_EQ(NextTime(screen), "New challenges in : 02h59m");
  EXPECT_TRUE(ClaimEnabled(screen));
  game::UI_ChallengeElement* zombies = screen->_challengeElements[0].Get();
  EXPECT_EQ(zombies->txtProgress->text, "25/20") << "progress may pass the target";
  // The text shows the raw 25/20, but the bar stops at full instead of at 1.25.
  EXPECT_FLOAT_EQ(zombies->imgFiller->clampedFillAmount(), 1.0f);
  EXPECT_TRUE(zombies->objDone->activeSelf());
  EXPECT_FALSE(zombies->objNotDone->activeSelf());
  EXPECT_EQ(screen->imgReward->sprite, root->dataShop->skinShopData->GetItemSpriteById(kRewardOf1));

  CloseScreen(screen);
  screen = Open();
  // The clock is later by now, so a due time written anew at this showing would differ from the
  // stored one.
  EXPECT_EQ(game::ExtendedPrefs::GetDateTime(kDueKey), due) << "a later showing keeps the due time";
  engine::Clock::SetCurrent(&clock);
}

TEST_F(ChallengeTest, AClaimBeforeTheDueTimeWearsTheRewardAndTheSwitchComesLater) {
  ASSERT_NE(hud, nullptr);
  Start(1);
  CompleteFirst();
  game::UI_Challenge* screen = Open();
  ASSERT_NE(screen, nullptr);
  // Pressed through the UI tree, so the button's wiring is tested along with the claim. The
  // screen's object name is read at run time to build the path.
  ASSERT_TRUE(
      engine::ui::PressButton(world, "UIRoot/" + screen->gameObject()->name() + "/Window/ButtonClaim"));
  EXPECT_TRUE(profile->IsOwnedThisItem(kRewardOf1));
  EXPECT_EQ(profile->GetBaseItem(USER_DATA_BASIC::CURRENT_HAT_WEARING), kRewardOf1) << "worn at once";
  // A claim and the switch to the next challenge are separate steps; before the due time only the
  // first one happens.
  EXPECT_EQ(Id(), 1);
  EXPECT_FALSE(ClaimEnabled(screen));
  EXPECT_EQ(NextTime(screen), "New challenges in : 03h00m") << "the screen stays as drawn";
  CloseScreen(screen);

  Seconds(2.5);
  EXPECT_EQ(Id(), 1) << "not before the due time";
  WaitIsOver();
  Seconds(1.5);
  EXPECT_EQ(Id(), 2);
  EXPECT_EQ(Slot(0) + Slot(1) + Slot(2), 0);
  // Closing keeps the screen object, and the automatic opening shows the same one again, so the
  // old pointer stays usable.
  ASSERT_EQ(ShownScreen(), screen);
  EXPECT_EQ(screen->txtLevel->text, "LEVEL 2");
  EXPECT_EQ(screen->_challengeElements[0]->txtDescription->text, "Build Home to level 2");
}

TEST_F(ChallengeTest, AClaimAfterTheDueTimeSwitchesAtOnceAndCountsOnceHoweverOftenItIsTapped) {
  Start(1);
  CompleteFirst();
  game::UI_Challenge* screen = Open();
  ASSERT_NE(screen, nullptr);
  CloseScreen(screen);
  // Back to the starter hat, so the hat check after the claim shows what the claim itself put on.
  profile->UpdateBaseItem(USER_DATA_BASIC::CURRENT_HAT_WEARING, 0);
  WaitIsOver();
  Seconds(1.5);
  // With the due time past, the heartbeat still opens nothing while a reward is unclaimed. An
  // owned or claimed reward lets it go ahead.
  ASSERT_EQ(Id(), 1) << "an unclaimed reward waits for the player";
  screen = Open();
  EXPECT_EQ(NextTime(screen), "Claim reward for next challenge");
  ASSERT_TRUE(ClaimEnabled(screen));

  screen->OnClickRewardClaim();
  // The first tap already switched to challenge 2, which has no progress. If this tap counted as a
  // claim as well, the id would read 3.
  screen->OnClickRewardClaim();  // a second tap arriving before the first one's effects show
  EXPECT_EQ(Id(), 2) << "one claim, one switch";
  EXPECT_EQ(profile->GetBaseItem(USER_DATA_BASIC::CURRENT_HAT_WEARING), kRewardOf1);
  EXPECT_EQ(Slot(0) + Slot(1) + Slot(2), 0);
  EXPECT_FALSE(HasDue());
  EXPECT_FALSE(ClaimEnabled(screen));
  EXPECT_EQ(screen->txtLevel->text, "LEVEL 2");
}

TEST_F(ChallengeTest, TheAutomaticOpeningWaitsUntilThePlayerIsFreeOnTheHud) {
  ASSERT_NE(hud, nullptr);
  Start(1);
  CompleteFirst();
  game::UI_Challenge* screen = Open();
  ASSERT_NE(screen, nullptr);
  // Claimed first, because an open claim would hold the automatic opening back by itself and hide
  // the effect of the blocks below.
  screen->OnClickRewardClaim();
  CloseScreen(screen);
  WaitIsOver();

  // A layer over the HUD.
  ASSERT_NE(controller->ShowLayer(game::UICanvasKey::SETTING), nullptr);
  Seconds(2.5);
  EXPECT_EQ(Id(), 1) << "the settings screen is on top";
  // The board opens right after this with no time run in between. Otherwise the heartbeat could
  // find the HUD free and switch too early; the same goes for the step from board to joystick.
  controller->GetLayer(game::UICanvasKey::SETTING)->Close();
  // A board inside the HUD.
  hud->OpenBoard(Board::UPGRADE_SHOP);
  Seconds(2.5);
  EXPECT_EQ(Id(), 1) << "a board is open";
  hud->CloseBoard(Board::UPGRADE_SHOP);
  // The player steering with the joystick.
  engine::EventSystem* events = engine::EventSystem::current();
  ASSERT_NE(events, nullptr);
  events->PointerDown(glm::vec2(540.0f, 500.0f));
  // Makes sure the point really lies on the joystick; if the press missed it, the wait below would
  // test nothing.
  ASSERT_TRUE(hud->GetMovementController()->IsHeld());
  Seconds(2.5);
  EXPECT_EQ(Id(), 1) << "the joystick is held";
  events->PointerUp(glm::vec2(540.0f, 500.0f));
  Seconds(1.5);
  EXPECT_EQ(Id(), 2);
  EXPECT_EQ(ShownScreen(), screen);
}

TEST_F(ChallengeTest, AfterTheLastChallengeNoChallengeRunsAndTheButtonHides) {
  ASSERT_NE(hud, nullptr);
  Start(kLastId);
  // Owning the reward beforehand means no claim is needed, so the due time alone decides when the
  // chain moves on.
  profile->SetUnlockItem(kRewardOfLast);
  Report(ChallengeType::KILL_THE_BIG_BOSS, 5);
  Report(ChallengeType::COUNTER_ZOMBIE_KILLED, 1000);
  Report(ChallengeType::ACHIEVE_ALL_RESOURCE, 10000);
  game::UI_Challenge* screen = Open();
  ASSERT_NE(screen, nullptr);
  // The screen had to be shown once before the clock is moved, since that showing is what starts
  // the wait.
  CloseScreen(screen);
  WaitIsOver();
  Seconds(1.5);
  EXPECT_EQ(Id(), 0);
  EXPECT_FALSE(HasDue());
  EXPECT_FALSE(hud->btnChallengeNotify->gameObject()->activeSelf());
  // There is no next row to draw, so the automatic opening leaves the old texts in place.
  EXPECT_EQ(screen->txtLevel->text, "LEVEL 10") << "the screen keeps what it showed";

  Report(ChallengeType::COUNTER_ZOMBIE_KILLED, 3);
  EXPECT_EQ(Slot(1), 0);
  CloseScreen(screen);
  Seconds(2.5);
  // Id 0 and no stored due time leave the heartbeat nothing to wait for.
  EXPECT_EQ(ShownScreen(), nullptr) << "nothing opens again";
}

TEST_F(ChallengeTest, TheOpenScreenRedrawsInTheChosenLanguage) {
  Start(1);
  CompleteFirst();
  game::UI_Challenge* screen = Open();
  ASSERT_NE(screen, nullptr);
  // The screen is neither closed nor reopened from here on, so the German texts must come from a
  // redraw set off by the language change.
  ASSERT_TRUE(game::Localization::Instance().SetLanguage("de"));
  EXPECT_EQ(screen->txtLevel->text, "STUFE 1");
  EXPECT_EQ(screen->_challengeElements[0]->txtDescription->text, "Besiege 20 Zombies");
  EXPECT_EQ(NextTime(screen), "Neue Aufgaben in : 03h00m");
  // The localization instance outlives this test, and other tests compare English texts, so the
  // language is set back.
  game::Localization::Instance().SetLanguage("en");
  EXPECT_EQ(screen->_challengeElements[2]->txtDescription->text, "Online 120s");
}

}  // namespace
