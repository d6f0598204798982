// Cost of one UI frame over a HUD-sized tree (about 300 widgets): the layout of every canvas
// that changed plus the hit test of one pointer event.
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutTree.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiWorld.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// The constructor builds the whole tree through the three helpers below, so a benchmark only has
// to declare one. `world` stands before `ui` because `ui` is built on it and must be destroyed
// first.
struct Hud {
  World world;
  UiWorld ui{world};
  Text* coins = nullptr;
  // Counts the objects made through Rect, so the canvas object is left out. The constructor ends
  // at 296: top bar 16, boosters 9, inventory 163, bottom bar 11, health bar 3, joystick 2, quests
  // 92.
  int widgets = 0;

  // Img and Label both build on this, which keeps `widgets` right; an object made directly on the
  // world would not be counted.
  RectTransform* Rect(const std::string& name, Transform* parent, glm::vec2 size) {
    GameObject* go = world.CreateGameObject(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    ++widgets;
    return rt;
  }
  Image* Img(const std::string& name, Transform* parent, glm::vec2 size, const char* sprite) {
    Image* image = Rect(name, parent, size)->gameObject()->AddComponent<Image>();
    image->sprite = sprite;
    return image;
  }
  Text* Label(const std::string& name, Transform* parent, glm::vec2 size, const std::string& text) {
    Text* t = Rect(name, parent, size)->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = 36;
    // Labels take no part in the hit test, so a pointer over one lands on the image behind it.
    t->raycastTarget = false;
    return t;
  }

  Hud() {
    // Set before the first object is made, and again for each new Hud, since every benchmark run
    // builds its own world.
    World::SetCurrent(&world);
    Assets::SetDataRoot(SALVAGE_DATA_DIR);
    GameObject* canvasGo = world.CreateGameObject("Canvas");
    canvasGo->AddComponent<CanvasScaler>();
    canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<GraphicRaycaster>();
    Transform* root = canvasGo->transform();

    // Top bar: five currency counters.
    RectTransform* top = Rect("TopBar", root, {0, 140});
    // Stretched across the parent's width at its top edge: with the anchors apart in x, the size's
    // 0 adds nothing to that width, while 140 is the height itself.
    top->anchorMin = {0, 1};
    top->anchorMax = {1, 1};
    top->pivot = {0.5f, 1};
    auto* row = top->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 12;
    row->padding = {20, 20, 20, 20};
    const char* icons[] = {"icon_coin", "icon_brick", "icon_silver", "icon_gold", "icon_diamond"};
    for (int i = 0; i < 5; ++i) {
      Image* slot = Img("Slot" + std::to_string(i), top->transform(), {190, 100}, "panel");
      // The icon is decoration, so the slot's panel stays the target of a hit.
      Img("Icon", slot->transform(), {80, 80}, icons[i])->raycastTarget = false;
      Text* amount = Label("Amount", slot->transform(), {100, 60}, "12,345");
      // Only the first slot's amount is kept; it is the text BM_UiFrameCounterChanges rewrites.
      if (i == 0) coins = amount;
    }

    // Booster column.
    RectTransform* boosters = Rect("Boosters", root, {160, 640});
    // Both anchors on one point, the middle of the right edge, so here the size is the real size,
    // not an addition to the parent's.
    boosters->anchorMin = boosters->anchorMax = {1, 0.5f};
    boosters->pivot = {1, 0.5f};
    auto* column = boosters->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->spacing = 10;
    for (int i = 0; i < 4; ++i) {
      Image* b = Img("Booster" + std::to_string(i), boosters->transform(), {150, 150}, "booster_speed");
      b->gameObject()->AddComponent<Button>();
      Label("Timer", b->transform(), {150, 40}, "04:59");
    }

    // Inventory grid: 54 cells of three widgets.
    RectTransform* grid = Rect("Inventory", root, {860, 800});
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = {130, 130};
    g->spacing = {10, 10};
    // Six columns put the 54 cells in 9 rows. Their width is 6 * 130 + 5 * 10 = 830, which fits in
    // the 860 given above.
    g->constraint = GridConstraint::FixedColumnCount;
    g->constraintCount = 6;
    // The fitter takes the height over from the 800 given above: 9 rows and 8 gaps need 9 * 130 +
    // 8 * 10 = 1250.
    grid->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 54; ++i) {
      Image* cell = Img("Cell" + std::to_string(i), grid->transform(), {130, 130}, "panel");
      cell->gameObject()->AddComponent<Button>();
      Img("Item", cell->transform(), {96, 96}, i % 2 ? "hat_1" : "weapon_2")->raycastTarget = false;
      Label("Count", cell->transform(), {60, 40}, "x" + std::to_string(i + 1));
    }

    // Bottom buttons.
    RectTransform* bottom = Rect("BottomBar", root, {0, 180});
    bottom->anchorMin = {0, 0};
    bottom->anchorMax = {1, 0};
    bottom->pivot = {0.5f, 0};
    bottom->gameObject()->AddComponent<HorizontalLayoutGroup>()->spacing = 8;
    for (int i = 0; i < 5; ++i) {
      Image* b = Img("Button" + std::to_string(i), bottom->transform(), {200, 160}, "button_blue");
      b->gameObject()->AddComponent<Button>();
      Label("Label", b->transform(), {180, 60}, "Upgrade");
    }

    // Health bar and joystick.
    Image* bar = Img("HealthBar", root, {400, 40}, "bar_background");
    Image* fill = Img("Fill", bar->transform(), {400, 40}, "bar_fill");
    fill->type = ImageType::Filled;
    // Matches the "70 / 100" label; nothing ties the two together.
    fill->fillAmount = 0.7f;
    Label("Hp", bar->transform(), {200, 40}, "70 / 100");
    Image* stick = Img("Joystick", root, {256, 256}, "joystick_base");
    Img("Knob", stick->transform(), {128, 128}, "joystick_knob");

    // A scroll list of 30 rows.
    Image* view = Img("Quests", root, {700, 500}, "panel");
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    // Height 0 is only a start, as the fitter below sets it from the rows. At their authored
    // height these need 30 * 90 + 29 * 6 = 2874, far more than the 500 of the view, so the mask
    // has rows to clip.
    RectTransform* content = Rect("Content", view->transform(), {680, 0});
    content->anchorMin = content->anchorMax = {0.5f, 1};
    content->pivot = {0.5f, 1};
    auto* list = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    list->spacing = 6;
    // Keeps the rows from being stretched to share out spare height.
    list->childForceExpandHeight = false;
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    scroll->_content = content;
    for (int i = 0; i < 30; ++i) {
      Image* r = Img("Row" + std::to_string(i), content->transform(), {680, 90}, "panel");
      Label("Title", r->transform(), {400, 50}, "Collect 50 <b>bricks</b>");
      Img("Go", r->transform(), {120, 70}, "button_green")->gameObject()->AddComponent<Button>();
    }
    // Does the first layout here, outside the timed loops, so that each benchmark starts from a
    // finished tree.
    ui.ForceUpdate();
  }
};

