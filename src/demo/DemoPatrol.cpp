/*
 * Sends the navigation agent to one waypoint at a time: Start sets the first destination, and
 * Update moves on once the current one is done.
 */
#include "demo/DemoPatrol.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace demo {

void DemoPatrol::Start() {
  _agent = GetComponent<engine::NavMeshAgent>();
  if (!_agent) {
    engine::Log::Warning("Patrol without a navigation agent: " + gameObject()->name());
    return;
  }
  GoToNext();
}

void DemoPatrol::GoToNext() {
  engine::NavMeshAgent* agent = _agent.Get();
  if (waypoints.empty() || !agent) return;
  agent->SetDestination(waypoints[static_cast<size_t>(_next)]);
}

void DemoPatrol::Update() {
  engine::NavMeshAgent* agent = _agent.Get();
  // A path still being computed says nothing about arrival, so no decision is made until it is
  // ready.
  if (!agent || waypoints.empty() || agent->pathPending()) return;
  glm::vec3 target = waypoints[static_cast<size_t>(_next)];
  glm::vec3 here = transform()->position();
  // Distance is measured on the ground plane; height differences do not count.
  glm::vec2 flat(target.x - here.x, target.z - here.z);
  bool arrived = glm::length(flat) <= arriveDistance;
  // An unreachable waypoint ends where the agent comes to rest.
  if (arrived || !agent->hasPath()) {
    // With three waypoints the index runs 0, 1, 2, 0, and the return to 0 counts a lap.
    _next = (_next + 1) % static_cast<int>(waypoints.size());
    if (_next == 0) ++_laps;
    GoToNext();
  }
}

}  // namespace demo
