/*
 * Turns pointer events, and a held key or gamepad stick, into one joystick vector that listeners
 * receive through JoystickValue. OnPointerDown claims a pointer and fixes the neutral point,
 * OnDrag only stores the new value, and FixedUpdate raises it, so steering follows the physics
 * rate and not the rate of pointer events. Init has to come before the first press, because the
 * handlers reuse the camera, render mode and knob depth it stores.
 */
#include "game/characters/CharacterMovementController.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputState.h"

namespace game {

namespace {
constexpr int kCameraRenderMode = static_cast<int>(engine::RenderMode::ScreenSpaceCamera);
}  // namespace

void CharacterMovementController::Init(engine::Camera* camera, engine::RenderMode mode) {
  SetOpacity(_initialOpacity);
  interactiveCamera = camera;
  renderMode = static_cast<int>(mode);
  if (engine::Transform* knob = _knobTransform.Get()) _initialZPosition = knob->position().z;
}

void CharacterMovementController::SetOpacity(float value) {
  if (engine::CanvasGroup* group = _canvasGroup.Get()) group->alpha = value;
}

float CharacterMovementController::EvaluateInputValue(float v) const {
  // Dividing by MaxRange maps the offset to 0..1 and the sign goes back on below: with a range of
  // 1.5, -0.75 gives -0.5. A range of zero or less gives 0 instead of a division by zero.
  const float t = MaxRange > 0.0f ? std::clamp(std::fabs(v) / MaxRange, 0.0f, 1.0f) : 0.0f;
  return v < 0.0f ? -t : (v > 0.0f ? t : 0.0f);
}

glm::vec3 CharacterMovementController::PointerToWorld(const glm::vec2& screen) const {
  if (renderMode == kCameraRenderMode)
    if (const engine::Camera* c = interactiveCamera.Get()) {
      // A screen point has no depth of its own, so the camera's distance to the knob supplies it,
      // or 1 when there is no knob.
      const float depth =
          _knobTransform ? glm::distance(c->transform()->position(), _knobTransform->position()) : 1.0f;
      return c->ScreenToWorldPoint(glm::vec3(screen, depth));
    }
  return glm::vec3(screen, 0.0f);
}

void CharacterMovementController::OnPointerDown(engine::PointerEventData& eventData) {
  // A second finger is ignored while the first is down; otherwise it would move the base and take
  // over the steering.
  if (!isInteractive || isPointingDown) return;
  isPointingDown = true;
  _steeringPointer = eventData.pointerId;
  SetOpacity(PressedOpacity);
  const glm::vec3 p = PointerToWorld(eventData.position);
  _newJoystickPosition = glm::vec3(p.x, p.y, _initialZPosition);
  if (engine::Transform* base = joystickTransform.Get()) base->SetPosition(_newJoystickPosition);
  if (engine::Transform* knob = _knobTransform.Get()) knob->SetPosition(_newJoystickPosition);
  _neutralPosition = glm::vec2(_newJoystickPosition);
  OnPointerDownEvent.Invoke();
}

void CharacterMovementController::OnDrag(engine::PointerEventData& eventData) {
  if (!isInteractive || !Steers(eventData)) return;
  const glm::vec3 p = PointerToWorld(eventData.position);
  _newTargetPosition = glm::vec2(p) - _neutralPosition;
  const float length = glm::length(_newTargetPosition);
  // Scaling the whole vector keeps its direction: with a range of 1.5, (3, 4) has length 5 and
  // becomes (0.9, 1.2).
  if (length > MaxRange && length > 0.0f) _newTargetPosition *= MaxRange / length;
  // Axes are dropped after the scaling, so the sideways part of a drag still uses up range: that
  // (0.9, 1.2) without the vertical axis gives x = 0.9 / 1.5 = 0.6.
  if (!HorizontalAxisEnabled) _newTargetPosition.x = 0.0f;
  if (!VerticalAxisEnabled) _newTargetPosition.y = 0.0f;
  _joystickValue =
      glm::vec2(EvaluateInputValue(_newTargetPosition.x), EvaluateInputValue(_newTargetPosition.y));
  const glm::vec2 knobAt = _neutralPosition + _newTargetPosition;
  if (engine::Transform* knob = _knobTransform.Get()) knob->SetPosition(glm::vec3(knobAt, _initialZPosition));
}

void CharacterMovementController::OnEndDrag(engine::PointerEventData& eventData) {
  // The pointer id counts only while a press is held, so the knob is also reset when OnPointerUp
  // arrives before the end of the drag.
  if (!isInteractive || (isPointingDown && eventData.pointerId != _steeringPointer)) return;
  SetOpacity(_initialOpacity);
  if (engine::Transform* knob = _knobTransform.Get())
    knob->SetPosition(glm::vec3(_neutralPosition, _initialZPosition));
  _joystickValue = glm::vec2(0.0f);
  JoystickValue.Invoke(_joystickValue);
}

void CharacterMovementController::OnPointerUp(engine::PointerEventData& eventData) {
  // isInteractive is not tested here, so a press begun before the joystick was turned off can
  // still be released.
  if (isPointingDown && eventData.pointerId != _steeringPointer) return;
  isPointingDown = false;
  _steeringPointer = -1;
  OnPointerUpEvent.Invoke();
}

void CharacterMovementController::FixedUpdate() {
  if (!isInteractive) {
    _deviceHeld = false;
    return;
  }
  // A finger takes precedence: the device is not read at all while one is down.
  if (isPointingDown) {
    JoystickValue.Invoke(_joystickValue);
    return;
  }
  // Keys and the gamepad stick walk the same way a drag does.
  const engine::JoystickInput device = engine::InputState::Current().joystick();
  if (device.isActive()) {
    _deviceHeld = true;
    float x = HorizontalAxisEnabled ? device.x : 0.0f;
    float y = VerticalAxisEnabled ? device.y : 0.0f;
    _joystickValue = glm::vec2(x, y);
    JoystickValue.Invoke(_joystickValue);
  } else if (_deviceHeld) {
    // Clearing the flag makes the closing (0, 0) go out once and not on every idle step.
    _deviceHeld = false;
    _joystickValue = glm::vec2(0.0f);
    JoystickValue.Invoke(_joystickValue);
  }
}

}  // namespace game
