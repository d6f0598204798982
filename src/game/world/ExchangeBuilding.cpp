/*
 * Adds the trader's own behaviour after the base building's step in each override: the tutorial
 * object, the trader board and one analytics event.
 */
#include "game/world/ExchangeBuilding.h"

#include "game/characters/Player.h"
#include "game/services/AnalyticHelper.h"
#include "game/world/BuildingBoards.h"

namespace game {

void ExchangeBuilding::LoadCostAndStored() {
  BaseBuilding::LoadCostAndStored();
  // Runs on each load, so the object also goes inactive when level is above 0.
  if (engine::GameObject* tut = objTut.Get()) tut->SetActive(level == 0);
}

void ExchangeBuilding::OnCharacterEnterBuilding(engine::GameObject* player) {
  BaseBuilding::OnCharacterEnterBuilding(player);
  if (player && player->GetComponent<Player>()) BuildingBoards::OpenTrader(typeFrom, typeTo);
}

void ExchangeBuilding::OnUnlockDone() {
  BaseBuilding::OnUnlockDone();
  if (id == kBrickTraderId) AnalyticHelper::LogEvent("upgrade_brickexchange_lv1");
}

}  // namespace game
