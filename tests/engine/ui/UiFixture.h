#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiWorld.h"

namespace uitest {

constexpr double kFrame = 1.0 / 60.0;

// A world with its UI service, the reference portrait screen and the game's data folder.
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    engine::World::SetCurrent(&world);
    engine::Assets::SetDataRoot(SALVAGE_DATA_DIR);
    engine::Screen::SetSize(1080, 1920);
  }
  ~UiFixture() override { engine::Screen::SetSize(1080, 1920); }

  // A root overlay canvas with a raycaster (and a scaler when asked).
  engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0, bool scaler = false) {
    engine::GameObject* go = world.CreateGameObject(name);
    if (scaler) go->AddComponent<engine::CanvasScaler>();
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    go->AddComponent<engine::GraphicRaycaster>();
    return canvas;
  }
  // A child with a RectTransform: point anchors at the parent's centre, the given size and position.
  engine::RectTransform* MakeRect(const std::string& name, engine::Component* parent,
                                  glm::vec2 size = {100, 100}, glm::vec2 position = {0, 0}) {
    engine::GameObject* go = world.CreateGameObject(name, parent->transform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->sizeDelta = size;
    rt->anchoredPosition = position;
    return rt;
  }
  // The same with an Image (a hit target).
  engine::Image* MakeImage(const std::string& name, engine::Component* parent, glm::vec2 size = {100, 100},
                           glm::vec2 position = {0, 0}) {
    engine::RectTransform* rt = MakeRect(name, parent, size, position);
    return rt->gameObject()->AddComponent<engine::Image>();
  }
  void Frame() { world.Step(kFrame); }

  engine::World world;
  engine::UiWorld ui{world};
};

inline void ExpectRect(const engine::Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

}  // namespace uitest
