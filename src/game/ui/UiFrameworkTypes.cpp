/*
 * Enters the UI framework's enums and classes, and those of the description screen, in the
 * engine's TypeRegistry. Enums are given as explicit pairs of text and value, while classes are
 * passed as template arguments. The function keeps no state of its own: its whole effect lies in
 * the registry. Engine UI types go in first, then the framework's enums, its data and component
 * types, and last the description screen's enums and types.
 */
#include "game/ui/UiFrameworkTypes.h"

#include "engine/data/Reflection.h"
#include "engine/ui/UiTypes.h"
#include "game/screens/description/DescriptionResource.h"
#include "game/screens/description/UI_Description.h"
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
#include "game/ui/text/LocalizedText.h"
#include "game/ui/text/StringTable.h"
#include "game/ui/text/UI_Localize.h"
#include "game/ui/widgets/UILayoutUpdate.h"

namespace game {

void RegisterUiFrameworkTypes() {
  // The game types below hold references to engine UI types such as engine::Text and
  // engine::Button; the engine's own registrations are made ahead of them.
  engine::RegisterUiTypes();

  using engine::TypeRegistry;
  using K = UICanvasKey;
  // Lists the whole enum, from NONE (-1) to TERMS_OF_USE (28), reserved keys included. Each row
  // carries its own value, so the order of rows has no effect on the numbers, but a key added to
  // the enum needs a row here by hand. UICanvasController reflects two fields of this type,
  // firstLayer and readyLayers.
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
  // The texts copy the member names letter for letter, including the differing capitals of
  // UptoBottom and BottomToUp. Renaming a member means deciding about its text separately, since
  // the compiler checks only the right-hand side of a row.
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
  TypeRegistry::RegisterEnum<AbsUICanvas::AnimType>(
      {{"None", A::None}, {"Animation", A::Animation}, {"Tween", A::Tween}});
  using P = AbsUICanvas::Position;
  // The band decides a layer's starting depth in the manager. With the default settings the first
  // Middle layer gets drawing order 60 and camera distance 1200, and the next one above it 65 and
  // 1100.
  TypeRegistry::RegisterEnum<AbsUICanvas::Position>(
      {{"Bottom", P::Bottom}, {"Middle", P::Middle}, {"Top", P::Top}});
  TypeRegistry::RegisterEnum<AbsUICanvas::AnimKey>(
      {{"OpenPopup", AbsUICanvas::AnimKey::OpenPopup}, {"ClosePopup", AbsUICanvas::AnimKey::ClosePopup}});

  // The template table behind UICanvasController::data, in which a UICanvasKey value is the index
  // of its template.
  TypeRegistry::Register<DataUICanvas>();

  TypeRegistry::Register<UIChildCanvas>();
  TypeRegistry::Register<BaseUserDataAssetUIShow>();
  // Registered ahead of UI_NotEnoughCurrencyPopUp, whose layoutFitter field refers to it.
  TypeRegistry::Register<UI_ContentSizeFitterUpdate>();
  // The base goes before the three layers that name it as their parent in ENGINE_COMPONENT:
  // UICanvasPopup, UI_ConfirmQuit and UI_NotEnoughCurrencyPopUp. A new layer class needs its own
  // line after this one.
  TypeRegistry::Register<AbsUICanvas>();
  TypeRegistry::Register<UICanvasPopup>();
  TypeRegistry::Register<UI_ConfirmQuit>();
  TypeRegistry::Register<UI_NotEnoughCurrencyPopUp>();
  // The overlay derives from engine::Behaviour, not AbsUICanvas, so it is no stacked layer; the
  // manager on the next line refers to it through layerLoading.
  TypeRegistry::Register<UICanvasLoading>();
  TypeRegistry::Register<UICanvasController>();
  // From here to UI_Localize come the text and language types. LanguageList, LocalizeData and
  // LocalizeElement have no include under their own names; they arrive with the text headers
  // above.
  TypeRegistry::Register<StringTable>();
  TypeRegistry::Register<LanguageList>();
  TypeRegistry::Register<LocalizedText>();
  TypeRegistry::Register<LocalizeData>();
  TypeRegistry::Register<LocalizeElement>();
  TypeRegistry::Register<UILayoutUpdate>();  // the language screen and the bubbles use it
  TypeRegistry::Register<UI_Localize>();

  using Talk = UI_Description::IndexTalkStaff;
  // This enum and the next are nested in UI_Description, so the aliases only shorten the rows; the
  // registry receives the nested types themselves.
  TypeRegistry::RegisterEnum<Talk>(
      {{"Receptionist", Talk::Receptionist}, {"Supervisor", Talk::Supervisor}, {"General", Talk::General}});
  using C = UI_Description::ContentDefault;
  // As with the layer keys, text and member are spelled alike, MAGIC_WANT_HELPER included, and
  // must be kept in step by hand.
  TypeRegistry::RegisterEnum<C>({{"COIN", C::COIN},
                                 {"DIAMOND", C::DIAMOND},
                                 {"SPEED_BOOSTER", C::SPEED_BOOSTER},
                                 {"WORK_BOOSTER", C::WORK_BOOSTER},
                                 {"X2_COIN_BOOSTER", C::X2_COIN_BOOSTER},
                                 {"MAGIC_WANT_HELPER", C::MAGIC_WANT_HELPER},
                                 {"DISCO_HELPER", C::DISCO_HELPER},
                                 {"INFINITY_HEART", C::INFINITY_HEART},
                                 {"DESCRIPTION_HOT_SEASON", C::DESCRIPTION_HOT_SEASON},
                                 {"DESCRIPTION_GREETING", C::DESCRIPTION_GREETING},
                                 {"DESCRIPTION_RANDOM_TALK_SUP", C::DESCRIPTION_RANDOM_TALK_SUP},
                                 {"DESCRIPTION_RANDOM_TALK_REC", C::DESCRIPTION_RANDOM_TALK_REC},
                                 {"DESCRIPTION_ENDING_TALK_SUP", C::DESCRIPTION_ENDING_TALK_SUP},
                                 {"DESCRIPTION_ENDING_TALK_REC", C::DESCRIPTION_ENDING_TALK_REC},
                                 {"DESCRIPTION_WIN", C::DESCRIPTION_WIN},
                                 {"DESCRIPTION_LOSE", C::DESCRIPTION_LOSE}});
  // The screen's supporting types precede UI_Description itself, just as both of its enums do.
  TypeRegistry::Register<DescriptionResource>();
  TypeRegistry::Register<DescriptionTalkElement>();
  TypeRegistry::Register<UI_Description>();
}

}  // namespace game
