#pragma once

#include <cstdint>
#include <deque>

#include "engine/animation/Animator.h"
#include "engine/camera/VirtualCameraBase.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/tasks/Task.h"

namespace game {

// Switches the camera rig's views ("IsZoom": the home base close up, "IsSkin": the skin shop) and
// shows a target for two seconds (ZoomToMe) with the player's input and every attack paused.
//
// Zooms asked for while one runs are queued and shown one after another; the follow target that
// comes back at the end is the one from before the first zoom, and input returns only after the
// last.
class CameraZoomOver : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(CameraZoomOver, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<CameraZoomOver>& t) {
    t.Field("animator", &CameraZoomOver::animator)
        .Field("mainVirtualCamera", &CameraZoomOver::mainVirtualCamera);
  }

  enum class TriggerIndex : std::int32_t { MAIN_BUILDING = 0, SHOP_BUILDING = 1 };

  static constexpr const char* kIsZoom = "IsZoom";
  static constexpr const char* kIsSkin = "IsSkin";
  static constexpr double kZoomSeconds = 2.0;

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::VirtualCameraBase> mainVirtualCamera;

  void OnStartTrigger(TriggerIndex index);
  void OnEndTrigger();
  bool IsMainVCamAtTop() const;
  void ZoomToMe(engine::Transform* toZoom);
  bool isZooming() const { return _running; }

  void OnDisable() override;

 private:
  engine::Task ZoomTask();
  std::deque<engine::Ref<engine::Transform>> _queue;
  engine::Ref<engine::Transform> _followBefore;
  bool _running = false;
};

}  // namespace game
