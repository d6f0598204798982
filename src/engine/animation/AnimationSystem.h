#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Animator;
class World;

// Evaluates a world's animators once per frame, in FramePhase::AfterUpdate (after every Update,
// before tasks resume), in the order they were enabled. One per world, made by the first animator
// enabled in it and owned by the world: nothing to create or keep by hand.
// world.EnsureService<AnimationSystem>() makes it on first use; world.Service<AnimationSystem>()
// finds it.
class AnimationSystem {
 public:
  ~AnimationSystem();
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  // Animators add themselves when enabled and remove themselves when disabled.
  void Add(Animator* animator);
  void Remove(Animator* animator);
  size_t AnimatorCount() const;

  // Evaluates every enabled animator: Normal ones with deltaTime, UnscaledTime ones with
  // unscaledDeltaTime. Animators enabled meanwhile wait for the next call.
  void Evaluate(double deltaTime, double unscaledDeltaTime);

 private:
  friend class World;  // World::EnsureService makes it
  explicit AnimationSystem(World& world);

  World* _world;
  int _systemId = 0;
  std::vector<Ref<Animator>> _animators;
  bool _evaluating = false;
  bool _needsCompact = false;
};

}  // namespace engine
