#pragma once

namespace game {

// Registers the layer framework's types with the engine's type registry: the names of
// UICanvasKey, PopupDisplayType and AbsUICanvas::AnimType / Position / AnimKey, the data asset
// DataUICanvas and the components AbsUICanvas, UIChildCanvas, UICanvasController, UICanvasPopup,
// UI_ConfirmQuit, UI_NotEnoughCurrencyPopUp, UICanvasLoading, BaseUserDataAssetUIShow and
// UI_ContentSizeFitterUpdate. Registers the engine's UI types first (the templates use them).
// Called from game::RegisterGameTypes(); calling it again is harmless.
void RegisterUiFrameworkTypes();

}  // namespace game
