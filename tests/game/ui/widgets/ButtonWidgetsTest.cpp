/*
 * Checks two widgets that sit on a button: one runs a single replaceable action and locks itself
 * while a scale punch plays, the other switches a stored on/off setting and shows one of two
 * objects for it. Presses act at once, whereas the punch advances just when the world is stepped,
 * so the tests count frames to find the moment the lock ends. The setting lives in the fixture's
 * memory store, which the tests read and write directly to compare it with what is shown.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/foundation/StringHelper.h"
#include "game/ui/widgets/ExtendButton.h"
#include "game/ui/widgets/VibrateButton.h"
#include "game/ui/widgets/WidgetTestFixture.h"

namespace {

using gametest::kFrame;

class ButtonWidgetsTest : public gametest::WidgetTest {};

TEST_F(ButtonWidgetsTest, ExtendButtonRunsOnceAndStaysLockedForThePunch) {
  engine::GameObject* go = world->CreateGameObject("Play");
  // Added before the widget so that the widget can find it while it initialises; the lock is
  // visible through its alpha.
  go->AddComponent<engine::CanvasGroup>();
  auto* extend = go->AddComponent<game::ExtendButton>();
  ASSERT_TRUE(extend->isInited);
  engine::Button* button = go->GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr) << "a button is added when the object has none";
  engine::CanvasGroup* group = go->GetComponent<engine::CanvasGroup>();
  int clicks = 0;
  extend->AddListener([&] { ++clicks; });
  extend->AddListener(nullptr);  // an empty action keeps the one set

  button->Press();
  // No step lies between the two presses, so the lock must be set within the first one.
  button->Press();  // a second tap during the punch
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(group->alpha, game::ExtendButton::kLockedAlpha);
  EXPECT_FALSE(button->interactable);

  // Locked for the 0.35 s of the punch (21 frames at 60 fps), free on the frame it completes.
  for (int frame = 1; frame <= 20; ++frame) {
    world->Step(kFrame);
    ASSERT_FLOAT_EQ(group->alpha, game::ExtendButton::kLockedAlpha) << "frame " << frame;
  }
  // Twenty frames make 0.333 s, inside the punch. Frame 21 falls on 0.35 s, where rounding can go
  // either way, so a second step puts the check clearly past it.
  world->Step(kFrame);
  world->Step(kFrame);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  EXPECT_TRUE(button->interactable);
  EXPECT_EQ(go->transform()->localScale(), glm::vec3(1.0f)) << "the punch ends on the start scale";

  // The action is replaced, not added.
  int other = 0;
  extend->AddListener([&] { ++other; });
  button->Press();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(other, 1);
}

TEST_F(ButtonWidgetsTest, ExtendButtonStaysLockedWhileTheGameIsPaused) {
  engine::GameObject* go = world->CreateGameObject("Play");
  auto* extend = go->AddComponent<game::ExtendButton>();
  engine::Button* button = extend->button.Get();
  button->Press();
  // Pausing after the press leaves the punch under way. 120 frames are 2 s of stepping, far over
  // 0.35 s, and the lock holds because the punch runs on scaled time.
  world->time().timeScale = 0.0f;
  StepFrames(120);
  EXPECT_FALSE(button->interactable);
  world->time().timeScale = 1.0f;
  // 30 frames are 0.5 s at normal speed, enough for the rest of the punch.
  StepFrames(30);
  EXPECT_TRUE(button->interactable);
}

TEST_F(ButtonWidgetsTest, VibrateToggleReadsMissingAsOnAndStoresEachSwitch) {
  engine::GameObject* go = world->CreateGameObject("Vibrate");
  // Kept inactive while it is built, because enabling the toggle draws its state and needs both
  // images assigned by then.
  go->SetActive(false);
  go->AddComponent<engine::Image>();
  auto* button = go->AddComponent<engine::Button>();
  auto* toggle = go->AddComponent<game::VibrateButton>();
  engine::GameObject* on = world->CreateGameObject("On", go->transform());
  engine::GameObject* off = world->CreateGameObject("Off", go->transform());
  toggle->objOn = on->AddComponent<engine::Image>();
  toggle->objOff = off->AddComponent<engine::Image>();
  go->SetActive(true);

  // Showing the toggle reads the missing key as on but does not write that default back.
  ASSERT_FALSE(store.HasKey(game::StringHelper::KEY_SAVE_VIBRATE));
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());

  button->Press();
  EXPECT_EQ(store.TypeOf(game::StringHelper::KEY_SAVE_VIBRATE), engine::KeyValueStore::ValueType::Int);
  // The fallback of -1 is neither state, so a missing key cannot pass for a stored 0.
  EXPECT_EQ(store.GetInt(game::StringHelper::KEY_SAVE_VIBRATE, -1), 0);
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());
  EXPECT_TRUE(go->activeSelf()) << "the toggle never switches itself off";

  button->Press();
  EXPECT_EQ(store.GetInt(game::StringHelper::KEY_SAVE_VIBRATE, -1), 1);
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());

  // Shown again from the store whenever it is enabled.
  go->SetActive(false);
  // Written behind the toggle's back while it is off, so the right picture can come only from a
  // fresh read on enabling.
  store.SetInt(game::StringHelper::KEY_SAVE_VIBRATE, 0);
  go->SetActive(true);
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());
}

}  // namespace
