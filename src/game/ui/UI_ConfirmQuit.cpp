/*
 * Wires the quit dialogue's buttons: all of them close it, and one also ends the program.
 */
#include "game/ui/UI_ConfirmQuit.h"

#include "engine/core/Application.h"
#include "engine/core/World.h"

namespace game {

void UI_ConfirmQuit::StartLayer() {
  AbsUICanvas::StartLayer();
  if (engine::Button* b = btnClose.Get()) b->onClick.Add([this] { Close(); });
  if (engine::Button* b = btnContinue.Get()) b->onClick.Add([this] { Close(); });
  if (engine::Button* b = btnQuit.Get()) b->onClick.Add([this] { OnClickQuit(); });
}

void UI_ConfirmQuit::OnClickQuit() {
  Close();
  // Quit needs the layer's world; without one the dialogue only closes.
  if (engine::World* w = world()) engine::Application::Quit(*w);
}

}  // namespace game
