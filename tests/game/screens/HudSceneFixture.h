#pragma once
// The gameplay scene's pieces the HUD talks to, for tests of the HUD and of what sits on it: the
// services (analytics), the root object with a loaded profile and the authored tables, the
// gameplay driver, the booster heartbeat and the layer manager with the game's layer templates.
// OpenHud() lets the driver open the real INGAME template (there is no region scene here); add
// what the HUD should find at its start before calling it.

#include <gtest/gtest.h>

#include "../services/ServicesFixture.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiWorld.h"
#include "game/boosters/BoosterManager.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/DataShopController.h"
#include "game/foundation/UserProfileController.h"
#include "game/screens/UI_InGame.h"
#include "game/ui/UICanvasController.h"
#include "game/world/GameManager.h"

namespace gametest {

class HudSceneTest : public servicetest::ServicesTest {
 protected:
  HudSceneTest() {
    engine::Screen::SetSize(1080, 1920);
    MakeManagers();
    engine::GameObject* rootObject = world.CreateGameObject("DataManager");
    rootObject->SetActive(false);
    root = rootObject->AddComponent<game::DataManager>();
    rootObject->AddComponent<game::UserProfileController>();
    root->dataShop = engine::Assets::Load<game::DataShopController>("tables/DataShopController.json");
    rootObject->SetActive(true);

    gm = world.CreateGameObject("GameManager")->AddComponent<game::GameManager>();
    boosters = world.CreateGameObject("BoosterManager")->AddComponent<game::BoosterManager>();
    boosters->_boosterData = engine::Assets::Load<game::AllBoosterData>("tables/AllBoosterData.json");
    engine::GameObject* uiRoot = world.CreateGameObject("UIRoot");
    engine::Camera* camera = world.CreateGameObject("UICamera")->AddComponent<engine::Camera>();
    camera->farClipPlane = 3000.0f;
    controller = uiRoot->AddComponent<game::UICanvasController>();
    controller->uiCamera = camera;
    controller->data = engine::Assets::Load<game::DataUICanvas>("ui/layers/DataUICanvas.json");
  }
  ~HudSceneTest() override { engine::Assets::Clear(); }

  void OpenHud() {
    Frames(3);
    hud = controller->GetLayer<game::UI_InGame>();
    if (!hud)
      for (const engine::LogRecord& r : log.Records()) ADD_FAILURE() << r.message;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  engine::UiWorld ui{world};
  engine::LogCapture log;
  game::DataManager* root = nullptr;
  game::GameManager* gm = nullptr;
  game::BoosterManager* boosters = nullptr;
  game::UICanvasController* controller = nullptr;
  game::UI_InGame* hud = nullptr;
};

}  // namespace gametest
