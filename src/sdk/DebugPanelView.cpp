/*
 * Builds the debug options panel from the registry's containers and keeps its values current. Open
 * takes a copy of the container list, lays out a label and controls for each option, and notes in
 * _rows which text shows which option's value. Buttons change an option through Step or its run
 * function, and the new value appears when Refresh next reads it back. Rows and button callbacks
 * hold plain pointers into the containers' option vectors, so those vectors must not be changed
 * while the panel is open.
 */
#include "sdk/DebugPanelView.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/DebugOptions.h"

namespace sdk {

namespace {

constexpr float kWidth = 820.0f;
constexpr float kRow = 76.0f;
constexpr float kInfoRow = 360.0f;

// A rectangle anchored at its parent's top left, `x`, `y` down from there.
engine::RectTransform* Place(engine::GameObject* go, float x, float y, float w, float h) {
  auto* rect = go->GetComponent<engine::RectTransform>();
  if (!rect) rect = go->AddComponent<engine::RectTransform>();
  // Both anchors sit on one corner, so sizeDelta is the actual size. UI coordinates grow upwards,
  // hence the negated y.
  rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
  rect->pivot = {0.0f, 1.0f};
  rect->sizeDelta = {w, h};
  rect->anchoredPosition = {x, -y};
  return rect;
}

engine::Text* Label(engine::World& world, engine::GameObject* parent, const std::string& text, float x,
                    float y, float w, float h, int size = 34,
                    engine::TextAnchor align = engine::TextAnchor::MiddleLeft) {
  engine::GameObject* go = world.CreateGameObject("Label", parent->transform());
  Place(go, x, y, w, h);
  auto* t = go->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = size;
  t->color = engine::Color::White();
  t->alignment = align;
  // Labels also lie on top of buttons; as raycast targets they would catch the clicks meant for
  // the button below.
  t->raycastTarget = false;
  return t;
}

void Press(engine::World& world, engine::GameObject* parent, const std::string& caption, float x, float y,
           float w, std::function<void()> action) {
  engine::GameObject* go = world.CreateGameObject("Button " + caption, parent->transform());
  // Leaves 6 units free above and below, so a button in a 76 high row is 64 high.
  Place(go, x, y + 6, w, kRow - 12);
  go->AddComponent<engine::Image>()->color = engine::Color(0.23f, 0.43f, 0.75f, 1.0f);
  go->AddComponent<engine::Button>()->onClick.Add(std::move(action));
  Label(world, go, caption, 0, 0, w, kRow - 12, 34, engine::TextAnchor::MiddleCenter);
}

// Reads the value afresh on each call. A missing function gives an empty text, except that a
// choice without `get` counts as index 0; an index outside the names gives "?".
std::string ValueText(const DebugOption& option) {
  switch (option.kind) {
    case DebugOption::Kind::Number: return option.get ? std::to_string(option.get()) : "";
    case DebugOption::Kind::Choice: {
      const int i = option.get ? option.get() : 0;
      return i >= 0 && static_cast<size_t>(i) < option.choices.size() ? option.choices[static_cast<size_t>(i)]
                                                                      : "?";
    }
    case DebugOption::Kind::Info: return option.text ? option.text() : "";
    case DebugOption::Kind::Action: return "";
  }
  return "";
}

// Needs both `get` and `set`, so an option lacking either ignores its buttons.
void Step(const DebugOption& option, int direction) {
  if (!option.get || !option.set) return;
  if (option.kind == DebugOption::Kind::Choice) {
    const int n = static_cast<int>(option.choices.size());
    // Choices wrap round at both ends. The remainder of a negative number is negative in C++, so n
    // is added and the remainder taken again: from index 0 of 3, a step back gives -1, then 2.
    if (n > 0) option.set(((option.get() + direction) % n + n) % n);
    return;
  }
  // Numbers stop at their limits instead of wrapping: 10 with step 5 and minimum 8 goes down to 8.
  const double next = std::clamp(option.get() + direction * option.step, option.minimum, option.maximum);
  option.set(static_cast<int>(std::lround(next)));
}

}  // namespace

// The callback captures `this` and stays registered while the panel is closed, so the destructor
// has to remove it.
DebugPanelView::DebugPanelView(engine::World& world) : _world(world) {
  _system = _world.AddSystem(engine::FramePhase::AfterUpdate, [this] {
    if (IsOpen()) Refresh();
  });
}

DebugPanelView::~DebugPanelView() { _world.RemoveSystem(_system); }

void DebugPanelView::Toggle() {
  if (IsOpen())
    Close();
  else
    Open();
}

// Does nothing harmful when no panel is open. Clearing _root makes IsOpen false at once, and the
// rows are dropped before the containers they point into.
void DebugPanelView::Close() {
  if (engine::GameObject* go = _root.Get()) _world.Destroy(go);
  _root = nullptr;
  _rows.clear();
  _containers.clear();
}

void DebugPanelView::Open() {
  // Opening again rebuilds the panel, so there is one at most and it shows the registry's present
  // state.
  Close();
  engine::GameObject* root = _world.CreateGameObject("DebugOptionsPanel");
  // Keeps the panel through scene changes.
  _world.DontDestroyOnLoad(root);
  root->AddComponent<engine::RectTransform>();
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
  canvas->sortingOrder = 31000;
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->matchWidthOrHeight = 0.5f;
  root->AddComponent<engine::GraphicRaycaster>();
  _root = root;

  // Holding the shared pointers keeps the options alive even if a container is removed from the
  // registry meanwhile.
  _containers = DebugOptionsRegistry::Containers();
  const auto& containers = _containers;
  // The background needs its height before the rows are placed, so this sum must use the same row
  // heights as the loop below. One container with two numbers and one info option gives 110 + 76 +
  // 152 + 360 = 698.
  float height = 110.0f;
  for (const auto& c : containers) {
    height += kRow;
    for (const DebugOption& o : c->options) height += o.kind == DebugOption::Kind::Info ? kInfoRow : kRow;
  }
  engine::GameObject* panel = _world.CreateGameObject("Panel", root->transform());
  Place(panel, 30, 30, kWidth, height);
  panel->AddComponent<engine::Image>()->color = engine::Color(0.05f, 0.08f, 0.15f, 1.0f);

  Label(_world, panel, "Debug options (F1)", 24, 16, kWidth - 48, 70, 44)->bold = true;
  float y = 100.0f;
  for (const auto& c : containers) {
    Label(_world, panel, c->name, 24, y, kWidth - 48, kRow, 38)->color =
        engine::Color(1.0f, 0.85f, 0.3f, 1.0f);
    y += kRow;
    for (const DebugOption& o : c->options) {
      const DebugOption* option = &o;
      if (o.kind == DebugOption::Kind::Info) {
        Label(_world, panel, o.label(), 44, y, kWidth - 88, 50, 32);
        // Created empty; Refresh fills it. The 50 for the heading and 300 for the lines leave a
        // gap of 10 in the row.
        engine::Text* lines = Label(_world, panel, "", 44, y + 50, kWidth - 88, kInfoRow - 60, 26,
                                    engine::TextAnchor::UpperLeft);
        lines->color = engine::Color(0.85f, 0.9f, 1.0f, 1.0f);
        _rows.push_back({option, lines});
        y += kInfoRow;
        continue;
      }
      Label(_world, panel, o.label(), 44, y, 300, kRow);
      // An action has no value to show, so it gets no entry in _rows.
      if (o.kind == DebugOption::Kind::Action) {
        Press(_world, panel, "Run", 560, y, 220, [option] {
          if (option->run) option->run();
        });
      } else {
        engine::Text* value =
            Label(_world, panel, "", 350, y, 220, kRow, 34, engine::TextAnchor::MiddleCenter);
        _rows.push_back({option, value});
        const bool choice = o.kind == DebugOption::Kind::Choice;
        // The two buttons span 580 to 780, ending level with the Run button.
        Press(_world, panel, choice ? "<" : "-", 580, y, 96, [option] { Step(*option, -1); });
        Press(_world, panel, choice ? ">" : "+", 684, y, 96, [option] { Step(*option, +1); });
      }
      y += kRow;
    }
  }
  // Fills in the values at once rather than leaving them blank until the system next runs.
  Refresh();
}

// Calls each shown option's getter every time, so getters should be cheap. The text is assigned
// only when it differs, and rows whose text object is gone are skipped.
void DebugPanelView::Refresh() {
  for (Row& row : _rows)
    if (engine::Text* t = row.value.Get()) {
      std::string text = ValueText(*row.option);
      if (t->text != text) t->text = text;
    }
}

}  // namespace sdk