// A frame in which a layout runs (everything relaid out), plus one pointer move.
void BM_UiFrameFullLayout(benchmark::State& state) {
  Hud hud;
  EventSystem& events = hud.ui.eventSystem();
  float x = 100;
  for (auto _ : state) {
    // Without this the update would find nothing changed and the loop would measure the same as
    // BM_UiFrameIdle.
    LayoutRebuilder::MarkDirty();
    hud.ui.Update();
    events.PointerMove({x, 960});
    // Sweeps the pointer from 100 to 1003 in steps of 7 and starts again, so the hit test meets
    // different widgets rather than one spot.
    x = x > 1000 ? 100 : x + 7;
  }
  state.counters["widgets"] = hud.widgets;
  // A plain total read after the loop, not a figure per iteration, so it is to be compared with
  // the iteration count.
  state.counters["layouts"] = static_cast<double>(hud.ui.layoutCount());
}
BENCHMARK(BM_UiFrameFullLayout)->Unit(benchmark::kMicrosecond);

// The coin counter changes every frame: its text is laid out again, then the tree.
void BM_UiFrameCounterChanges(benchmark::State& state) {
  Hud hud;
  EventSystem& events = hud.ui.eventSystem();
  int coins = 0;
  for (auto _ : state) {
    // The number goes up each time, so the text always differs from the last frame's and the
    // change check cannot skip it.
    hud.coins->text = std::to_string(++coins);
    hud.ui.Update();
    events.PointerMove({540, 900});
  }
  state.counters["widgets"] = hud.widgets;
}
BENCHMARK(BM_UiFrameCounterChanges)->Unit(benchmark::kMicrosecond);

// Nothing changed: the change check and the hit test only.
void BM_UiFrameIdle(benchmark::State& state) {
  Hud hud;
  EventSystem& events = hud.ui.eventSystem();
  for (auto _ : state) {
    hud.ui.Update();
    // The same event as in BM_UiFrameCounterChanges, so the difference between the two results is
    // the cost of the text and the layout.
    events.PointerMove({540, 900});
  }
  state.counters["widgets"] = hud.widgets;
}
BENCHMARK(BM_UiFrameIdle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
