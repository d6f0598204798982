/*
 * Switches one box collider between two stored shapes and forwards its trigger events to whichever
 * callbacks are set. SetUnlock writes a stored shape into the box, while the ParseData methods for
 * lock and unlock read the box back into the fields.
 */
#include "game/world/TriggerArea.h"

#include "engine/navigation/NavObstacle.h"

namespace game {

void TriggerArea::Awake() {
  if (!_collider) _collider = GetComponent<engine::BoxCollider>();
}

engine::BoxCollider* TriggerArea::Box() {
  // Looked up on demand too, so the shape methods work even when Awake has not run.
  if (!_collider) _collider = GetComponent<engine::BoxCollider>();
  return _collider.Get();
}

void TriggerArea::SetUnlock(bool isUnlock) {
  if (engine::BoxCollider* box = Box()) {
    box->center = isUnlock ? centerUnlock : centerLock;
    box->size = isUnlock ? sizeUnlock : sizeLock;
  }
  if (engine::GameObject* text = textShow.Get()) text->SetActive(isUnlock);
}

void TriggerArea::ParseDataLock() {
  if (engine::BoxCollider* box = Box()) {
    centerLock = box->center;
    sizeLock = box->size;
  }
}

void TriggerArea::ParseDataUnlock() {
  if (engine::BoxCollider* box = Box()) {
    centerUnlock = box->center;
    sizeUnlock = box->size;
  }
}

void TriggerArea::ParseDataObstacle() {
  engine::BoxCollider* box = Box();
  auto* obstacle = GetComponent<engine::NavObstacle>();
  // Both components must exist on this object, otherwise the obstacle keeps its shape.
  if (!box || !obstacle) return;
  obstacle->center = box->center;
  obstacle->size = box->size;
}

void TriggerArea::OnTriggerEnter(engine::Collider* other) {
  if (onAreaEnter) onAreaEnter(other);
}

void TriggerArea::OnTriggerExit(engine::Collider* other) {
  if (onAreaExit) onAreaExit(other);
}

}  // namespace game
