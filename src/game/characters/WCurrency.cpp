/*
 * Gives the carried resource its currency's look, searching for the model again if SetDataCurrency
 * runs before it was found.
 */
#include "game/characters/WCurrency.h"

#include "game/characters/ItemDropMeshData.h"

namespace game {

void WCurrency::Initialization() {
  MeleeWeapon::Initialization();
  _model.Find(gameObject());
}

void WCurrency::SetDataCurrency(const MappingMeshItemDropWithId& data) {
  if (!_model.found()) _model.Find(gameObject());
  _model.Apply(&data);
}

}  // namespace game
