/*
 * Keeps the list of a world's enabled animators and steps them from a callback registered for the
 * constructor's world and removed in the destructor. Animators may come and go while the list is
 * being walked, so removal then only empties a slot, and the list is compacted after the loop.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"

namespace engine {

AnimationSystem::AnimationSystem(World& world) : _world(&world) {
  _systemId = world.AddSystem(FramePhase::AfterUpdate, [this] {
    Evaluate(_world->time().deltaTime, _world->time().unscaledDeltaTime);
  });
}

AnimationSystem::~AnimationSystem() { _world->RemoveSystem(_systemId); }

void AnimationSystem::Add(Animator* animator) {
  // An emptied or dead reference does not count as present, even if its old address matches.
  for (const Ref<Animator>& a : _animators)
    if (a.Raw() == animator && a) return;
  _animators.emplace_back(animator);
}

void AnimationSystem::Remove(Animator* animator) {
  for (size_t i = 0; i < _animators.size(); ++i) {
    if (_animators[i].Raw() != animator) continue;
    // Erasing now would shift the later entries and make the loop in Evaluate skip one.
    if (_evaluating) {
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
  // The count is fixed up front and entries are reached by index, since Add may grow the vector
  // and move its storage.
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
