/*
 * Drives the UI's event system with simulated pointers and checks which object is hit and what the
 * widgets do in response. A test builds canvases and images through the shared fixture, then
 * either sends raw pointer events to the event system or uses the ui:: helpers, which find an
 * object by its path and act at its screen position. Results are read back from click counters,
 * journals, captured log lines and the draw list. Raycasts and drawing are expected to agree on
 * order, so several tests change the order, a mask or a group and then ask again what lies at the
 * same point.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiTestDriver.h"

using namespace engine;

namespace {

// Writes every pointer event it gets into a shared journal.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
 public:
  // Borrowed from the test, which must keep it alive while events arrive. While it is null, events
  // are dropped.
  std::vector<std::string>* journal = nullptr;
  // Off by default so that press and drag journals are not mixed with enter and exit entries.
  bool recordHover = false;
  // Entries read as object name, colon, event, for example "Pad:down".
  void Note(const std::string& what) {
    if (journal) journal->push_back(gameObject()->name() + ":" + what);
  }
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  // The position is cut to a whole pixel, which keeps the expected strings exact.
  void OnBeginDrag(PointerEventData& e) override {
    Note("begin@" + std::to_string(static_cast<int>(e.position.x)));
  }
  // The plus sign is fixed text, so a move to the left by 300 reads "drag+-300".
  void OnDrag(PointerEventData& e) override { Note("drag+" + std::to_string(static_cast<int>(e.delta.x))); }
  void OnEndDrag(PointerEventData&) override { Note("end"); }
  void OnPointerEnter(PointerEventData&) override {
    if (recordHover) Note("enter");
  }
  void OnPointerExit(PointerEventData&) override {
    if (recordHover) Note("exit");
  }
};

class EventSystemTest : public uitest::UiFixture {
 protected:
  EventSystem& events() { return ui.eventSystem(); }
  // Returns an empty string when nothing is hit, so a miss can be compared like a name.
  std::string HitName(glm::vec2 screen) {
    RaycastResult r = events().Raycast(screen);
    return r.isValid() ? r.gameObject->name() : "";
  }
  // A button with an image, counting its clicks.
  Button* MakeButton(const std::string& name, Component* parent, glm::vec2 size, glm::vec2 pos, int* clicks) {
    // The image and the button share one object, so a hit on the graphic lands directly on the
    // button.
    Image* image = MakeImage(name, parent, size, pos);
    auto* button = image->gameObject()->AddComponent<Button>();
    // Keeps the pointer to the caller's counter, which must therefore outlive the last click.
    button->onClick.Add([clicks] { ++*clicks; });
    return button;
  }
};

// Middle of the 1080 x 1920 screen. An image placed at {300, 0} on an overlay canvas is centred
// 300 pixels to the right of it, at x = 840.
const glm::vec2 kCentre{540, 960};

// Follows the hit order through canvas type, sorting order, sibling order and nested canvases,
// keeping the same scene and changing one thing at a time.
TEST_F(EventSystemTest, TopmostCanvasAndSiblingWin) {
  Canvas* back = MakeCanvas("Back", 0);
  MakeImage("Background", back, {1080, 1920});
  Canvas* front = MakeCanvas("Front", 5);
  MakeImage("Popup", front, {400, 400});
  // A camera canvas with a higher sorting order still draws under every overlay canvas.
  GameObject* camGo = world.CreateGameObject("Camera");
  auto* cam = camGo->AddComponent<Camera>();
  Canvas* world3d = MakeCanvas("CameraCanvas", 100);
  world3d->renderMode = RenderMode::ScreenSpaceCamera;
  world3d->_worldCamera = cam;
  MakeImage("CameraImage", world3d, {1080, 1920});

  // The 400-pixel popup covers x from 340 to 740, so the centre hits it while {100, 100} falls
  // through to the background.
  EXPECT_EQ(HitName(kCentre), "Popup");
  EXPECT_EQ(HitName({100, 100}), "Background");
  std::vector<RaycastResult> all = events().RaycastAll(kCentre);
  // The list runs from front to back, with the popup first and the camera canvas last in spite of
  // its sorting order of 100.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1].gameObject->name(), "Background");
  EXPECT_EQ(all[2].gameObject->name(), "CameraImage");

  // Sorting order decides between overlay canvases, whatever their creation order.
  back->sortingOrder = 10;
  EXPECT_EQ(HitName(kCentre), "Background");
  // Restored because the nested canvas below is placed relative to a back canvas at 0.
  back->sortingOrder = 0;

  // Later siblings are on top; moving one to the front changes the winner.
  Image* a = MakeImage("A", front, {100, 100}, {300, 0});
  // A covers x from 790 to 890 and B from 810 to 910, so the probe at 870 lies inside both and
  // sibling order has to decide.
  MakeImage("B", front, {100, 100}, {320, 0});
  EXPECT_EQ(HitName({540 + 330, 960}), "B");
  a->transform()->SetAsLastSibling();
  EXPECT_EQ(HitName({540 + 330, 960}), "A");
  // The draw list runs from back to front, so its last entry must be the same object that wins the
  // raycast.
  EXPECT_EQ(ui.drawList().back().graphic->gameObject()->name(), "A");

  // A nested canvas with overrideSorting below the back canvas draws (and is hit) below it.
  RectTransform* nested = MakeRect("Nested", front, {200, 200}, {-400, 700});
  auto* nestedCanvas = nested->gameObject()->AddComponent<Canvas>();
  nestedCanvas->overrideSorting = true;
  nestedCanvas->sortingOrder = -1;
  MakeImage("NestedImage", nested, {200, 200});
  // The nested canvas is centred at 540 - 400 = 140 and 960 + 700 = 1660, a spot the popup does
  // not cover. Its order of -1 puts it under the back canvas even though its parent canvas is at
  // 5.
  EXPECT_EQ(HitName({140, 1660}), "Background");
  // One is enough to rise above the back canvas at 0; the parent's order of 5 plays no part.
  nestedCanvas->sortingOrder = 1;
  EXPECT_EQ(HitName({140, 1660}), "NestedImage");
}

TEST_F(EventSystemTest, WorldCanvasIsHitThroughTheMainCamera) {
  GameObject* camGo = world.CreateGameObject("Camera");
  camGo->AddComponent<Camera>();
  // The canvas is given no camera of its own here, so this tag is how the camera for the hit test
  // is found.
  camGo->SetTag("MainCamera");
  camGo->transform()->SetPosition({0, 0, -10});
  Canvas* sign = MakeCanvas("Sign");
  sign->renderMode = RenderMode::WorldSpace;
  sign->GetComponent<RectTransform>()->sizeDelta = {200, 100};
  sign->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});  // 2 x 1 world units at the origin
  MakeImage("Board", sign, {200, 100});
  int clicks = 0;
  Image* b = MakeImage("Buy", sign, {50, 50}, {75, 25});  // the upper-right corner
  b->gameObject()->AddComponent<Button>()->onClick.Add([&] { ++clicks; });
  EXPECT_EQ(HitName(kCentre), "Board");
  // The board fills only part of the view, so a point near the screen corner must miss it.
  EXPECT_EQ(HitName({10, 10}), "");
  glm::vec2 buy;
  ASSERT_TRUE(ui::ScreenCenterOf(world, "Sign/Buy", buy));
  // Checked as a direction from the centre and not as exact pixels, which would depend on the
  // camera's projection.
  EXPECT_GT(buy.x, 540.0f);
  EXPECT_GT(buy.y, 960.0f);
  EXPECT_TRUE(ui::PressButton(world, "Sign/Buy"));
  EXPECT_EQ(clicks, 1);
}

// Uses a full-screen button at the back as a detector: whatever the popup in front lets through is
// counted there. Each setting is restored before the next one is tried, so a single cause explains
// each result.
TEST_F(EventSystemTest, GroupsRaycastersAndTargetsDecideWhatIsHit) {
  Canvas* back = MakeCanvas("Back", 0);
  int backClicks = 0, okClicks = 0;
  MakeButton("BackButton", back, {1080, 1920}, {0, 0}, &backClicks);
  Canvas* front = MakeCanvas("Front", 1);
  RectTransform* popup = MakeRect("Popup", front, {600, 600});
  MakeButton("ButtonOk", popup, {200, 100}, {0, 0}, &okClicks);
  auto* group = popup->gameObject()->AddComponent<CanvasGroup>();

  EXPECT_TRUE(ui::PressButton(world, "Front/Popup/ButtonOk"));
  EXPECT_EQ(okClicks, 1);

  // Not interactable: the popup still catches the pointer, nothing is clicked.
  group->interactable = false;
  // PressButton reports whether the pointer reached the object, not whether a click was accepted,
  // so it returns true here while okClicks stays at 1.
  EXPECT_TRUE(ui::PressButton(world, "Front/Popup/ButtonOk"));
  EXPECT_EQ(okClicks, 1);
  EXPECT_EQ(backClicks, 0);
  group->interactable = true;

  // Not blocking: the pointer goes through to what is below.
  group->blocksRaycasts = false;
  {
    LogCapture log;
    // The press is still sent to that screen point even though the result is false, and this is
    // why backClicks rises to 1 below.
    EXPECT_FALSE(ui::PressButton(world, "Front/Popup/ButtonOk"));
  }
  EXPECT_EQ(backClicks, 1);
  // A group below that ignores its parents blocks again.
  auto* inner = popup->transform()->GetChild(0)->gameObject()->AddComponent<CanvasGroup>();
  // Cuts the button off from the popup's group, so the parent's blocksRaycasts = false no longer
  // applies to it.
  inner->ignoreParentGroups = true;
  EXPECT_TRUE(ui::PressButton(world, "Front/Popup/ButtonOk"));
  EXPECT_EQ(okClicks, 2);
  Destroy(inner);
  group->blocksRaycasts = true;

  // raycastTarget off, a disabled raycaster, a disabled canvas: all let the pointer through.
  Image* okImage = popup->transform()->GetChild(0)->gameObject()->GetComponent<Image>();
  okImage->raycastTarget = false;
  EXPECT_EQ(HitName(kCentre), "BackButton");
  okImage->raycastTarget = true;
  // A graphic that is not drawn is not hit either, although its button component is still enabled.
  okImage->SetEnabled(false);
  EXPECT_EQ(HitName(kCentre), "BackButton");
  okImage->SetEnabled(true);
  // Without its raycaster the canvas stays visible but takes no part in hit testing.
  front->GetComponent<GraphicRaycaster>()->SetEnabled(false);
  EXPECT_EQ(HitName(kCentre), "BackButton");
  front->GetComponent<GraphicRaycaster>()->SetEnabled(true);
  front->SetEnabled(false);
  EXPECT_EQ(HitName(kCentre), "BackButton");
  front->SetEnabled(true);
  popup->gameObject()->SetActive(false);
  EXPECT_EQ(HitName(kCentre), "BackButton");
  popup->gameObject()->SetActive(true);
  // Confirms that everything switched off above is back in place before the alpha checks.
  EXPECT_EQ(HitName(kCentre), "ButtonOk");
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(okImage->gameObject()), 1.0f);
  group->alpha = 0.5f;
  // The image's own colour is untouched; the 0.5 comes from the group on its parent.
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(okImage->gameObject()), 0.5f);
  // Rebuilds the draw list so that it picks up the new group alpha. The OK button is last in it
  // because the front canvas draws on top.
  ui.Update();
  EXPECT_FLOAT_EQ(ui.drawList().back().FinalColor().a, 0.5f);
}

// Separates two kinds of failure: a press that cannot reach the button returns false and logs why,
// while a press that reaches a button unable to react returns true and clicks nothing.
TEST_F(EventSystemTest, CoveredAndDisabledButtonsAreNotClicked) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* popup = MakeRect("Popup", canvas, {600, 600});
  int clicks = 0;
  Button* ok = MakeButton("ButtonOk", popup, {200, 100}, {0, 0}, &clicks);
  // A panel drawn after the popup covers the button.
  Image* cover = MakeImage("Cover", canvas, {1080, 1920});
  {
    LogCapture log;
    EXPECT_FALSE(ui::PressButton(world, "Canvas/Popup/ButtonOk"));
    // The message names the object in the way, which tells the author of a failing UI test what to
    // move or hide.
    EXPECT_TRUE(log.Contains("covered by 'Cover'"));
  }
  EXPECT_EQ(clicks, 0);
  cover->gameObject()->SetActive(false);
  EXPECT_TRUE(ui::PressButton(world, "Canvas/Popup/ButtonOk"));
  EXPECT_EQ(clicks, 1);

  ok->interactable = false;
  // The button's graphic still takes the hit when the button is not interactable, so the press
  // counts as delivered.
  EXPECT_TRUE(ui::PressButton(world, "Canvas/Popup/ButtonOk"));
  // Calling the button directly, without a pointer, is refused in the same way.
  ok->Press();
  EXPECT_EQ(clicks, 1);
  // The state and the tint are checked after a frame has passed, which gives the button a chance
  // to apply them.
  Frame();
  EXPECT_EQ(ok->currentState(), SelectionState::Disabled);
  EXPECT_EQ(ok->targetGraphic()->tintColor, ok->colors.disabledColor);
  // Made interactable again first, so that the disabled component alone explains the missing
  // click.
  ok->interactable = true;
  ok->SetEnabled(false);
  EXPECT_TRUE(ui::PressButton(world, "Canvas/Popup/ButtonOk"));
  EXPECT_EQ(clicks, 1);

  LogCapture log;
  // A path that matches nothing gives false and a log line, not a crash.
  EXPECT_FALSE(ui::PressButton(world, "Canvas/Nothing"));
  EXPECT_TRUE(log.Contains("no active object"));
}

// Checks the listener list of a button: ids, order of calls, removal and exceptions. The button's
// own object has no graphic, so a press can reach it only by passing up from the label.
TEST_F(EventSystemTest, ListenersAndBubbling) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* rt = MakeRect("Button", canvas, {200, 100});
  auto* button = rt->gameObject()->AddComponent<Button>();
  // The hit graphic is a child (a label); the click bubbles up to the button.
  MakeImage("Label", rt, {200, 100});
  std::vector<int> calls;
  int first = button->onClick.Add([&] { calls.push_back(1); });
  button->onClick.Add([&] { calls.push_back(2); });
  int third = button->onClick.Add([&] { calls.push_back(3); });
  {
    LogCapture quiet;
    // Zero is the id for a listener that was refused; an empty callback is not stored.
    EXPECT_EQ(button->onClick.Add(nullptr), 0);
  }
  EXPECT_TRUE(button->onClick.Remove(third));
  // An id can be removed once; the second attempt reports that nothing was there.
  EXPECT_FALSE(button->onClick.Remove(third));
  ASSERT_TRUE(ui::PressButton(world, "Canvas/Button"));
  // Listeners run in the order they were added, and the removed third one is absent.
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  // A listener that removes another and throws: the rest still run, the error is logged.
  button->onClick.Clear();
  calls.clear();
  button->onClick.Add([&] {
    calls.push_back(4);
    button->onClick.Remove(first);
    throw std::runtime_error("boom");
  });
  button->onClick.Add([&] { calls.push_back(5); });
  LogCapture log;
  ui::PressButton(world, "Canvas/Button");
  EXPECT_EQ(calls, (std::vector<int>{4, 5}));
  EXPECT_TRUE(log.Contains("boom"));
  // Throwing does not unsubscribe a listener, so both are still registered.
  EXPECT_EQ(button->onClick.Count(), 2u);
}

// Pins the exact order of events for a drag, a tap and a release outside the object. The pad
// covers x from 240 to 840 on the screen.
TEST_F(EventSystemTest, DragSequence) {
  Canvas* canvas = MakeCanvas("Canvas");
  std::vector<std::string> journal;
  Image* pad = MakeImage("Pad", canvas, {600, 600});
  auto* rec = pad->gameObject()->AddComponent<Recorder>();
  rec->journal = &journal;
  // Four steps of 25 pixels visit 425, 450, 475 and 500. The release at 500 is still on the pad,
  // so a click follows the up event, and the end of the drag comes last.
  ui::DragPointer(world, {400, 960}, {500, 960}, 4);
  // The first move (25 px) passes the 10 px threshold: begin and a drag in the same move.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"Pad:down", "Pad:begin@425", "Pad:drag+25", "Pad:drag+25",
                                      "Pad:drag+25", "Pad:drag+25", "Pad:up", "Pad:click", "Pad:end"}));
  // Small moves stay a tap.
  journal.clear();
  // Five pixels in total stay under the threshold of 10, so no drag events appear.
  ui::DragPointer(world, {400, 960}, {405, 960}, 2);
  EXPECT_EQ(journal, (std::vector<std::string>{"Pad:down", "Pad:up", "Pad:click"}));
  // Released elsewhere: no click.
  journal.clear();
  // A single jump both starts the drag and delivers its full movement of -300. The up and end
  // events still go to the pad although the pointer has left it.
  ui::DragPointer(world, {400, 960}, {100, 100}, 1);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"Pad:down", "Pad:begin@100", "Pad:drag+-300", "Pad:up", "Pad:end"}));
  // Hover: enter on the way in, exit when the finger lifts.
  journal.clear();
  rec->recordHover = true;
  // Starts outside the pad so that the second move is a real entry. Nothing was pressed, so
  // lifting the pointer writes no up or click.
  events().PointerMove({10, 10});
  events().PointerMove({540, 960});
  events().PointerUp({540, 960});
  EXPECT_EQ(journal, (std::vector<std::string>{"Pad:enter", "Pad:exit"}));
}

// A scroll list with a visible item and a clipped one. The drag begins on a button but must move
// the list, while a plain tap must still click.
TEST_F(EventSystemTest, ScrollListTakesTheDragFromItsButtons) {
  Canvas* canvas = MakeCanvas("Canvas");
  Image* viewport = MakeImage("Viewport", canvas, {400, 300});
  viewport->gameObject()->AddComponent<RectMask2D>();
  auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
  // Keeps the content from gliding on after the release, so the positions below are exact.
  scroll->inertia = false;
  RectTransform* content = MakeRect("Content", viewport, {400, 1000});
  // Anchor and pivot sit at the top edge, so anchoredPosition.y is 0 at the top of the list and
  // grows by the distance scrolled.
  content->anchorMin = content->anchorMax = {0.5f, 1};
  content->pivot = {0.5f, 1};
  scroll->_content = content;
  int clicks = 0, hiddenClicks = 0;
  // The first item at the top; one far below the viewport is clipped: not hit through the mask.
  for (Button* b : {MakeButton("Item", content, {400, 100}, {0, 0}, &clicks),
                    MakeButton("Hidden", content, {400, 100}, {0, -900}, &hiddenClicks)}) {
    // Re-anchors the items to the top of the content, replacing the centred placement. The item
    // then fills the first 100 units and the hidden one the last 100 of 1000, far below the 300
    // visible ones.
    RectTransform* rt = b->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    rt->pivot = {0.5f, 1};
  }
  // Brings the layout up to date with the anchors changed above before screen positions are read.
  ui.Update();
  glm::vec2 item;
  ASSERT_TRUE(ui::ScreenCenterOf(world, "Canvas/Viewport/Content/Item", item));
  EXPECT_EQ(HitName(item), "Item");
  glm::vec2 hidden;
  ASSERT_TRUE(ui::ScreenCenterOf(world, "Canvas/Viewport/Content/Hidden", hidden));
  // The hidden item still has a screen position, but the mask rejects hits outside the viewport.
  EXPECT_EQ(HitName(hidden), "");

  // Dragging up by 200 from the item scrolls the content and does not click.
  ui::DragPointer(world, item, item + glm::vec2(0, 200), 4);
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(content->anchoredPosition.y, 200.0f, 1e-3f);
  // Clamped: it cannot go past the end (1000 - 300).
  ui::DragPointer(world, item, item + glm::vec2(0, 2000), 4);
  // Continues from 200: another 2000 would reach 2200, but the limit is 700. The item has scrolled
  // away from this point by now, so the press lands on the viewport's own image.
  EXPECT_NEAR(content->anchoredPosition.y, 700.0f, 1e-3f);
  // The normalized position counts from the bottom: 0 is the end of the list and 1 is the top.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
  scroll->SetVerticalNormalizedPosition(1.0f);
  EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 1e-3f);
  // A tap still clicks.
  EXPECT_TRUE(ui::PressButton(world, "Canvas/Viewport/Content/Item"));
  EXPECT_EQ(clicks, 1);
}

// Three toggles share a group in which one stays on, until allowSwitchOff is set.
TEST_F(EventSystemTest, TogglesInAGroup) {
  Canvas* canvas = MakeCanvas("Canvas");
  auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    Image* bg = MakeImage("T" + std::to_string(i), canvas, {100, 100}, {150.0f * static_cast<float>(i), 0});
    Image* check = MakeImage("Check", bg, {50, 50});
    // Lets presses pass the check mark and land on the background that carries the toggle.
    check->raycastTarget = false;
    auto* t = bg->gameObject()->AddComponent<Toggle>();
    // Set before the toggle joins the group and before the listener is added, so the starting
    // state leaves nothing in the list of changes.
    t->isOn = i == 0;
    t->_graphic = check;
    t->SetGroup(group);
    // The index is copied because the loop variable is gone by the time the listener runs; the
    // list is shared by reference.
    t->onValueChanged.Add(
        [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(t);
  }
  EXPECT_TRUE(ui::PressButton(world, "Canvas/T2"));
  EXPECT_FALSE(toggles[0]->isOn);
  EXPECT_TRUE(toggles[2]->isOn);
  // The old toggle reports that it is off before the new one reports that it is on.
  EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
  // The check mark is hidden through its renderer alpha, so its object and colour can stay as they
  // are.
  EXPECT_FLOAT_EQ(toggles[0]->_graphic->rendererAlpha, 0.0f);
  EXPECT_FLOAT_EQ(toggles[2]->_graphic->rendererAlpha, 1.0f);
  // The one that is on stays on when clicked (no switching off in this group).
  ui::PressButton(world, "Canvas/T2");
  EXPECT_TRUE(toggles[2]->isOn);
  group->allowSwitchOff = true;
  ui::PressButton(world, "Canvas/T2");
  // With switching off allowed, the second click on the active toggle leaves the group empty.
  EXPECT_FALSE(group->AnyTogglesOn());
}

// The pointer's place along the track sets the value, from the press onwards and through the
// moves.
TEST_F(EventSystemTest, SliderFollowsThePointer) {
  Canvas* canvas = MakeCanvas("Canvas");
  Image* track = MakeImage("Slider", canvas, {400, 40});  // x from 340 to 740 on the screen
  RectTransform* fill = MakeRect("Fill", track, {0, 0});
  auto* slider = track->gameObject()->AddComponent<Slider>();
  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  slider->_fillRect = fill;
  std::vector<float> values;
  slider->onValueChanged.Add([&](float v) { values.push_back(v); });
  events().PointerDown({440, 960});  // a quarter: 2.5, rounded
  // (440 - 340) / 400 is 0.25, which is 2.5 on a range of 10. The half rounds up to 3.
  EXPECT_FLOAT_EQ(slider->value, 3.0f);
  events().PointerMove({700, 960});
  events().PointerMove({900, 960});  // past the end: clamped
  events().PointerUp({900, 960});
  // One entry for each new value: 3 from the press, 9 from (700 - 340) / 400 * 10, and 10 from the
  // clamped move.
  EXPECT_EQ(values, (std::vector<float>{3, 9, 10}));
  // The fill shows the value through its right anchor, as a fraction of the range.
  EXPECT_EQ(fill->anchorMax.x, 1.0f);
  slider->SetValueWithoutNotify(5);
  EXPECT_EQ(fill->anchorMax.x, 0.5f);
  // The silent change moved the fill but added no entry.
  EXPECT_EQ(values.size(), 3u);
}

// Runs two tweens on one image, the group's alpha and the image's colour, and checks how they
// combine in what is drawn. Linear easing makes half the time equal half the change.
TEST_F(EventSystemTest, FadesWithTheGenericTweens) {
  Canvas* canvas = MakeCanvas("Canvas");
  Image* image = MakeImage("Badge", canvas);
  auto* group = image->gameObject()->AddComponent<CanvasGroup>();
  TweenAlpha(
      group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f, 0.5f)
      .SetEase(Ease::Linear);
  TweenColor(
      image, [image] { return glm::vec4(image->color.r, image->color.g, image->color.b, image->color.a); },
      [image](glm::vec4 c) { image->color = Color(c.r, c.g, c.b, c.a); }, glm::vec4(1, 0, 0, 1), 0.5f)
      .SetEase(Ease::Linear);
  // Fifteen frames are half of the 0.5 seconds at 60 frames a second.
  for (int i = 0; i < 15; ++i) Frame();
  ASSERT_EQ(ui.drawList().size(), 1u);
  // The colour tween keeps the image's own alpha at 1, so the drawn alpha of 0.5 comes from the
  // group.
  EXPECT_NEAR(ui.drawList()[0].FinalColor().a, 0.5f, 1e-3f);
  // Green goes from 1 in white to 0 in red, so it is halfway as well.
  EXPECT_NEAR(ui.drawList()[0].FinalColor().g, 0.5f, 1e-3f);
  for (int i = 0; i < 15; ++i) Frame();
  EXPECT_NEAR(ui.drawList()[0].FinalColor().a, 0.0f, 1e-6f);
  // Invisible is not the same as not blocking: it is still hit.
  EXPECT_EQ(HitName(kCentre), "Badge");
}

// Covers the back key, then a popup destroyed by its own button in the middle of a click.
TEST_F(EventSystemTest, BackKeyAndDestroyDuringClick) {
  int backs = 0;
  // The result tells whether somebody handled the key; with no listener it is false, and it is
  // false again once the listener is removed.
  EXPECT_FALSE(events().PressBack());
  int id = events().onBack.Add([&] { ++backs; });
  EXPECT_TRUE(events().PressBack());
  EXPECT_EQ(backs, 1);
  events().onBack.Remove(id);
  EXPECT_FALSE(events().PressBack());

  // A button that closes its own popup: the next press reaches what was underneath.
  Canvas* canvas = MakeCanvas("Canvas");
  int under = 0;
  MakeButton("Under", canvas, {1080, 1920}, {0, 0}, &under);
  RectTransform* popup = MakeRect("Popup", canvas, {400, 400});
  int closes = 0;
  Button* close = MakeButton("Close", popup, {400, 400}, {0, 0}, &closes);
  // Runs after the counting listener added by MakeButton, so the click is counted before the popup
  // is destroyed.
  close->onClick.Add([popup] { Destroy(popup->gameObject()); });
  EXPECT_TRUE(ui::PressButton(world, "Canvas/Popup/Close"));
  EXPECT_EQ(closes, 1);
  // Pressed without calling Frame() first: the destroyed popup must already have stopped catching
  // the pointer.
  events().PointerDown(kCentre);
  events().PointerUp(kCentre);
  EXPECT_EQ(under, 1);
  Frame();
  // After a frame the popup can no longer be found by its path either.
  EXPECT_EQ(world.Find("Canvas/Popup"), nullptr);
}

}  // namespace
