/*
 * Links a pooled object to its pool: Despawn hands the transform back to the pool, or destroys the
 * object when there is none.
 */
#include "game/foundation/BasePoolElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/foundation/MiniPool.h"

namespace game {

void BasePoolElement::Init(MiniPool* pool) {
  _miniPool = pool;
  _isInit = true;
}

void BasePoolElement::Despawn() {
  if (MiniPool* pool = _miniPool.Get()) {
    pool->DeSpawn(transform());
    return;
  }
  if (engine::World* w = world()) w->Destroy(gameObject());
}

}  // namespace game
