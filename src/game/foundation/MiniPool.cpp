/*
 * Hands out copies of a template and takes them back by deactivating them, so an object's active
 * flag alone says whether it is free. Spawn reuses the first inactive entry or instantiates and
 * appends one, and DeSpawn parks a copy for a later Spawn. A copy destroyed elsewhere keeps its
 * list entry, and the walks skip it because its reference no longer resolves.
 */
#include "game/foundation/MiniPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "game/foundation/BasePoolElement.h"

namespace game {

namespace {

void InitElement(engine::GameObject* object, MiniPool* pool) {
  // The isInit test keeps Init from running again on an element that is already set up.
  if (auto* element = object->GetComponent<BasePoolElement>(); element && !element->isInit())
    element->Init(pool);
}

}  // namespace

void MiniPool::Awake() {
  for (const auto& clone : cloneList)
    if (engine::Transform* t = clone.Get()) InitElement(t->gameObject(), this);
}

engine::Transform* MiniPool::Spawn(const glm::vec3& position, engine::Transform* parent) {
  engine::Transform* copy = nullptr;
  for (const auto& clone : cloneList) {
    engine::Transform* t = clone.Get();
    if (t && !t->gameObject()->activeSelf()) {
      copy = t;
      break;
    }
  }
  if (!copy) {
    engine::Transform* origin = originTemplate.Get();
    if (!origin) {
      engine::Log::Error("Pool has no template to copy: pool " + std::to_string(id) + " on " +
                         (gameObject() ? gameObject()->name() : std::string("?")));
      return nullptr;
    }
    engine::GameObject* made = engine::Instantiate(origin->gameObject(), container.Get());
    if (!made) return nullptr;
    copy = made->transform();
    InitElement(made, this);
    cloneList.emplace_back(copy);
  }
  // Position and scale are local to the parent, so they are written after it. Activation comes
  // last, so the object goes live already in place.
  copy->SetParent(parent ? parent : container.Get(), true);
  copy->SetLocalPosition(position);
  if (engine::Transform* origin = originTemplate.Get()) copy->SetLocalScale(origin->localScale());
  copy->gameObject()->SetActive(true);
  return copy;
}

void MiniPool::DeSpawn(engine::Transform* clone) {
  if (!clone || clone->IsDestroyed()) {
    engine::Log::Warning("Pool asked to take back a missing object: pool " + std::to_string(id));
    return;
  }
  clone->SetParent(container.Get(), true);
  if (clone->gameObject()->activeSelf()) clone->gameObject()->SetActive(false);
  clone->SetLocalPosition(kParkedPosition);
}

bool MiniPool::Contains(const engine::Transform* clone) const {
  if (!clone) return false;
  // Raw matches the pointer, and Get then requires that the entry still resolves, so a destroyed
  // copy does not count.
  for (const auto& entry : cloneList)
    if (entry.Raw() == clone && entry.Get()) return true;
  return false;
}

}  // namespace game
