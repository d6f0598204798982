#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/math/Color.h"
#include "engine/tasks/Task.h"
#include "game/characters/TintedModel.h"
#include "game/foundation/BasePoolElement.h"

namespace game {

class CharacterCollectPack;

// A resource lying on the ground after a hit. It jumps out, becomes collectable 0.8 s later
// (joining listAllLivingItemDrop), and flies into the first backpack that claims it.
class ItemDrop : public BasePoolElement {
 public:
  ENGINE_COMPONENT(ItemDrop, BasePoolElement)
  static void Reflect(engine::TypeBuilder<ItemDrop>& t) {
    t.Field("quantity", &ItemDrop::quantity).Field("idItem", &ItemDrop::idItem);
  }

  // Seconds between showing a drop and the moment a backpack may claim it.
  static constexpr double kLandingDelay = 0.8;
  // Flight speed into a backpack, units a second; arrival within kArriveDistance.
  static constexpr float kFlySpeed = 10.0f;
  static constexpr float kArriveDistance = 0.1f;

  int quantity = 0;
  int idItem = 0;
  bool isEnable = false;

  // Every collectable drop of the game, in the order they became collectable. Entries of
  // destroyed drops read as null.
  inline static std::vector<engine::Ref<ItemDrop>> listAllLivingItemDrop;

  void Init(MiniPool* pool) override;
  void SetValue(int id, int baseQuantity);
  void SetColor(const engine::Color& color) { _model.SetColor(color); }
  // Starts the jump (with a DropSimulator) and the landing delay.
  void OnShow();
  // Claims the drop for `backpack` at once and flies it there.
  void MoveToBackPack(CharacterCollectPack* backpack);

  void AddQuantityBonus(int bonusQuantity) { quantity += bonusQuantity; }
  void SetMultiple(int value) { quantity *= value; }
  int Quantity() const { return quantity; }

  void OnDisable() override;

 private:
  engine::Task LandingDelay();
  engine::Task FlyTo(engine::Ref<CharacterCollectPack> backpack);
  void LeaveList();

  TintedModel _model;
};

}  // namespace game
