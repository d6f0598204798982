/*
 * Gives the animation tests a behaviour that stores each received event next to the world's frame
 * number, a loader for the controller they share, and a stepper that runs a world in frames of
 * 1/60 s, so that a test can step and then ask in which frames, or in what order, the events came.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace enginetest {

// Records every animation event with the frame it came in.
class EventLog : public engine::Behaviour, public engine::AnimationEventReceiver {
 public:
  std::vector<std::pair<int64_t, std::string>> events;
  std::function<void(const std::string&)> onEvent;

  void OnAnimationEvent(const std::string& name) override {
    events.emplace_back(world()->time().frameCount, name);
    // Runs after the event is stored, so a callback that throws still leaves its event in the log.
    if (onEvent) onEvent(name);
  }
  std::vector<int64_t> FramesOf(const std::string& name) const {
    std::vector<int64_t> frames;
    for (const auto& [frame, n] : events)
      if (n == name) frames.push_back(frame);
    return frames;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e.second);
    return names;
  }
};

inline std::shared_ptr<engine::AnimatorController> LoadTestController() {
  return engine::AnimatorController::LoadFile(std::string(SALVAGE_DATA_DIR) + "/animators/Test.json");
}

inline void StepFrames(engine::World& world, int frames) {
  for (int i = 0; i < frames; ++i) world.Step(1.0 / 60.0);
}

}  // namespace enginetest
