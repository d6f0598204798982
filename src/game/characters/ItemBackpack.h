#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/math/Color.h"
#include "engine/tasks/Task.h"
#include "game/characters/TintedModel.h"
#include "game/foundation/BasePoolElement.h"

namespace game {

// One block on a character's back: the whole quantity of one picked-up drop, shown in its
// currency's model and colour.
class ItemBackpack : public BasePoolElement {
 public:
  ENGINE_COMPONENT(ItemBackpack, BasePoolElement)
  static void Reflect(engine::TypeBuilder<ItemBackpack>& t) {
    t.Field("Quantity", &ItemBackpack::Quantity).Field("id", &ItemBackpack::id);
  }

  // Flight speed toward a target, units a second; arrival within kArriveDistance.
  static constexpr float kFlySpeed = 10.0f;
  static constexpr float kArriveDistance = 0.1f;

  int Quantity = 0;
  int id = 0;
  engine::Color baseColor = engine::Color::White();

  void Init(MiniPool* pool) override;
  // Takes the currency's model and colour from the region's table.
  void SetAvatar(int currency);
  void SetColor(const engine::Color& color) { _model.SetColor(color); }
  // Lerp(baseColor, red, value) with value clamped to 0..1.
  void WarningColor(float value);
  void RestColor() { SetColor(baseColor); }
  // Throws the block onto the ground (with a DropSimulator) at height posY.
  void RandomDrop(float posY);

  // The flight of `block` to the fixed point `targetPos`; `onDone` runs on arrival. The caller
  // starts it (bound or not); it ends quietly if the block is destroyed on the way.
  static engine::Task _MoveToTarget(engine::Ref<ItemBackpack> block, glm::vec3 targetPos,
                                    std::function<void()> onDone);

  const TintedModel& model() const { return _model; }

 private:
  TintedModel _model;
};

}  // namespace game
