#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/navigation/NavPath.h"
#include "engine/navigation/NavigationTypes.h"

namespace engine {

class NavigationWorld;

// Walks its object over the navigation surface of its world's NavigationWorld.
//
// While enabled and active in the hierarchy the agent is registered with the NavigationWorld
// and placed on the surface (the nearest surface point within NavSettings::placementDistance of
// the Transform; otherwise isOnNavMesh() is false and the agent waits until the surface reaches
// it, or a Warp). Each frame, after every Update (FramePhase::AfterUpdate), the NavigationWorld
// computes the queued paths and moves the agents in the order they were enabled:
//   - the velocity turns toward the next corner of the path, changing by at most
//     `acceleration` per second and never faster than `speed`; it brakes so as to come to rest
//     within `stoppingDistance` of the end of the path;
//   - the position moves by the velocity, only over walkable cells (a step that would leave the
//     surface slides along the blocked axis or stops), and takes the surface height;
//   - with `angularSpeed` > 0 the object's yaw turns toward the velocity by at most that many
//     degrees per second (0: the rotation is never touched).
//
// Paths: SetDestination queues a request and pathPending() is true until the next navigation
// step computes it (the same frame when called from Update). A destination off the surface or
// out of reach gives a Partial path to the nearest reachable point. The path is kept until the
// destination changes or the surface is rebuilt (then it is recomputed, and the agent follows
// the old one meanwhile). When the agent has come to rest within stoppingDistance of the end,
// the path is done: hasPath() turns false and remainingDistance() keeps the final distance.
class NavMeshAgent : public Behaviour {
 public:
  ENGINE_COMPONENT(NavMeshAgent, Behaviour)
  static void Reflect(engine::TypeBuilder<NavMeshAgent>& t) {
    t.Field("speed", &NavMeshAgent::speed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("updatePosition", &NavMeshAgent::updatePosition)
        .Field("updateRotation", &NavMeshAgent::updateRotation);
  }

  float speed = 3.5f;             // units per second, the most the agent moves
  float acceleration = 8.0f;      // units per second squared, for speeding up, turning and braking
  float angularSpeed = 120.0f;    // degrees per second; 0 leaves the object's rotation alone
  float stoppingDistance = 0.0f;  // comes to rest this close to the end of the path
  bool updatePosition = true;     // false: the agent moves (nextPosition) but not the Transform
  bool updateRotation = true;     // false: the agent never turns the Transform
  bool isStopped = false;         // true: brakes to a halt and stays, keeping its path

  // Asks for a path to `target` (see above). False, with a warning, when the target is not a
  // finite point or the agent is not on the surface (disabled, inactive, no NavigationWorld, off
  // the surface).
  bool SetDestination(const glm::vec3& target);
  // The last destination set (the point asked for, not the end of a partial path).
  const glm::vec3& destination() const { return _destination; }
  // Drops the path and the pending request; the agent brakes to a halt.
  void ResetPath();
  // Teleports to the surface point nearest `position` (within NavSettings::placementDistance):
  // the velocity is cleared and a path to the destination, if any, is requested again. False,
  // with a warning, and nothing changes when no surface is that near.
  bool Warp(const glm::vec3& position);
  // A path from the agent's position to `target`, computed now; does not change the agent.
  bool CalculatePath(const glm::vec3& target, NavPath& path) const;

  // Distance left along the path on the XZ plane. 0 without a path; infinity while the first
  // path after a SetDestination is pending.
  float remainingDistance() const;
  bool pathPending() const { return _pathPending; }
  bool hasPath() const { return _hasPath; }
  NavPathStatus pathStatus() const { return _path.status; }
  const NavPath& path() const { return _path; }
  // The corner the agent is heading for (its position without a path).
  glm::vec3 steeringTarget() const;
  const glm::vec3& velocity() const { return _velocity; }
  // The velocity the agent steers toward this frame (zero when stopped or without a path).
  const glm::vec3& desiredVelocity() const { return _desiredVelocity; }
  // Where the agent is on the surface; equals the Transform position while updatePosition.
  const glm::vec3& nextPosition() const { return _position; }
  // On the surface now (rebuilds a dirty surface first).
  bool isOnNavMesh() const;
  NavigationWorld* navigationWorld() const { return _nav; }

  NavMeshAgent() = default;
  ~NavMeshAgent() override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationWorld;

  void Place(const glm::vec3& from, bool anyDistance = false);
  void Move(float dt);
  void AdvanceCorners();
  float DistanceAlongPath() const;
  float SpeedLimit(float maxSpeed, float accel, float stopAt, float cellSize) const;
  void WriteTransform();
  void TurnTowardVelocity(float dt);
  void ClearMotion();

  NavigationWorld* _nav = nullptr;
  glm::vec3 _position{0.0f};
  bool _onSurface = false;
  bool _placed = false;  // placed once since registration
  glm::vec3 _lastWritten{0.0f};
  bool _lastWrittenValid = false;
  glm::vec3 _written{0.0f};  // what was last passed to SetPosition

  glm::vec3 _destination{0.0f};
  bool _hasDestination = false;
  bool _pathPending = false;
  bool _queued = false;
  NavPath _path;
  size_t _corner = 1;  // index of the corner heading for
  bool _hasPath = false;
  int _pathVersion = -1;  // surface version the path was computed on
  float _remaining = 0.0f;

  glm::vec3 _velocity{0.0f};
  glm::vec3 _desiredVelocity{0.0f};
  int _blockedFrames = 0;  // frames in a row without headway
};

}  // namespace engine
