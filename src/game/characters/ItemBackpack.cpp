/*
 * Gives a backpack block its currency's look and moves it through the air. SetAvatar sets the
 * model and stores baseColor, the colour that WarningColor blends from and RestColor returns to.
 * _MoveToTarget is a static coroutine that holds the block only by reference.
 */
#include "game/characters/ItemBackpack.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/DropSimulator.h"
#include "game/characters/ItemDropMeshData.h"
#include "game/characters/MoveTowards.h"

namespace game {

void ItemBackpack::Init(MiniPool* pool) {
  BasePoolElement::Init(pool);
  _model.Find(gameObject());
}

void ItemBackpack::SetAvatar(int currency) {
  id = currency;
  if (!_model.found()) _model.Find(gameObject());
  // Without a record the block keeps its previous mesh and baseColor.
  if (const MappingMeshItemDropWithId* look = ItemDropMeshData::Lookup(currency)) {
    if (look->mesh) _model.SetModel(look->mesh);
    baseColor = look->baseColor;
  }
  RestColor();
}

void ItemBackpack::WarningColor(float value) {
  SetColor(engine::Color::Lerp(baseColor, engine::Color::Red(), std::clamp(value, 0.0f, 1.0f)));
}

void ItemBackpack::RandomDrop(float posY) {
  if (auto* simulator = gameObject()->GetComponent<DropSimulator>()) simulator->RandomDrop(posY);
}

engine::Task ItemBackpack::_MoveToTarget(engine::Ref<ItemBackpack> block, glm::vec3 targetPos,
                                         std::function<void()> onDone) {
  if (ItemBackpack* b = block.Get()) b->RestColor();
  while (true) {
    ItemBackpack* b = block.Get();
    if (!b) co_return;
    engine::Transform* t = b->transform();
    if (glm::distance(t->position(), targetPos) <= kArriveDistance) {
      if (onDone) onDone();
      co_return;
    }
    co_await engine::NextFrame();
    // The block may be destroyed during the wait, so the reference is resolved again before use.
    b = block.Get();
    if (!b) co_return;
    t = b->transform();
    // A 0.02 s frame moves the block up to 0.2 units.
    t->SetPosition(MoveTowards(t->position(), targetPos, kFlySpeed * engine::Time::deltaTime()));
  }
}

}  // namespace game
