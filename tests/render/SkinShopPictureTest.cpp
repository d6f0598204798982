// The skin shop over the gameplay scene, drawn by the real renderer: a bought hat and weapon on the
// salvager in the camera's close-up, the weapons tab's grid below. Needs a display (ctest runs it under
// xvfb-run); compared with tests/render/reference/skin_shop.png.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "GamePlayRun.h"
#include "app/GameSession.h"
#include "app/Window.h"
#include "engine/core/World.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTestDriver.h"
#include "game/features/skinshop/UI_SkinShop.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/UserProfileController.h"
#include "game/screens/UI_InGame.h"
#include "game/screens/UI_TermOfUse.h"
#include "game/ui/UICanvasController.h"
#include "game/world/GameManager.h"
#include "render/GlTarget.h"
#include "render/ImageFile.h"
#include "render/ReferencePicture.h"
#include "render/Renderer.h"

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;

TEST(GamePlayPicture, TheSkinShopShowsTheWornHatAboveItsGrid) {
  app::Window window;
  std::string error;
  if (!window.Initialize(error)) GTEST_SKIP() << "no display to render on (" << error << ")";
  ASSERT_TRUE(window.Create(rendertest::HiddenWindowOptions(), error)) << error;
  std::filesystem::path folder;
  const app::RunOptions options = rendertest::FreshRunOptions("skinshop-picture", folder);
  {
    app::GameSession session(options);
    engine::World& world = session.world();
    engine::Screen::SetSize(kWidth, kHeight);
    auto step = [&](int frames) { rendertest::StepFrames(world, frames); };
    ASSERT_TRUE(rendertest::StartFirstLaunch(session, error));
    game::UICanvasController* layers = game::UICanvasController::instance.Get();
    ASSERT_NE(layers, nullptr);

    // Coins for the 500 hat and the 12500 weapon, then the shop from the HUD's button; both are
    // bought and worn.
    game::UserProfileController* profile = game::DataManager::Instance()->userProfile.Get();
    profile->AddCurrency(game::CURRENCY_TYPE::COIN, 13200);
    game::UI_InGame* hud = layers->GetLayer<game::UI_InGame>();
    ASSERT_NE(hud, nullptr);
    hud->OnClickGoToShop();
    step(30);
    auto* shop = layers->GetLayer<game::UI_SkinShop>();
    ASSERT_NE(shop, nullptr);
    shop->OnClickElement(11);
    ASSERT_EQ(profile->GetBaseItem(game::USER_DATA_BASIC::CURRENT_HAT_WEARING), 11);
    shop->OnClickBtnWeapon();
    shop->OnClickElement(4);  // the harpoon gun, 12500
    ASSERT_EQ(profile->GetBaseItem(game::USER_DATA_BASIC::CURRENT_WEAPON_ID), 25);
    step(90);  // the camera's blend to the close-up and the open tween end

    render::Renderer renderer;
    render::GlTarget target;
    ASSERT_TRUE(renderer.Initialize(error)) << error;
    ASSERT_TRUE(target.Create(kWidth, kHeight, 4, error)) << error;
    target.Bind();
    renderer.Render(world, kWidth, kHeight);
    render::Image8 image;
    ASSERT_TRUE(target.Read(image));
    rendertest::ExpectLooksLike(image, "skin_shop");
    engine::Screen::SetSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
