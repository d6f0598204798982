#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "game/world/BuildingBoards.h"

namespace game {

class UI_InGame;

// A board of the in-game HUD: a child panel of the HUD (not a layer) that buildings and other
// features open by its UI_InGame::BoardIndex. No transition, no band, no back key: showing
// activates the board's object, closing deactivates it.
//
// Making a board: derive, override StartLayer to wire its buttons (call the base first), ShowLayer
// to fill it (base first) and Close to undo what ShowLayer set up (base first), and put the panel
// at its index of the HUD's allInGameBoards.
class BaseInGameBoard : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(BaseInGameBoard, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<BaseInGameBoard>& t) {
    t.Field("canCloseByCloseAll", &BaseInGameBoard::canCloseByCloseAll);
  }

  // The HUD that owns the board (set by StartLayer).
  engine::Ref<UI_InGame> baseBoardManager;
  bool isShowing = false;
  // Authored: whether UI_InGame::CloseAllBoard closes it.
  bool canCloseByCloseAll = true;

  // Once, by the HUD's StartLayer, in list order.
  virtual void StartLayer(UI_InGame* manager);
  // Activates the board's object and sets isShowing.
  virtual void ShowLayer();
  // Deactivates the board's object and clears isShowing.
  virtual void Close();
  // Right after a building opened the board: what it was opened with (the shelter id, the
  // trader's currencies). Boards that need nothing of it ignore it.
  virtual void OnOpenedByBuilding(const BuildingBoardRequest& request) { (void)request; }
};

}  // namespace game
