/*
 * Drives a real UI_Description, instantiated from its data file, and reads back what its speech
 * bubbles do. The fixture's tests call ShowContent, step the world by fixed frames and then check
 * text, visibility and placement, so durations are counted in frames and not in real time. The
 * screen, the types and the store are set up before the prefab is instantiated. The last test
 * exercises the text picker alone, without a world.
 */
#include <set>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Instantiate.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiWorld.h"
#include "game/screens/description/UI_Description.h"
#include "game/ui/UiFrameworkTypes.h"
#include "game/ui/text/Localization.h"

namespace {

using game::DescriptionTalkElement;
using game::UI_Description;
using Talk = UI_Description::IndexTalkStaff;

constexpr double kFrame = 1.0 / 60.0;

// The bubbles of data/ui/Description.json on a portrait phone, under an orthographic main camera
// that maps world x, y to screen pixels from the centre: world (x - 540, y - 960) is screen (x, y).
class DescriptionTest : public ::testing::Test {
 protected:
  DescriptionTest() {
    engine::World::SetCurrent(&world);
    engine::Assets::SetDataRoot(SALVAGE_DATA_DIR);
    engine::Screen::SetSize(1080, 1920);
    engine::RegisterEngineTypes();
    game::RegisterUiFrameworkTypes();
    engine::KeyValueStore::SetCurrent(&store);
    game::Localization::Reload();

    engine::GameObject* cameraObject = world.CreateGameObject("MainCamera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    // Half of the 1920 pixel height, so one world unit covers one pixel.
    camera->orthographicSize = 960.0f;
    engine::GameObject* root = engine::Instantiate("ui/Description.json");
    // A failed load leaves owner null, which is why the fixture's tests open with ASSERT_NE.
    owner = root ? root->GetComponent<UI_Description>() : nullptr;
  }
  // The store member dies only after this body, so the static pointer to it is cleared first.
  // Localization is a shared instance that outlives the fixture, so it is reloaded as well.
  ~DescriptionTest() override {
    engine::KeyValueStore::SetCurrent(nullptr);
    game::Localization::Reload();
  }

  // Rounds to the nearest frame, so floating-point error cannot drop one: 1.5 s is 90 steps and
  // Seconds(kFrame) is one.
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s / kFrame + 0.5); ++i) world.Step(kFrame);
  }
  // Presses and releases at one point near the screen's corner without stepping the world; the
  // tests step before they look at the result.
  void Tap() {
    engine::EventSystem::current()->PointerDown({5.0f, 5.0f});
    engine::EventSystem::current()->PointerUp({5.0f, 5.0f});
  }
  static glm::vec3 AtScreen(float x, float y) { return {x - 540.0f, y - 960.0f, 10.0f}; }
  DescriptionTalkElement* Bubble(Talk talk) { return owner->GetAvailableDescriptionTalkElement(talk); }
  // Needs both flags: the second also fails when the bubble sits under an inactive ancestor,
  // whatever isActiving says.
  bool Shown(Talk talk) {
    return Bubble(talk)->isActiving && Bubble(talk)->gameObject()->activeInHierarchy();
  }

  engine::World world;
  engine::UiWorld ui{world};
  engine::KeyValueStore store;
  UI_Description* owner = nullptr;
};

TEST_F(DescriptionTest, StartsHiddenAndShowsOnlyWhileABubbleIs) {
  ASSERT_NE(owner, nullptr);
  EXPECT_FALSE(owner->gameObject()->activeSelf());
  EXPECT_EQ(owner->currentContentIndex, -1);
  // The two talks run side by side for 1 s and 3 s; the checks at 1.5 s and 3.5 s fall just after
  // each one ends.
  owner->ShowContent("Hello", AtScreen(540, 700), 1.0f, true, Talk::Receptionist);
  owner->ShowContent("Over here", AtScreen(540, 500), 3.0f, true, Talk::Supervisor);
  EXPECT_TRUE(owner->gameObject()->activeSelf());
  EXPECT_EQ(Bubble(Talk::Receptionist)->txtContent->text, "Hello");
  Seconds(1.5);
  EXPECT_FALSE(Shown(Talk::Receptionist));
  EXPECT_TRUE(owner->gameObject()->activeSelf());  // the supervisor still talks
  Seconds(2.0);
  EXPECT_FALSE(Shown(Talk::Supervisor));
  EXPECT_FALSE(owner->gameObject()->activeSelf());
  EXPECT_FALSE(owner->isShowingContent);
}

