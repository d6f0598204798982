/*
 * Fills the engine's type registry in one pass: the engine's UI types, then the name tables of the
 * enums, then the data asset and the components. The enum tables are written by hand, so an
 * enumerator added to one of these enums has no name from here until it gets a row. Class types
 * need no table at this point; the popup classes, for example, list their fields in their own
 * static Reflect.
 */
#include "game/ui/UiFrameworkTypes.h"

#include "engine/data/Reflection.h"
#include "engine/ui/UiTypes.h"
#include "game/ui/AbsUICanvas.h"
#include "game/ui/BaseUserDataAssetUIShow.h"
#include "game/ui/DataUICanvas.h"
#include "game/ui/PopupDisplayType.h"
#include "game/ui/UICanvasController.h"
#include "game/ui/UICanvasKey.h"
#include "game/ui/UICanvasLoading.h"
#include "game/ui/UICanvasPopup.h"
#include "game/ui/UIChildCanvas.h"
#include "game/ui/UI_ConfirmQuit.h"
#include "game/ui/UI_ContentSizeFitterUpdate.h"
#include "game/ui/UI_NotEnoughCurrencyPopUp.h"

namespace game {

void RegisterUiFrameworkTypes() {
  // Runs before the game's own types because several components below have reflected fields that
  // refer to engine UI types such as Button and Text.
  engine::RegisterUiTypes();

  using engine::TypeRegistry;
  using K = UICanvasKey;
  // Each row carries its own enumerator, so the order of the rows has no meaning and a key
  // inserted in the middle does not shift the others. The name is a plain string the compiler
  // cannot check against the enumerator: renaming an enumerator stops the build here, while a
  // mistyped name still compiles.
  TypeRegistry::RegisterEnum<UICanvasKey>({{"NONE", K::NONE},
                                           {"CANVAS_MAIN_MENU", K::CANVAS_MAIN_MENU},
                                           {"POPUP", K::POPUP},
                                           {"INGAME", K::INGAME},
                                           {"SETTING", K::SETTING},
                                           {"DAILY", K::DAILY},
                                           {"MAIN_BUILDING_UPGRADE", K::MAIN_BUILDING_UPGRADE},
                                           {"SHOP", K::SHOP},
                                           {"TUTORIAL", K::TUTORIAL},
                                           {"REVIVE", K::REVIVE},
                                           {"PAUSE_MENU", K::PAUSE_MENU},
                                           {"LOSE", K::LOSE},
                                           {"POPUP_EXCHANGE", K::POPUP_EXCHANGE},
                                           {"MYHOTEL", K::MYHOTEL},
                                           {"POPUP_DELIVERY", K::POPUP_DELIVERY},
                                           {"POPUP_OPENREWARD", K::POPUP_OPENREWARD},
                                           {"BOOSTER_INFO", K::BOOSTER_INFO},
                                           {"CATALOG", K::CATALOG},
                                           {"CONFIRM_QUIT", K::CONFIRM_QUIT},
                                           {"SURVIVOR_HUT", K::SURVIVOR_HUT},
                                           {"CHALLENGE", K::CHALLENGE},
                                           {"VIDEO_LOBBY", K::VIDEO_LOBBY},
                                           {"NOT_ENOUGH_CURRENCY", K::NOT_ENOUGH_CURRENCY},
                                           {"LOCALIZE", K::LOCALIZE},
                                           {"SECOND_CHANCE", K::SECOND_CHANCE},
                                           {"LOSE_FADE", K::LOSE_FADE},
                                           {"HOT_SEASON_INTRO_N_TREE", K::HOT_SEASON_INTRO_N_TREE},
                                           {"HOT_SEASON_OVER", K::HOT_SEASON_OVER},
                                           {"UNLOCK_NEW_HOTEL_POPUP", K::UNLOCK_NEW_HOTEL_POPUP},
                                           {"TERMS_OF_USE", K::TERMS_OF_USE}});
  using D = PopupDisplayType;
  // The names copy the enumerators letter for letter, including UptoBottom with its small t.
  // Changing a name only here would leave text written with the former name without a match.
  TypeRegistry::RegisterEnum<PopupDisplayType>({{"None", D::None},
                                                {"Zoom", D::Zoom},
                                                {"LeftToRight", D::LeftToRight},
                                                {"RightToLeft", D::RightToLeft},
                                                {"UptoBottom", D::UptoBottom},
                                                {"BottomToUp", D::BottomToUp},
                                                {"Fade", D::Fade},
                                                {"Special", D::Special},
                                                {"Random", D::Random}});
  using A = AbsUICanvas::AnimType;
  // None is also a name in the PopupDisplayType table. Each table is registered for its own enum
  // type, so the two do not stand for the same value.
  TypeRegistry::RegisterEnum<AbsUICanvas::AnimType>(
      {{"None", A::None}, {"Animation", A::Animation}, {"Tween", A::Tween}});
  using P = AbsUICanvas::Position;
  TypeRegistry::RegisterEnum<AbsUICanvas::Position>(
      {{"Bottom", P::Bottom}, {"Middle", P::Middle}, {"Top", P::Top}});
  TypeRegistry::RegisterEnum<AbsUICanvas::AnimKey>(
      {{"OpenPopup", AbsUICanvas::AnimKey::OpenPopup}, {"ClosePopup", AbsUICanvas::AnimKey::ClosePopup}});

  TypeRegistry::Register<DataUICanvas>();

  TypeRegistry::Register<UIChildCanvas>();
  TypeRegistry::Register<BaseUserDataAssetUIShow>();
  TypeRegistry::Register<UI_ContentSizeFitterUpdate>();
  // The layer base goes in ahead of UICanvasPopup, UI_ConfirmQuit and UI_NotEnoughCurrencyPopUp,
  // which derive from it. Adding a new layer class below this line keeps that order.
  TypeRegistry::Register<AbsUICanvas>();
  TypeRegistry::Register<UICanvasPopup>();
  TypeRegistry::Register<UI_ConfirmQuit>();
  TypeRegistry::Register<UI_NotEnoughCurrencyPopUp>();
  TypeRegistry::Register<UICanvasLoading>();
  TypeRegistry::Register<UICanvasController>();
}

}  // namespace game
