/*
 * Gives each render test its own world, UI and draw list, plus helpers that fill the world with
 * ready-made objects. The constructor points engine-wide settings (current world, data root,
 * screen size) at this test, and the destructor puts the screen back to its reference size so that
 * later tests don't inherit 400 x 800. A test creates its objects first and then calls Build,
 * which steps the world and turns it into the draw list.
 */
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiWorld.h"
#include "render/DrawList.h"
#include "render/DrawListBuilder.h"

namespace rendertest {

// A world with its UI, a 400 x 800 screen and the game's data folder; helpers to make cameras,
// meshes and UI, and to build the draw list.
class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 800;

  RenderFixture() {
    engine::World::SetCurrent(&world);
    engine::Assets::SetDataRoot(SALVAGE_DATA_DIR);
    engine::Screen::SetSize(kWidth, kHeight);
  }
  ~RenderFixture() override {
    engine::Screen::SetSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
  }

  // A main camera at `position` looking at the origin.
  engine::Camera* MakeCamera(glm::vec3 position = {0, 10, -10}) {
    engine::GameObject* go = world.CreateGameObject("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition(position);
    // Has to follow SetPosition, since the direction to the origin depends on where the camera
    // stands.
    go->transform()->LookAt({0, 0, 0});
    return go->AddComponent<engine::Camera>();
  }
  engine::MeshRenderer* MakeMesh(const std::string& name, engine::PrimitiveType type, glm::vec3 position,
                                 engine::Color color = engine::Color::White(),
                                 glm::vec3 scale = glm::vec3(1.0f)) {
    engine::GameObject* go = world.CreateGameObject(name);
    go->transform()->SetPosition(position);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<engine::MeshFilter>()->SetPrimitive(type);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->material.baseColor = color;
    return r;
  }
  // A root overlay canvas (with the default scaler: 1080 units wide on any screen).
  engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0,
                             engine::RenderMode mode = engine::RenderMode::ScreenSpaceOverlay) {
    engine::GameObject* go = world.CreateGameObject(name);
    // At 400 pixels for 1080 units, one canvas unit is about 0.37 pixels, so a 100-unit image is
    // about 37 pixels wide.
    go->AddComponent<engine::CanvasScaler>();
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->renderMode = mode;
    go->AddComponent<engine::GraphicRaycaster>();
    return canvas;
  }
  // The parent must not be null; it can be any component, so images can be nested in a canvas or
  // in each other. Size and position are in canvas units.
  engine::Image* MakeImage(const std::string& name, engine::Component* parent, glm::vec2 size = {100, 100},
                           glm::vec2 position = {0, 0}) {
    engine::GameObject* go = world.CreateGameObject(name, parent->transform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->sizeDelta = size;
    rt->anchoredPosition = position;
    return go->AddComponent<engine::Image>();
  }
  const render::DrawList& Build() {
    // Every call moves the world on by a sixtieth of a second. The returned reference is to the
    // one shared list, so the next call overwrites what an earlier result showed.
    world.Step(1.0 / 60.0);
    builder.Build(world, kWidth, kHeight, list);
    return list;
  }

  // Must stay above ui, which is constructed from it and is destroyed before it.
  engine::World world;
  engine::UiWorld ui{world};
  render::DrawListBuilder builder;
  render::DrawList list;
};

}  // namespace rendertest
