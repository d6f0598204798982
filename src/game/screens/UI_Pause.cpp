/*
 * Wires the continue and quit buttons once in StartLayer, then on each show sets the quit button's
 * visibility before laying out the row again.
 */
#include "game/screens/UI_Pause.h"

#include "engine/core/GameObject.h"
#include "game/screens/ButtonOpenLayer.h"
#include "game/screens/ClickTo.h"

namespace game {

void UI_Pause::StartLayer() {
  AbsUICanvas::StartLayer();
  _continueClick = ClickTo(btnContinues, this, &UI_Pause::OnClickContinue);
  _quitClick = ClickTo(btnQuit, this, &UI_Pause::OnClickQuit);
}

void UI_Pause::ShowLayer() {
  AbsUICanvas::ShowLayer();
  // Sampled at show time, so a flag changed while the screen is up takes effect here at the next
  // show.
  if (engine::Button* b = btnQuit.Get()) b->gameObject()->SetActive(isEnableQuitButton);
  if (UILayoutUpdate* layout = uiLayoutUpdate.Get()) layout->RefreshLayout(0.0f);
}

void UI_Pause::OnClickContinue() { Close(); }

void UI_Pause::OnClickQuit() { CloseThenShowLayer(*this, UICanvasKey::CONFIRM_QUIT); }

void UI_Pause::OnDestroy() {
  _continueClick.Reset();
  _quitClick.Reset();
}

}  // namespace game