TEST_F(DescriptionTest, AnUnskippableBubbleIgnoresTapsForTwoSecondsAndEndsByItself) {
  ASSERT_NE(owner, nullptr);
  owner->ShowContent("Hold on", AtScreen(540, 700), 5.0f, false, Talk::Receptionist);
  Seconds(0.5);
  EXPECT_EQ(Bubble(Talk::Receptionist)->canvasGroup->alpha, 1.0f);  // faded in
  Seconds(1.0);
  // This tap lands at 1.5 s, inside the two-second hold. The next one comes at 2.2 s, when the
  // bubble has time left but may be closed.
  Tap();
  Seconds(0.2);
  EXPECT_TRUE(Shown(Talk::Receptionist));
  EXPECT_FALSE(owner->IsAvailableContentIndex(Talk::Receptionist));
  Seconds(0.5);  // past 2 s
  EXPECT_TRUE(owner->IsAvailableContentIndex(Talk::Receptionist));
  Tap();
  Seconds(kFrame);
  EXPECT_FALSE(Shown(Talk::Receptionist));
  EXPECT_FALSE(owner->gameObject()->activeSelf());

  // Left untapped, the bubble runs its full time: still up at 4.9 s, gone at 5.1 s.
  owner->ShowContent("Hold on", AtScreen(540, 700), 5.0f, false, Talk::Receptionist);
  Seconds(4.9);
  EXPECT_TRUE(Shown(Talk::Receptionist));
  Seconds(0.2);
  EXPECT_FALSE(Shown(Talk::Receptionist));
}

TEST_F(DescriptionTest, TheBoxKeepsToTheScreenByWhereItsPointIs) {
  ASSERT_NE(owner, nullptr);
  struct Case {
    Talk talk;
    float x, y;
    // Half of 560 is 280, and 0.8 of that is 224: x 900 shifts the box by -224, x 100 by 224 and x
    // 540 by nothing. pivotY also serves as the expected anchorMin.y, because the two must change
    // together.
    float boxX, boxY, pivotY, arrowZ;
  };
  // The box is 560 wide: a side third moves it 0.8 of its half width towards the middle; the upper
  // half hangs it below the point, except for a character talk (the General).
  const Case cases[] = {
      {Talk::Receptionist, 900, 400, -224, 22, 0, 90},   {Talk::Receptionist, 540, 1500, 0, -12, 1, -90},
      {Talk::Receptionist, 100, 1500, 224, -12, 1, -90}, {Talk::General, 100, 1500, 224, 22, 0, 90},
      {Talk::Supervisor, -20, 400, -224, 22, 0, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    // Closes the previous case's bubble, as the Receptionist's serves three cases in a row.
    owner->DisableAllDescription();
    owner->ShowContent("Look", AtScreen(c.x, c.y), 5.0f, true, c.talk);
    Seconds(0.5);
    DescriptionTalkElement* bubble = Bubble(c.talk);
    const engine::RectTransform* box = bubble->transfContentObject.Get();
    EXPECT_FLOAT_EQ(box->anchoredPosition.x, c.boxX);
    EXPECT_FLOAT_EQ(box->anchoredPosition.y, c.boxY);
    EXPECT_FLOAT_EQ(box->pivot.y, c.pivotY);
    EXPECT_FLOAT_EQ(box->anchorMin.y, c.pivotY);
    const glm::quat arrow = bubble->transfArrow->transform()->localRotation();
    const glm::quat expected = glm::angleAxis(glm::radians(c.arrowZ), glm::vec3(0, 0, 1));
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(arrow, expected)), 1.0f, 1e-4f);
    // The speaker's point, in the bubble's own rectangle (centred on the screen).
    EXPECT_NEAR(bubble->contentTalk->localPosition().x, c.x - 540.0f, 0.01f);
    EXPECT_NEAR(bubble->contentTalk->localPosition().y, c.y - 960.0f, 0.01f);
  }
}

