#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/physics/BoxCollider.h"

namespace game {

// The walk-in zone of a building: a box trigger with one shape while the building is a
// construction site (lock) and another once it is built (unlock). Every collider entering or
// leaving the box is passed to the matching callback.
class TriggerArea : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(TriggerArea, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<TriggerArea>& t) {
    t.Field("_collider", &TriggerArea::_collider)
        .Field("centerUnlock", &TriggerArea::centerUnlock)
        .Field("sizeUnlock", &TriggerArea::sizeUnlock)
        .Field("centerLock", &TriggerArea::centerLock)
        .Field("sizeLock", &TriggerArea::sizeLock)
        .Field("textShow", &TriggerArea::textShow);
  }

  std::function<void(engine::Collider*)> onAreaEnter;
  std::function<void(engine::Collider*)> onAreaExit;
  // The box on this object when not set.
  engine::Ref<engine::BoxCollider> _collider;
  glm::vec3 centerUnlock{0.0f};
  glm::vec3 sizeUnlock{1.0f};
  glm::vec3 centerLock{0.0f};
  glm::vec3 sizeLock{1.0f};
  // Shown only while the building is built (optional).
  engine::Ref<engine::GameObject> textShow;

  void SetUnlock(bool isUnlock);
  // Authoring aids: copy the box's current centre and size into the lock or unlock shape, or onto
  // the navigation obstacle of this object.
  void ParseDataLock();
  void ParseDataUnlock();
  void ParseDataObstacle();

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  engine::BoxCollider* Box();
};

}  // namespace game
