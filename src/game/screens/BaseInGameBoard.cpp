/*
 * Switches a HUD board's object and its isShowing flag together, so overrides must call these
 * bases to keep both in step.
 */
#include "game/screens/BaseInGameBoard.h"

#include "engine/core/GameObject.h"
#include "game/screens/UI_InGame.h"

namespace game {

void BaseInGameBoard::StartLayer(UI_InGame* manager) { baseBoardManager = manager; }

void BaseInGameBoard::ShowLayer() {
  gameObject()->SetActive(true);
  isShowing = true;
}

void BaseInGameBoard::Close() {
  gameObject()->SetActive(false);
  isShowing = false;
}

}  // namespace game