TEST_F(DescriptionTest, ListTextsComeFromTheStringTableAndFollowTheirSpeaker) {
  ASSERT_NE(owner, nullptr);
  engine::GameObject* speaker = world.CreateGameObject("Speaker");
  speaker->transform()->SetPosition(AtScreen(540, 600));
  using C = UI_Description::ContentDefault;
  // The offset is added to the speaker's place: 600 + 100 puts the point at screen height 700. The
  // last argument picks the entry in the list.
  owner->ShowContent(C::DESCRIPTION_WIN, speaker->transform(), glm::vec2(0, 100), 4.0f, false, Talk::General,
                     1);
  Seconds(0.5);
  EXPECT_EQ(Bubble(Talk::General)->txtContent->text, "Victory!");
  // Shown and not yet skippable: another line waits.
  owner->ShowContent(C::DESCRIPTION_WIN, speaker->transform(), glm::vec2(0, 100), 4.0f, false, Talk::General,
                     0);
  EXPECT_EQ(Bubble(Talk::General)->txtContent->text, "Victory!");

  speaker->transform()->SetPosition(AtScreen(300, 600));
  // One step is enough to follow the speaker, and the offset still applies: x becomes -240 while y
  // stays at -260.
  Seconds(kFrame);
  EXPECT_NEAR(Bubble(Talk::General)->contentTalk->localPosition().x, 300.0f - 540.0f, 0.01f);
  EXPECT_NEAR(Bubble(Talk::General)->contentTalk->localPosition().y, 700.0f - 960.0f, 0.01f);

  game::Localization::Instance().SetLanguage("de");
  // No step lies between the language change and this check, so the open bubble has to swap its
  // text at once and keep its entry.
  EXPECT_EQ(Bubble(Talk::General)->txtContent->text, "Sieg!");
}

// The reward-type form: a list only through mapContent; asked again for the list it shows, a
// skippable bubble closes instead.
TEST_F(DescriptionTest, AskingAgainForTheShownRewardListClosesASkippableBubble) {
  ASSERT_NE(owner, nullptr);
  using game::USER_DATA_BASIC;
  owner->ShowContent(USER_DATA_BASIC::DIAMOND, AtScreen(540, 700), 5.0f, true, Talk::Receptionist);
  EXPECT_FALSE(owner->gameObject()->activeSelf());  // no list for it

  owner->mapContent[USER_DATA_BASIC::DIAMOND] = static_cast<int>(UI_Description::ContentDefault::DIAMOND);
  owner->ShowContent(USER_DATA_BASIC::DIAMOND, AtScreen(540, 700), 5.0f, true, Talk::Receptionist);
  Seconds(0.5);
  EXPECT_TRUE(Shown(Talk::Receptionist));
  EXPECT_EQ(Bubble(Talk::Receptionist)->txtContent->text, "A diamond! Keep it for something special.");
  EXPECT_EQ(owner->currentContentIndex, 1);
  owner->ShowContent(USER_DATA_BASIC::DIAMOND, AtScreen(540, 700), 5.0f, true, Talk::Receptionist);
  // The bubble closes within the call itself, and the index returns to -1, the value it has before
  // anything is shown.
  EXPECT_FALSE(Shown(Talk::Receptionist));
  EXPECT_EQ(owner->currentContentIndex, -1);
}

TEST(DescriptionDataTest, AnIndexOutOfRangePicksARandomEntry) {
  game::DescriptionData list;
  list.contents = {"a", "b", "c"};
  engine::Random random(7);
  EXPECT_EQ(list.content(1, random), "b");
  // 3 is the first index past the end. With even draws, 60 of them miss a given entry with a
  // chance of (2/3)^60, about 3 in 100 billion, so each index should turn up all three texts.
  for (int index : {7, 3, -1}) {
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) seen.insert(list.content(index, random));
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"})) << index;
  }
  EXPECT_EQ(game::DescriptionData{}.content(0, random), "");
}

}  // namespace
