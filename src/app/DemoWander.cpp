/*
 * Works out the whole position each frame from the centre, angle and time, so errors never add up
 * to a drift off the circle. The centre is taken once, in Awake; later moves by other code are
 * overwritten.
 */
#include "app/DemoWander.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace app {

void DemoWander::Awake() {
  _centre = transform()->localPosition();
  _angle = startAngle;
  Place();
}

void DemoWander::Update() {
  const float dt = engine::Time::deltaTime();
  _angle += degreesPerSecond * dt;
  _time += dt;
  Place();
}

void DemoWander::Place() {
  const float a = glm::radians(_angle);
  // 6.2831853 makes bobPerSecond full cycles: at 2, one bob lasts half a second.
  const glm::vec3 offset(std::cos(a) * radius, bobHeight * std::sin(_time * bobPerSecond * 6.2831853f),
                         std::sin(a) * radius);
  transform()->SetLocalPosition(_centre + offset);
  // Facing along the circle: the derivative of the offset, signed by the direction of travel.
  const float dir = degreesPerSecond >= 0.0f ? 1.0f : -1.0f;
  const glm::vec3 heading(-std::sin(a) * dir, 0.0f, std::cos(a) * dir);
  // Yaw 0 faces +z: angle 0 gives 0 when speed is positive, 180 when negative.
  const float yaw = glm::degrees(std::atan2(heading.x, heading.z));
  transform()->SetLocalEulerAngles({0.0f, yaw, 0.0f});
}

}  // namespace app
