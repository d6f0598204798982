#pragma once

#include "game/characters/MeleeWeapon.h"
#include "game/characters/TintedModel.h"

namespace game {

struct MappingMeshItemDropWithId;

// The resource a zombie carries and hits with, in its currency's model and colour.
class WCurrency : public MeleeWeapon {
 public:
  ENGINE_COMPONENT(WCurrency, MeleeWeapon)

  void Initialization() override;
  void SetDataCurrency(const MappingMeshItemDropWithId& data);

  const TintedModel& model() const { return _model; }

 private:
  TintedModel _model;
};

}  // namespace game
