/*
 * Keeps the shared list of enabled virtual cameras, picks the winner for a world and limits each
 * camera to one computation per frame. OnEnable and OnDisable maintain the list, while
 * UpdateCameraState works out whether motion is continuous before handing over to the derived
 * class's ComputeState. Targets a camera lacks are looked up through its chain of manager cameras.
 */
#include "engine/camera/VirtualCameraBase.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {

uint64_t gNextSerial = 1;

// One list serves every world, which is why HighestPriority filters by world.
std::vector<Ref<VirtualCameraBase>>& Enabled() {
  static std::vector<Ref<VirtualCameraBase>> cameras;
  return cameras;
}

}  // namespace

Transform* VirtualCameraBase::Follow() const {
  if (Transform* t = _follow.Get()) return t;
  VirtualCameraBase* parent = ParentCamera();
  return parent ? parent->Follow() : nullptr;
}

Transform* VirtualCameraBase::LookAt() const {
  if (Transform* t = _lookAt.Get()) return t;
  VirtualCameraBase* parent = ParentCamera();
  return parent ? parent->LookAt() : nullptr;
}

// The search starts at the parent object, so a camera never finds itself. Inactive managers count
// too, so their children still do not compete.
VirtualCameraBase* VirtualCameraBase::ParentCamera() const {
  Transform* parent = transform() ? transform()->parent() : nullptr;
  return parent ? parent->gameObject()->GetComponentInParent<VirtualCameraBase>(true) : nullptr;
}

void VirtualCameraBase::UpdateCameraState(float deltaTime) {
  World* w = world();
  int64_t frame = w ? w->time().frameCount : 0;
  if (frame == _lastFrame && _lastFrame >= 0) return;
  // If the last update was in frame 7, frame 8 is continuous, but frame 10 starts fresh.
  bool continuous = _lastFrame >= 0 && _lastFrame == frame - 1;
  _lastFrame = frame;
  ComputeState(deltaTime, continuous);
}

void VirtualCameraBase::MoveToTopOfPrioritySubqueue() { _serial = gNextSerial++; }

void VirtualCameraBase::OnEnable() {
  MoveToTopOfPrioritySubqueue();
  auto& list = Enabled();
  list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<VirtualCameraBase>& c) { return !c; }),
             list.end());
  list.emplace_back(this);
}

void VirtualCameraBase::OnDisable() {
  auto& list = Enabled();
  list.erase(std::remove_if(list.begin(), list.end(),
                            [this](const Ref<VirtualCameraBase>& c) { return !c || c.Raw() == this; }),
             list.end());
}

VirtualCameraBase* VirtualCameraBase::HighestPriority(const World* world) {
  VirtualCameraBase* best = nullptr;
  for (const Ref<VirtualCameraBase>& ref : Enabled()) {
    VirtualCameraBase* c = ref.Get();
    if (!c || c->world() != world || !c->isActiveAndEnabled() || c->ParentCamera()) continue;
    // Of two cameras with priority 10 and serials 3 and 5, the one with 5 wins.
    if (!best || c->priority > best->priority ||
        (c->priority == best->priority && c->_serial > best->_serial))
      best = c;
  }
  return best;
}

}  // namespace engine
