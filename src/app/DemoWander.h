#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/data/Reflection.h"

namespace app {

// Walks its object round a circle about where it started (local space), facing the way it goes,
// bobbing up and down: the front end's demo characters and boats. Game time only, so a seeded
// fixed-step run always shows the same picture.
class DemoWander final : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(DemoWander, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<DemoWander>& t) {
    t.Field("radius", &DemoWander::radius)
        .Field("degreesPerSecond", &DemoWander::degreesPerSecond)
        .Field("startAngle", &DemoWander::startAngle)
        .Field("bobHeight", &DemoWander::bobHeight)
        .Field("bobPerSecond", &DemoWander::bobPerSecond);
  }

  float radius = 2.0f;
  float degreesPerSecond = 30.0f;  // negative: clockwise seen from above
  float startAngle = 0.0f;         // degrees
  float bobHeight = 0.0f;
  float bobPerSecond = 2.0f;

  void Awake() override;
  void Update() override;

 private:
  void Place();

  glm::vec3 _centre{0.0f};
  float _angle = 0.0f;
  float _time = 0.0f;
};

}  // namespace app
