#pragma once

#include <string>

namespace engine {

// Implemented by components that want the events of an Animator's clips ("Attack", "DieDone",
// "SpawnDone", ...). Derive a component from it as a second base:
//   class AnimationEventTrigger : public engine::Behaviour, public engine::AnimationEventReceiver
// Every receiver on the animator's object and on its children (active ones) gets every event,
// in clip-time order, right after the animator was evaluated in FramePhase::AfterUpdate.
// Disabled receiver components still get them, as with messages; deactivated objects do not.
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const std::string& eventName) = 0;
};

}  // namespace engine
