/*
 * Provides the scaffolding for tests of UI layers: a layer component that journals its life-cycle
 * calls, helpers that build layer prefabs from JSON, and a fixture that wires them to a
 * controller. A test shows a layer by key, steps the world, and takes the journal to compare the
 * order of calls. All recording layers write through one static pointer, which the fixture aims at
 * its own vector and clears on teardown. The component types have to be registered before the
 * templates that name them are put to use.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/EngineTypes.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Prefab.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiWorld.h"
#include "game/ui/AbsUICanvas.h"
#include "game/ui/DataUICanvas.h"
#include "game/ui/UICanvasController.h"
#include "game/ui/UICanvasKey.h"
#include "game/ui/UICanvasLoading.h"
#include "game/ui/UiFrameworkTypes.h"

namespace layertest {

constexpr double kFrame = 1.0 / 60.0;

// A layer that writes every life-cycle call into a shared journal ("<object name>:<call>").
class RecordingLayer : public game::AbsUICanvas {
 public:
  ENGINE_COMPONENT(RecordingLayer, game::AbsUICanvas)

  inline static std::vector<std::string>* journal = nullptr;
  // The panel's scale when DestroyLayer ran.
  inline static glm::vec3 scaleAtDestroy{-1.0f};

  // With no journal set the call is dropped, so a layer can run or be torn down outside a live
  // fixture.
  void Note(const char* what) {
    if (journal) journal->push_back(gameObject()->name() + ":" + what);
  }
  // This override and those below call the base first and note afterwards, so whatever the base
  // call triggers in turn is journaled ahead of the call's own entry.
  void StartLayer() override {
    AbsUICanvas::StartLayer();
    Note("Start");
  }
  void ShowLayer() override {
    AbsUICanvas::ShowLayer();
    Note("Show");
  }
  void EnableLayer() override {
    AbsUICanvas::EnableLayer();
    Note("Enable");
  }
  void DisableLayer() override {
    AbsUICanvas::DisableLayer();
    Note("Disable");
  }
  void ReloadLayer() override {
    AbsUICanvas::ReloadLayer();
    Note("Reload");
  }
  void BeforeHideLayer() override {
    AbsUICanvas::BeforeHideLayer();
    Note("BeforeHide");
  }
  void HideLayer() override {
    AbsUICanvas::HideLayer();
    Note("Hide");
  }
  void DestroyLayer() override {
    AbsUICanvas::DestroyLayer();
    // Read after the base call, while the panel can still be reached. Without a target the old
    // value stays, and the fixture's starting value of -1 then tells a test that no scale was
    // recorded.
    if (targetTween) scaleAtDestroy = targetTween->transform()->localScale();
    Note("Destroy");
  }
};

// A layer template: a camera canvas with a raycaster and a canvas group, a RecordingLayer with the
// given fields and a 600 x 400 panel (the tween target) holding a button.
inline nlohmann::json LayerTemplate(const std::string& name, const nlohmann::json& layerFields) {
  nlohmann::json document = nlohmann::json::parse(R"({
    "components": [
      {"type": "RectTransform"},
      {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera"}},
      {"type": "GraphicRaycaster"},
      {"type": "CanvasGroup"},
      {"type": "RecordingLayer", "fields": {"targetTween": {"ref": "panelRect"}}}
    ],
    "children": [
      {"name": "Panel", "components": [
        {"type": "RectTransform", "id": "panelRect", "fields": {"sizeDelta": [600, 400]}},
        {"type": "Image"}
      ], "children": [
        {"name": "Button", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}},
          {"type": "Image"},
          {"type": "Button"}
        ]}
      ]}
    ]
  })");
  document["name"] = name;
  // Index 4 is the RecordingLayer in the list above, so reordering those components would send the
  // fields to another one. update merges by key: targetTween survives unless layerFields names it
  // too, and a repeated key takes the new value.
  document["components"][4]["fields"].update(layerFields);
  return document;
}

inline engine::AssetRef<engine::Prefab> BuildTemplate(const nlohmann::json& document,
                                                      const std::string& name) {
  std::string error;
  std::shared_ptr<engine::Prefab> prefab = engine::Prefab::Build(document, name, error);
  // EXPECT records the failure with the builder's message but does not stop, so a failed build
  // returns a reference that holds a null prefab.
  EXPECT_TRUE(prefab) << error;
  return engine::AssetRef<engine::Prefab>(name, prefab);
}

// A world with its UI service, a UI camera and a layer manager whose templates are the game's
// popups (POPUP, CONFIRM_QUIT, NOT_ENOUGH_CURRENCY), the language screen (LOCALIZE) plus recording test
// layers:
//   INGAME    Bottom, no transition        SETTING  Bottom, no transition, hides the layers behind
//   SHOP      Middle, no transition        TUTORIAL Top, no transition
//   LOSE      Bottom, Zoom tween, destroyed when it hides
//   SECOND_CHANCE  Bottom, a tween of display type Random
//   LOSE_FADE Bottom, an Animator transition (no controller on the template), the back key closes it
// The manager starts on the first frame (Step); nothing is shown before.
class LayerFixture : public ::testing::Test {
 protected:
  LayerFixture() {
    engine::World::SetCurrent(&world);
    engine::Assets::SetDataRoot(SALVAGE_DATA_DIR);
    engine::Screen::SetSize(1080, 1920);
    engine::RegisterEngineTypes();
    game::RegisterUiFrameworkTypes();
    // The templates refer to this type by its name as a string, so it is registered before they
    // are built.
    engine::TypeRegistry::Register<RecordingLayer>();
    // Both statics outlast a single fixture, so each new one sets them afresh.
    RecordingLayer::journal = &journal;
    RecordingLayer::scaleAtDestroy = glm::vec3(-1.0f);

    engine::GameObject* cameraObject = world.CreateGameObject("UICamera");
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->farClipPlane = 3000.0f;

    auto table = std::make_shared<game::DataUICanvas>();
    // The table is indexed by the key's numeric value, and the lambda below does not check the
    // range, so a key used with it must be below 29. Slots that are not set keep an empty
    // reference.
    table->listLayer.resize(29);
    auto set = [&](game::UICanvasKey key, engine::AssetRef<engine::Prefab> prefab) {
      table->listLayer[static_cast<size_t>(key)] = std::move(prefab);
    };
    set(game::UICanvasKey::POPUP, engine::Assets::Load<engine::Prefab>("ui/layers/POPUP.json"));
    set(game::UICanvasKey::CONFIRM_QUIT, engine::Assets::Load<engine::Prefab>("ui/layers/CONFIRM_QUIT.json"));
    set(game::UICanvasKey::NOT_ENOUGH_CURRENCY,
        engine::Assets::Load<engine::Prefab>("ui/layers/NOT_ENOUGH_CURRENCY.json"));
    set(game::UICanvasKey::LOCALIZE, engine::Assets::Load<engine::Prefab>("ui/layers/LOCALIZE.json"));
    set(game::UICanvasKey::INGAME,
        BuildTemplate(LayerTemplate("Hud", {{"position", "Bottom"}}), "test/INGAME"));
    set(game::UICanvasKey::SETTING,
        BuildTemplate(LayerTemplate("Setting", {{"position", "Bottom"}, {"hideBehindLayers", true}}),
                      "test/SETTING"));
    set(game::UICanvasKey::SHOP, BuildTemplate(LayerTemplate("Shop", {{"position", "Middle"}}), "test/SHOP"));
    set(game::UICanvasKey::TUTORIAL,
        BuildTemplate(LayerTemplate("Tutorial", {{"position", "Top"}}), "test/TUTORIAL"));
    set(game::UICanvasKey::LOSE, BuildTemplate(LayerTemplate("Lose", {{"position", "Bottom"},
                                                                      {"layerAnimType", "Tween"},
                                                                      {"displayType", "Zoom"},
                                                                      {"allowDestroy", true}}),
                                               "test/LOSE"));

    set(game::UICanvasKey::SECOND_CHANCE, BuildTemplate(LayerTemplate("Chance", {{"position", "Bottom"},
                                                                                 {"layerAnimType", "Tween"},
                                                                                 {"displayType", "Random"}}),
                                                        "test/SECOND_CHANCE"));

    nlohmann::json animated = LayerTemplate(
        "Animated", {{"position", "Bottom"}, {"layerAnimType", "Animation"}, {"isAllowBack", true}});
    // The shared template has no Animator, so one is appended to this copy before it is built.
    animated["components"].push_back({{"type", "Animator"}, {"fields", {{"updateMode", "UnscaledTime"}}}});
    set(game::UICanvasKey::LOSE_FADE, BuildTemplate(animated, "test/LOSE_FADE"));

    engine::GameObject* root = world.CreateGameObject("UIRoot");
    // The camera, the data and the loading layer are assigned after the component is added but
    // before the first Step, in time for the manager's start.
    controller = root->AddComponent<game::UICanvasController>();
    controller->uiCamera = camera;
    controller->data = engine::AssetRef<game::DataUICanvas>("test/DataUICanvas", table);
    engine::GameObject* loading = engine::Instantiate("ui/layers/LOADING.json", root->transform());
    EXPECT_NE(loading, nullptr);
    // EXPECT does not leave the constructor, so the null case is still guarded here; layerLoading
    // then stays unset.
    if (loading) controller->layerLoading = loading->GetComponent<game::UICanvasLoading>();
  }
  // The members are destroyed after this body in reverse order, the journal before ui and world.
  // Clearing the pointer first keeps a layer that is destroyed along with the world from writing
  // into a dead vector.
  ~LayerFixture() override { RecordingLayer::journal = nullptr; }

  void Frame() { world.Step(kFrame); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Rounds to the nearest whole frame: 0.25 s is 15 steps.
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

  game::AbsUICanvas* Show(game::UICanvasKey key) { return controller->ShowLayer(key); }
  // Returns the entries gathered since the last call and leaves the journal empty. The swap
  // exchanges only the contents, so the layers' static pointer to the member stays valid.
  std::vector<std::string> TakeJournal() {
    std::vector<std::string> out;
    out.swap(journal);
    return out;
  }

  // Declared before ui, which is constructed from it and therefore has to be destroyed first.
  engine::World world;
  engine::UiWorld ui{world};
  std::vector<std::string> journal;
  engine::Camera* camera = nullptr;
  game::UICanvasController* controller = nullptr;
};

}  // namespace layertest
