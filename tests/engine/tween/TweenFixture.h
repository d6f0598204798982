#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace tweentest {

constexpr double kFrame = 1.0 / 60.0;

// A world with one object to animate, stepped at a fixed 1/60 s.
struct TweenWorld {
  engine::World world;
  engine::GameObject* go = world.CreateGameObject("Tweened");
  engine::Transform* t = go->transform();
  std::vector<std::string> journal;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  // A callback that writes "<what>@<frame>" into the journal.
  engine::TweenCallback Note(std::string what) {
    return [this, what] { journal.push_back(what + "@" + std::to_string(world.time().frameCount)); };
  }
  engine::TweenManager& tweens() { return world.tweens(); }
};

}  // namespace tweentest
