/*
 * Makes the tutorial code known to the type registry, enums first and then classes. The enum
 * entries tie names to values for reflected fields, and the class entries cover data assets as
 * well as components. CopyTutorialAsset relies on the registry to find an asset's type and create
 * another of it.
 */
#include "game/features/tutorial/TutorialTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/features/tutorial/TutorialActions.h"
#include "game/features/tutorial/TutorialManager.h"
#include "game/features/tutorial/TutorialStepController.h"
#include "game/features/tutorial/UI_TutorialPopUp.h"

namespace game {

// A new action class, or a new value in one of these enums, needs its own entry here.
void RegisterTutorialTypes() {
  using engine::TypeRegistry;
  // Used by TutorialStepController::showTutAt, which must equal the requested trigger kind for a
  // tutorial to start.
  TypeRegistry::RegisterEnum<TutPositionShow>(
      {{"HOME_LEVEL_UP", TutPositionShow::HOME_LEVEL_UP}, {"DROP_BOOSTER", TutPositionShow::DROP_BOOSTER}});
  // Used by sizeHighLight of the highlight actions; the value doubles as an index into the
  // overlay's listSizeHighLight.
  TypeRegistry::RegisterEnum<UI_TutorialPopUp::HighLighSize>(
      {{"NormalSize", UI_TutorialPopUp::HighLighSize::NormalSize},
       {"WatchAdsBoard", UI_TutorialPopUp::HighLighSize::WatchAdsBoard}});
  using Board = UI_InGame::BoardIndex;
  // Used by the board field of TutorialActionHighLightBoardInGame.
  TypeRegistry::RegisterEnum<Board>({{"MAIN_UPGRADE", Board::MAIN_UPGRADE},
                                     {"SHELTER_UPGRADE", Board::SHELTER_UPGRADE},
                                     {"TRADER", Board::TRADER},
                                     {"UPGRADE_SHOP", Board::UPGRADE_SHOP},
                                     {"WATCH_ADS_FOR_BOOSTER", Board::WATCH_ADS_FOR_BOOSTER},
                                     {"WARNING", Board::WARNING}});
  TypeRegistry::Register<TutorialAction>();
  TypeRegistry::Register<TutorialBaseActionHighLight>();
  TypeRegistry::Register<TutorialActionHighLightButtonBoosterUI>();
  TypeRegistry::Register<TutorialActionHighLightBoardInGame>();
  TypeRegistry::Register<TutorialActionWaitForTutCanvasClick>();
  TypeRegistry::Register<TutorialActionWaitForAbsCanvasClose>();
  TypeRegistry::Register<TutorialActionWaitForPopUpClose>();
  TypeRegistry::Register<TutorialActionWaitForPlayerMoveOutHome>();
  TypeRegistry::Register<TutorialActionWaitForSeconds>();
  TypeRegistry::Register<TutorialActionDropBooster>();
  TypeRegistry::Register<TutorialActionCheckIfBoosterStillAvailable>();
  TypeRegistry::Register<TutorialActionSetStateDropItem>();
  TypeRegistry::Register<TutorialActionMarkThisTutDoneFromHere>();
  TypeRegistry::Register<TutorialActionShowBlankPanel>();
  TypeRegistry::Register<TutorialActionEnableDarkColorTut>();
  TypeRegistry::Register<TutorialActionStateRaycastTutorial>();
  TypeRegistry::Register<TutorialStep>();
  TypeRegistry::Register<TutorialStepController>();
  // The last two are components, not data assets, so they do not pass through CopyTutorialAsset.
  TypeRegistry::Register<TutorialManager>();
  TypeRegistry::Register<UI_TutorialPopUp>();
}

}  // namespace game
