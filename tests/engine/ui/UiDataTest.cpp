/*
 * Checks the UI as it is built from data: a JSON popup becomes live objects, bad prefab and atlas
 * JSON is refused with a useful message, and an Image takes its size and proportions from its
 * sprite. The fixture registers the component types first, since the prefab JSON refers to
 * components by type name. Prefabs then go from parsed JSON through Prefab::Build to Instantiate,
 * and the tests read the resulting components back. The failure tests feed in well-formed JSON, so
 * what they exercise is the loaders' own checks and not the JSON parser.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/EngineTypes.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Prefab.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestDriver.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

class UiDataTest : public uitest::UiFixture {
 protected:
  // GoogleTest builds a new fixture object for each test, so both registrations run again when
  // several tests share one process and must tolerate being repeated.
  UiDataTest() {
    RegisterEngineTypes();
    RegisterUiTypes();
  }
};

// The numbers here are repeated in the expectations of the popup test, so change both together.
// Some objects are partial on purpose: padding gives only left and top, and colors only
// pressedColor, which leaves the rest at their defaults. The id "okImage" exists so that the
// Button's ref has something to point to.
const char* kPopup = R"({
  "name": "Popup",
  "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-100, -400]}},
    {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 3}},
    {"type": "CanvasScaler", "fields": {"matchWidthOrHeight": 0.5}},
    {"type": "GraphicRaycaster"},
    {"type": "CanvasGroup", "fields": {"alpha": 0.75}}
  ],
  "children": [
    {"name": "List", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [600, 800]}},
      {"type": "VerticalLayoutGroup", "fields": {"padding": {"left": 8, "top": 12}, "spacing": 6,
                                                 "childAlignment": "UpperCenter", "childForceExpandHeight": false}},
      {"type": "Image", "fields": {"sprite": "panel", "type": "Sliced", "color": "#FFEECCFF"}}
    ], "children": [
      {"name": "Title", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [500, 80]}},
        {"type": "Text", "fields": {"text": "<b>Daily</b> reward", "fontSize": 48, "alignment": "MiddleCenter"}}
      ]},
      {"name": "ButtonOk", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [300, 120]}},
        {"type": "Image", "id": "okImage", "fields": {"sprite": "button_green"}},
        {"type": "Button", "fields": {"_targetGraphic": {"ref": "okImage"},
                                      "colors": {"pressedColor": [0.5, 0.5, 0.5, 1]}}}
      ]}
    ]}
  ]
})";

TEST_F(UiDataTest, PopupPrefabLoadsAndWorks) {
  std::string error;
  // The shared pointer stays alive for the whole test because Instantiate is handed the raw
  // pointer twice.
  std::shared_ptr<Prefab> prefab = Prefab::Build(nlohmann::json::parse(kPopup), "Popup.json", error);
  ASSERT_TRUE(prefab) << error;
  GameObject* popup = Instantiate(prefab.get());
  ASSERT_TRUE(popup);
  auto* canvas = popup->GetComponent<Canvas>();
  ASSERT_TRUE(canvas);
  EXPECT_EQ(canvas->sortingOrder, 3);
  EXPECT_FLOAT_EQ(popup->GetComponent<CanvasScaler>()->matchWidthOrHeight, 0.5f);
  EXPECT_FLOAT_EQ(popup->GetComponent<CanvasGroup>()->alpha, 0.75f);
  auto* group = popup->transform()->Find("List")->gameObject()->GetComponent<VerticalLayoutGroup>();
  ASSERT_TRUE(group);
  EXPECT_EQ(group->padding.left, 8);
  EXPECT_EQ(group->padding.top, 12);
  EXPECT_EQ(group->childAlignment, TextAnchor::UpperCenter);
  auto* title = popup->transform()->Find("List/Title")->gameObject()->GetComponent<Text>();
  EXPECT_EQ(title->fontSize, 48);
  EXPECT_EQ(title->alignment, TextAnchor::MiddleCenter);
  auto* button = popup->transform()->Find("List/ButtonOk")->gameObject()->GetComponent<Button>();
  ASSERT_TRUE(button->targetGraphic());
  // The ref must resolve to the Image beside the Button on the same object, the one carrying the
  // id.
  EXPECT_EQ(button->targetGraphic()->gameObject(), button->gameObject());
  EXPECT_FLOAT_EQ(button->colors.pressedColor.r, 0.5f);
  // normalColor is missing from the JSON, so a partly filled colors object must not wipe its other
  // members.
  EXPECT_EQ(button->colors.normalColor, Color::White());

  // Laid out by the vertical group, which sizes its children: the title on top (padding 12) as tall
  // as its text, the button 6 below it, centred.
  int clicks = 0;
  // The listener refers to a local variable, while the popup belongs to the fixture's world and
  // outlives this body, so nothing may click the button after the test returns.
  button->onClick.Add([&] { ++clicks; });
  EXPECT_TRUE(ui::PressButton(world, "Popup/List/ButtonOk"));
  EXPECT_EQ(clicks, 1);
  RectTransform* okRect = button->GetComponent<RectTransform>();
  Rect list = popup->transform()->Find("List")->gameObject()->GetComponent<RectTransform>()->worldRect();
  float titleHeight = title->GetComponent<RectTransform>()->rect().height;
  // The 80 in the title's sizeDelta does not survive, because the group sets the height to the
  // text's preferred one. That is a single line at size 48, and the bold tags add no height.
  EXPECT_NEAR(titleHeight, title->preferredHeight(), 1e-3f);
  EXPECT_NEAR(titleHeight, Font::Default()->LineHeight(48), 1e-3f);
  // Canvas y grows upward, so yMax is the top edge and each step down the list is subtracted.
  EXPECT_NEAR(okRect->worldRect().yMax(), list.yMax() - 12 - titleHeight - 6, 1e-3f);
  EXPECT_NEAR(okRect->worldRect().center().x, list.center().x + 4, 1e-3f);  // (left 8 - right 0) / 2

  // A second copy is independent; its reference points to its own image.
  GameObject* copy = Instantiate(prefab.get());
  // The button is looked up from the copy's own transform, since both popups have the same name
  // and path.
  auto* copyButton = copy->transform()->Find("List/ButtonOk")->gameObject()->GetComponent<Button>();
  EXPECT_EQ(copyButton->targetGraphic()->gameObject(), copyButton->gameObject());
  // The listener was added to the first instance and not to the prefab, so it must not appear
  // here.
  EXPECT_EQ(copyButton->onClick.Count(), 0u);
}

TEST_F(UiDataTest, BadFieldsAreNamed) {
  std::string error;
  auto bad = nlohmann::json::parse(R"({"name": "X", "components": [
      {"type": "Canvas", "fields": {"renderMode": "Sideways"}}]})");
  EXPECT_FALSE(Prefab::Build(bad, "X.json", error));
  // The message has to quote the rejected value and also offer an accepted one.
  EXPECT_NE(error.find("Sideways"), std::string::npos) << error;
  EXPECT_NE(error.find("ScreenSpaceOverlay"), std::string::npos) << error;
}

TEST_F(UiDataTest, AtlasHasTheGameSpritesAndRefusesBadFiles) {
  const SpriteAtlas& atlas = SpriteAtlas::Default();
  for (const char* name : {"icon_coin",
                           "icon_brick",
                           "icon_silver",
                           "icon_gold",
                           "icon_diamond",
                           "booster_double_resources",
                           "booster_speed",
                           "booster_double_attack_speed",
                           "booster_super_weapon",
                           "hat_1",
                           "hat_6",
                           "weapon_1",
                           "weapon_6",
                           "panel",
                           "button_green",
                           "button_blue",
                           "button_red",
                           "button_grey",
                           "popup_frame",
                           "bar_background",
                           "bar_fill",
                           "circle",
                           "joystick_base",
                           "joystick_knob",
                           "close_x",
                           "checkmark",
                           "arrow",
                           "ad_icon",
                           "heart",
                           "star",
                           "lock",
                           "tick"}) {
    SCOPED_TRACE(name);
    const Sprite* s = atlas.Find(name);
    // A missing sprite ends the test here, because the next lines dereference the pointer.
    ASSERT_TRUE(s);
    EXPECT_GT(s->nativeSize.x, 0.0f);
    EXPECT_LE(s->rect.xMax(), static_cast<float>(atlas.width()));
  }
  // The popup above draws this sprite as Sliced, which depends on a border.
  EXPECT_TRUE(atlas.Find("panel")->HasBorder());
  EXPECT_EQ(atlas.imagePath(), "ui/atlas.png");

  struct BadCase {
    const char* json;
    const char* message;
  };
  // Each entry breaks one rule. For example, a rect 8 wide cannot fit an atlas 4 wide, and borders
  // of 2 + 2 need 4 where the rect has only 2. An unknown key is an error and is not skipped.
  const BadCase cases[] = {
      {R"([1, 2])", "expected an object"},
      {R"({"width": 4, "height": 4, "sprites": {}})", "\"image\""},
      {R"({"image": "a.png", "width": 0, "height": 4, "sprites": {}})", "\"width\""},
      {R"({"image": "a.png", "width": 4, "height": 4, "sprites": {"s": {"rect": [0, 0, 8, 2]}}})",
       "inside the atlas"},
      {R"({"image": "a.png", "width": 4, "height": 4, "sprites": {"s": {"rect": [0, 0, 2]}}})", "\"rect\""},
      {R"({"image": "a.png", "width": 4, "height": 4, "sprites": {"s": {"rect": [0, 0, 2, 2], "border": [2, 0, 2, 0]}}})",
       "\"border\""},
      {R"({"image": "a.png", "width": 4, "height": 4, "sprites": {"s": {"rect": [0, 0, 2, 2], "pivot": 1}}})",
       "unknown key \"pivot\""},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    EXPECT_FALSE(SpriteAtlas::Parse(nlohmann::json::parse(c.json), "atlas.json", error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // The source name passed to Parse must be in the message too, so that the bad file can be
    // found.
    EXPECT_NE(error.find("atlas.json"), std::string::npos) << error;
  }
}

TEST_F(UiDataTest, ImageFillNativeSizeAndAspect) {
  Canvas* canvas = MakeCanvas("Canvas");
  Image* image = MakeImage("Bar", canvas, {300, 300});
  // Pairs of input and expected result. NaN needs its own case because it compares false with both
  // limits, so an ordinary clamp would let it through.
  const float fills[][2] = {{0.25f, 0.25f}, {1.5f, 1.0f}, {-2.0f, 0.0f}, {std::nanf(""), 0.0f}, {1.0f, 1.0f}};
  for (const auto& f : fills) {
    image->SetFillAmount(f[0]);
    EXPECT_FLOAT_EQ(image->fillAmount, f[1]);
  }
  image->fillAmount = 7.0f;  // a plain write is clamped where it is read
  EXPECT_FLOAT_EQ(image->clampedFillAmount(), 1.0f);

  image->sprite = "button_green";  // 128 x 96
  image->SetNativeSize();
  RectTransform* rt = image->GetComponent<RectTransform>();
  EXPECT_EQ(rt->sizeDelta, glm::vec2(128, 96));
  EXPECT_FLOAT_EQ(image->preferredWidth(), 128.0f);
  rt->sizeDelta = {300, 300};
  image->preserveAspect = true;
  // 128 x 96 is 4:3, so in a 300 x 300 rect the width limits: 300 * 96 / 128 = 225 high. Centred
  // on the pivot, that starts at -112.5.
  uitest::ExpectRect(image->drawRect(), -150, -112.5f, 300, 225);
  // The capture starts before the unknown name is set, so the message from its lookup is caught.
  LogCapture log;
  image->sprite = "no_such_sprite";
  EXPECT_EQ(image->GetSprite(), nullptr);
  image->SetNativeSize();
  // Without a sprite there is no native size to apply, so the earlier 300 x 300 stays.
  EXPECT_EQ(rt->sizeDelta, glm::vec2(300, 300));
  EXPECT_TRUE(log.Contains("Unknown UI sprite: no_such_sprite"));
}

}  // namespace
