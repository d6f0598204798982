#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/tasks/Task.h"

namespace game {

// The coin chest the big boss leaves: thrown out, then after 2.5 s its glow rises for 2.5 s, the
// coins go to the wallet (no pick-up needed), and it shrinks away in 1 s.
class Treasure : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(Treasure, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<Treasure>& t) {
    t.Field("amountCoin", &Treasure::amountCoin).Field("fx", &Treasure::fx);
  }

  static constexpr float kWaitSeconds = 2.5f;
  static constexpr float kFxRise = 10.0f;
  static constexpr float kShrinkSeconds = 1.0f;

  int amountCoin = 50;
  engine::Ref<engine::Transform> fx;

  void OnShow();
  void SetAmountCoinGift(int amount) { amountCoin = amount; }

 private:
  engine::Task PayOut();
};

}  // namespace game
