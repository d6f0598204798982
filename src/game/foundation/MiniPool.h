#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflection.h"

namespace game {

// Copies of one template object, handed out and taken back instead of being created and destroyed.
// A copy is free exactly when its object is inactive; free copies are parked under `container`
// at local height 3000. The pool grows by one copy whenever every copy is in use, never shrinks,
// and never destroys a copy (they go with the scene).
class MiniPool : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(MiniPool, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<MiniPool>& t) {
    t.Field("id", &MiniPool::id)
        .Field("originTemplate", &MiniPool::originTemplate)
        .Field("container", &MiniPool::container)
        .Field("cloneList", &MiniPool::cloneList);
  }

  // Where free copies are parked, under the container.
  static constexpr glm::vec3 kParkedPosition{0.0f, 3000.0f, 0.0f};

  int id = 0;
  engine::Ref<engine::Transform> originTemplate;
  engine::Ref<engine::Transform> container;
  // Every copy, active or not, in creation order (copies placed in the scene come first).
  std::vector<engine::Ref<engine::Transform>> cloneList;

  // Initialises the pool elements among the copies placed in the scene.
  void Awake() override;

  // The first free copy (a new one when none is free) under `parent` (the container when null) at
  // the local position `position`, with the template's scale, activated. nullptr (logged) when a
  // copy is needed and the template is missing.
  engine::Transform* Spawn(const glm::vec3& position, engine::Transform* parent = nullptr);
  // Takes a copy back: under the container, deactivated, at the parked position. Works for any
  // transform; membership is not checked.
  void DeSpawn(engine::Transform* clone);
  bool Contains(const engine::Transform* clone) const;
};

}  // namespace game
