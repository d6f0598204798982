#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/navigation/NavMeshAgent.h"

namespace demo {

// Walks the object's navigation agent from waypoint to waypoint, round and round. Only the
// engine demo scene uses it: it shows agents finding their way around obstacles.
class DemoPatrol : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(DemoPatrol, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<DemoPatrol>& t) {
    t.Field("waypoints", &DemoPatrol::waypoints).Field("arriveDistance", &DemoPatrol::arriveDistance);
  }

  std::vector<glm::vec3> waypoints;
  float arriveDistance = 0.6f;

  void Start() override;
  void Update() override;

  int next() const { return _next; }
  int laps() const { return _laps; }

 private:
  void GoToNext();

  engine::Ref<engine::NavMeshAgent> _agent;
  int _next = 0;
  int _laps = 0;
};

}  // namespace demo
