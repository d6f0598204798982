#pragma once

#include <glm/glm.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiTypes.h"

namespace game {

// The on-screen joystick of the HUD. A press puts the base under the finger; dragging moves the
// knob at most MaxRange away and gives a value in -1..1 per axis, raised on JoystickValue every
// physics step while the finger is down; the end of the drag raises (0, 0) and the player stops.
//
// Keys (WASD, arrows) and a gamepad stick, read from the engine's InputState, drive the same
// JoystickValue while no finger is down: their value is raised every physics step while held, and
// (0, 0) once when they are let go.
class CharacterMovementController : public engine::Behaviour,
                                    public engine::IPointerDownHandler,
                                    public engine::IDragHandler,
                                    public engine::IEndDragHandler,
                                    public engine::IPointerUpHandler {
 public:
  ENGINE_COMPONENT(CharacterMovementController, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<CharacterMovementController>& t) {
    t.Field("HorizontalAxisEnabled", &CharacterMovementController::HorizontalAxisEnabled)
        .Field("VerticalAxisEnabled", &CharacterMovementController::VerticalAxisEnabled)
        .Field("PressedOpacity", &CharacterMovementController::PressedOpacity)
        .Field("_initialOpacity", &CharacterMovementController::_initialOpacity)
        .Field("_knobTransform", &CharacterMovementController::_knobTransform)
        .Field("joystickTransform", &CharacterMovementController::joystickTransform)
        .Field("_canvasGroup", &CharacterMovementController::_canvasGroup)
        .Field("MaxRange", &CharacterMovementController::MaxRange)
        .Field("isInteractive", &CharacterMovementController::isInteractive);
  }

  bool HorizontalAxisEnabled = true;
  bool VerticalAxisEnabled = true;
  float PressedOpacity = 0.5f;
  float _initialOpacity = 1.0f;
  engine::Ref<engine::Transform> _knobTransform;
  engine::Ref<engine::Transform> joystickTransform;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  glm::vec2 _newTargetPosition{0.0f};
  glm::vec2 _neutralPosition{0.0f};
  glm::vec3 _newJoystickPosition{0.0f};
  float _initialZPosition = 0.0f;
  glm::vec2 _joystickValue{0.0f};
  // How far the knob moves from the base, in world units of the canvas (screen pixels on an
  // overlay canvas).
  float MaxRange = 1.5f;
  engine::MulticastDelegate<glm::vec2> JoystickValue;
  engine::MulticastDelegate<> OnPointerUpEvent;
  engine::MulticastDelegate<> OnPointerDownEvent;
  bool isInteractive = true;
  bool isPointingDown = false;
  engine::Ref<engine::Camera> interactiveCamera;
  int renderMode = 0;

  void Init(engine::Camera* camera, engine::RenderMode mode);
  // Whether the player is steering right now: a finger on the joystick, or a key or the stick held.
  bool IsHeld() const { return isPointingDown || _deviceHeld; }
  float EvaluateInputValue(float v) const;

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void FixedUpdate() override;

 private:
  glm::vec3 PointerToWorld(const glm::vec2& screen) const;
  void SetOpacity(float value);
  bool _deviceHeld = false;
};

}  // namespace game
