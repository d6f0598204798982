#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "game/foundation/CurrencyType.h"
#include "game/world/BaseBuilding.h"

namespace game {

// A trader: built, it opens the trader board that exchanges typeFrom for typeTo.
class ExchangeBuilding : public BaseBuilding {
 public:
  ENGINE_COMPONENT(ExchangeBuilding, BaseBuilding)
  static void Reflect(engine::TypeBuilder<ExchangeBuilding>& t) {
    t.Field("typeFrom", &ExchangeBuilding::typeFrom)
        .Field("typeTo", &ExchangeBuilding::typeTo)
        .Field("objTut", &ExchangeBuilding::objTut);
  }

  // The trader whose first build is reported.
  static constexpr int kBrickTraderId = 2;

  CURRENCY_TYPE typeFrom = CURRENCY_TYPE::BRICK;
  CURRENCY_TYPE typeTo = CURRENCY_TYPE::COIN;
  // Shown only while not built.
  engine::Ref<engine::GameObject> objTut;

  void OnCharacterEnterBuilding(engine::GameObject* player) override;
  void LoadCostAndStored() override;
  void OnUnlockDone() override;
};

}  // namespace game
