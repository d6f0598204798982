/*
 * Finds or creates the animation system of a world and runs its animators from a callback in the
 * frame. A file-wide list maps worlds to systems; the constructor and destructor keep it current.
 * Animators may come and go while Evaluate runs, so removal then only empties a slot, and the list
 * is compacted after the loop.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"

namespace engine {

namespace {
std::vector<AnimationSystem*>& Registry() {
  static std::vector<AnimationSystem*> systems;
  return systems;
}
}  // namespace

AnimationSystem::AnimationSystem(World& world) : _world(&world) { Registry().push_back(this); }

AnimationSystem::~AnimationSystem() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

AnimationSystem* AnimationSystem::Find(const World& world) {
  for (AnimationSystem* s : Registry())
    if (s->_world == &world) return s;
  return nullptr;
}

AnimationSystem& AnimationSystem::Of(World& world) {
  if (AnimationSystem* s = Find(world)) return *s;
  // The frame system owns it, so it goes with the world (after the world's objects, and without
  // touching the world on the way out).
  std::shared_ptr<AnimationSystem> system(new AnimationSystem(world));
  // The callback holds the shared pointer, which keeps the system alive as long as the callback
  // exists.
  World* w = &world;
  world.AddSystem(FramePhase::AfterUpdate,
                  [system, w] { system->Evaluate(w->time().deltaTime, w->time().unscaledDeltaTime); });
  return *system;
}

void AnimationSystem::Add(Animator* animator) {
  // The address alone is not enough: an entry whose animator is gone does not count as a
  // duplicate.
  for (const Ref<Animator>& a : _animators)
    if (a.Raw() == animator && a) return;
  _animators.emplace_back(animator);
}

void AnimationSystem::Remove(Animator* animator) {
  for (size_t i = 0; i < _animators.size(); ++i) {
    if (_animators[i].Raw() != animator) continue;
    if (_evaluating) {
      // Erasing here would shift the later animators under the running loop and make it skip one.
      _animators[i].Reset();
      _needsCompact = true;
    } else {
      _animators.erase(_animators.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return;
  }
}

size_t AnimationSystem::AnimatorCount() const {
  size_t n = 0;
  for (const Ref<Animator>& a : _animators) n += a ? 1 : 0;
  return n;
}

void AnimationSystem::Evaluate(double deltaTime, double unscaledDeltaTime) {
  _evaluating = true;
  // The count is fixed up front and slots are reached by index, because an Add during the loop
  // appends and may reallocate the vector.
  const size_t count = _animators.size();
  for (size_t i = 0; i < count; ++i) {
    Animator* a = _animators[i].Get();
    if (!a) {
      _needsCompact = true;
      continue;
    }
    if (!a->isActiveAndEnabled()) continue;
    a->Evaluate(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime);
  }
  _evaluating = false;
  if (_needsCompact) {
    _animators.erase(
        std::remove_if(_animators.begin(), _animators.end(), [](const Ref<Animator>& a) { return !a; }),
        _animators.end());
    _needsCompact = false;
  }
}

}  // namespace engine
