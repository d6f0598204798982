#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {
namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float Distance2D(const glm::vec3& a, const glm::vec3& b) {
  const float dx = b.x - a.x, dz = b.z - a.z;
  return std::sqrt(dx * dx + dz * dz);
}

// Negative and NaN settings count as 0; +infinity is allowed (no limit).
float NonNegative(float v) { return v >= 0.0f ? v : 0.0f; }

constexpr float kPi = 3.14159265358979f;
constexpr float kCornerReached = 0.01f;  // this close to a corner, head for the next one
constexpr float kAtRest = 1e-4f;
constexpr int kBlockedFramesBeforeRepath = 3;

std::string AgentName(const NavMeshAgent* a) {
  return a->gameObject() ? a->gameObject()->name() : std::string("?");
}

}  // namespace

NavMeshAgent::~NavMeshAgent() {
  // Normally gone already through OnDisable.
  if (_nav) _nav->Unregister(this);
}

void NavMeshAgent::OnEnable() {
  World* w = world();
  if (!w) return;
  if (NavigationWorld* nav = w->Service<NavigationWorld>()) nav->Register(this);
}

void NavMeshAgent::OnDisable() {
  if (_nav) _nav->Unregister(this);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
  if (!Finite(target)) {
    Log::Warning("NavMeshAgent destination is not a finite point: " + AgentName(this));
    return false;
  }
  if (!_nav) {
    Log::Warning("NavMeshAgent needs to be active and enabled in a world with a NavigationWorld: " +
                 AgentName(this));
    return false;
  }
  _nav->EnsureBuilt();
  if (!_onSurface) {
    Log::Warning("NavMeshAgent is not on the navigation surface: " + AgentName(this));
    return false;
  }
  const bool same = _hasDestination && target == _destination;
  _destination = target;
  _hasDestination = true;
  const bool current = _pathVersion == _nav->surfaceVersion();
  if (same && current && (_hasPath || _pathPending)) return true;

  // A destination that moved within the grid cell at the end of a complete path only moves the
  // end of the path, if the last leg still sees it (agents chasing a slowly moving target).
  const NavGrid& grid = _nav->_grid;
  if (_hasPath && !_pathPending && current && _path.status == NavPathStatus::Complete &&
      grid.IsOnSurface(target)) {
    glm::vec3& end = _path.corners.back();
    if (grid.CellX(target.x) == grid.CellX(end.x) && grid.CellZ(target.z) == grid.CellZ(end.z)) {
      const size_t last = _path.corners.size() - 1;
      const glm::vec3 from = _corner >= last ? _position : _path.corners[last - 1];
      if (grid.LineOfSight({from.x, from.z}, {target.x, target.z})) {
        end = glm::vec3(target.x, grid.HeightAt(target.x, target.z), target.z);
        return true;
      }
    }
  }
  _nav->RequestPath(this);
  return true;
}

void NavMeshAgent::ResetPath() {
  _hasPath = false;
  _pathPending = false;
  _queued = false;
  _hasDestination = false;
  _path.Clear();
  _corner = 1;
  _remaining = 0.0f;
}

void NavMeshAgent::ClearMotion() {
  _velocity = glm::vec3(0.0f);
  _desiredVelocity = glm::vec3(0.0f);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
  if (!Finite(position)) {
    Log::Warning("NavMeshAgent cannot warp to a point that is not finite: " + AgentName(this));
    return false;
  }
  if (!_nav) {
    Log::Warning("NavMeshAgent needs to be active and enabled in a world with a NavigationWorld: " +
                 AgentName(this));
    return false;
  }
  _nav->EnsureBuilt();
  const std::optional<glm::vec3> p = _nav->_grid.Nearest(position, _nav->settings().placementDistance);
  if (!p) {
    Log::Warning("NavMeshAgent cannot warp: no navigation surface near the position: " + AgentName(this));
    return false;
  }
  _position = *p;
  _onSurface = true;
  _placed = true;
  ClearMotion();
  _hasPath = false;
  _path.Clear();
  _corner = 1;
  _remaining = 0.0f;
  if (updatePosition) WriteTransform();
  if (_hasDestination) _nav->RequestPath(this);
  return true;
}

bool NavMeshAgent::CalculatePath(const glm::vec3& target, NavPath& path) const {
  path.Clear();
  if (!_nav) return false;
  _nav->EnsureBuilt();
  if (!_onSurface) return false;
  return _nav->CalculatePath(_position, target, path);
}

float NavMeshAgent::remainingDistance() const {
  if (_hasPath) return DistanceAlongPath();
  if (_pathPending) return std::numeric_limits<float>::infinity();
  return _remaining;
}

glm::vec3 NavMeshAgent::steeringTarget() const { return _hasPath ? _path.corners[_corner] : _position; }

bool NavMeshAgent::isOnNavMesh() const {
  if (!_nav) return false;
  _nav->EnsureBuilt();
  return _onSurface;
}

// ------------------------------------------------------------------ driven by NavigationWorld

void NavMeshAgent::Place(const glm::vec3& from, bool anyDistance) {
  _placed = true;
  const float range =
      anyDistance ? std::numeric_limits<float>::infinity() : _nav->settings().placementDistance;
  const std::optional<glm::vec3> p = _nav->_grid.Nearest(from, range);
  if (!p) {
    // Off the surface: keep the destination, so a rebuild that reaches the agent carries on.
    _onSurface = false;
    _hasPath = false;
    _path.Clear();
    _corner = 1;
    ClearMotion();
    if (updatePosition) {
      _lastWritten = transform()->position();
      _written = _lastWritten;
      _lastWrittenValid = true;
    }
    return;
  }
  _position = *p;
  _onSurface = true;
  if (updatePosition) WriteTransform();
}

void NavMeshAgent::WriteTransform() {
  Transform* t = transform();
  if (_lastWrittenValid && _written == _position && t->position() == _lastWritten) return;
  t->SetPosition(_position);
  _written = _position;
  _lastWritten = t->position();
  _lastWrittenValid = true;
}

float NavMeshAgent::DistanceAlongPath() const {
  if (!_hasPath || _corner >= _path.corners.size()) return 0.0f;
  float d = Distance2D(_position, _path.corners[_corner]);
  for (size_t i = _corner + 1; i < _path.corners.size(); ++i)
    d += Distance2D(_path.corners[i - 1], _path.corners[i]);
  return d;
}

void NavMeshAgent::AdvanceCorners() {
  const NavGrid& grid = _nav->_grid;
  const float nearRadius = grid.cellSize() * 0.5f;
  const size_t n = _path.corners.size();
  while (_corner + 1 < n) {
    const glm::vec3& c = _path.corners[_corner];
    const float d = Distance2D(_position, c);
    if (d <= kCornerReached) {
      ++_corner;
      continue;
    }
    // Near the corner, or past it (beyond the line through it square to the leg that ends there),
    // move on once the next corner is in sight.
    bool ready = d <= nearRadius;
    if (!ready) {
      const glm::vec3& prev = _path.corners[_corner - 1];
      ready = (_position.x - c.x) * (c.x - prev.x) + (_position.z - c.z) * (c.z - prev.z) > 0.0f;
    }
    const glm::vec3& next = _path.corners[_corner + 1];
    if (ready && grid.LineOfSight({_position.x, _position.z}, {next.x, next.z})) {
      ++_corner;
      continue;
    }
    break;
  }
}

float NavMeshAgent::SpeedLimit(float maxSpeed, float accel, float stopAt, float cellSize) const {
  // The fastest the agent may go now so that it can still brake to rest at stoppingDistance
  // from the end (v <= sqrt(2 a d)) and take each corner ahead at a speed that lets it turn
  // within about a cell: beyond 90 degrees at sqrt(2 a cell), below that faster by 1 / sin.
  if (std::isinf(accel)) return DistanceAlongPath() > stopAt ? maxSpeed : 0.0f;
  const size_t n = _path.corners.size();
  const float turnSpeed = std::sqrt(2.0f * accel * cellSize);
  float limit = maxSpeed;
  float along = Distance2D(_position, _path.corners[_corner]);  // to corner i
  glm::vec2 in(_path.corners[_corner].x - _position.x, _path.corners[_corner].z - _position.z);
  for (size_t i = _corner; i < n; ++i) {
    // Corners this far ahead, and the end beyond them, cannot lower the limit any more.
    if (i + 1 < n && 2.0f * accel * (along - stopAt) >= limit * limit) break;
    const glm::vec3& c = _path.corners[i];
    if (i + 1 == n) {
      const float brake = along - stopAt;
      limit = std::min(limit, brake > 0.0f ? std::sqrt(2.0f * accel * brake) : 0.0f);
      break;
    }
    const glm::vec2 out(_path.corners[i + 1].x - c.x, _path.corners[i + 1].z - c.z);
    const float inLen = glm::length(in), outLen = glm::length(out);
    if (inLen > 1e-6f && outLen > 1e-6f) {
      const float cosTurn = glm::dot(in, out) / (inLen * outLen);
      if (cosTurn < 0.9999f) {
        const float sinTurn = std::sqrt(std::max(1.0f - cosTurn * cosTurn, 0.0f));
        const float atCorner = cosTurn <= 0.0f ? turnSpeed : turnSpeed / sinTurn;
        limit = std::min(limit, std::sqrt(atCorner * atCorner + 2.0f * accel * along));
      }
    }
    along += outLen;
    in = out;
  }
  return limit;
}

void NavMeshAgent::Move(float dt) {
  _desiredVelocity = glm::vec3(0.0f);
  if (!_onSurface) {
    _velocity = glm::vec3(0.0f);
    return;
  }
  if (dt <= 0.0f) return;
  const NavGrid& grid = _nav->_grid;
  const float maxSpeed = NonNegative(speed);
  const float accel = NonNegative(acceleration);
  const float stopAt = NonNegative(stoppingDistance);

  bool lastLeg = false;
  if (_hasPath) {
    AdvanceCorners();
    lastLeg = _corner + 1 == _path.corners.size();
    const glm::vec3& c = _path.corners[_corner];
    const float dx = c.x - _position.x, dz = c.z - _position.z;
    const float dist = std::sqrt(dx * dx + dz * dz);
    if (!isStopped && dist > 1e-6f) {
      const float target = SpeedLimit(maxSpeed, accel, stopAt, grid.cellSize());
      _desiredVelocity = glm::vec3(dx / dist * target, 0.0f, dz / dist * target);
    }
  }

  // Accelerate toward the desired velocity, then cap at speed.
  glm::vec3 dv = _desiredVelocity - _velocity;
  dv.y = 0.0f;
  const float dvLen = std::sqrt(dv.x * dv.x + dv.z * dv.z);
  const float maxDv = accel * dt;
  if (dvLen > maxDv) dv *= maxDv / dvLen;
  _velocity += dv;
  _velocity.y = 0.0f;
  const float vLen = std::sqrt(_velocity.x * _velocity.x + _velocity.z * _velocity.z);
  if (vLen > maxSpeed) _velocity *= vLen > 0.0f ? maxSpeed / vLen : 0.0f;

  glm::vec2 p(_position.x, _position.z);
  glm::vec2 step(_velocity.x * dt, _velocity.z * dt);
  bool arrived = false;
  if (_hasPath && lastLeg && !isStopped) {
    // Would reach or pass the end this frame: stop exactly on it.
    const glm::vec3& end = _path.corners.back();
    const glm::vec2 toEnd(end.x - p.x, end.z - p.y);
    const float toEndLen = std::sqrt(toEnd.x * toEnd.x + toEnd.y * toEnd.y);
    const float stepLen = std::sqrt(step.x * step.x + step.y * step.y);
    if (stepLen > 0.0f && stepLen >= toEndLen && step.x * toEnd.x + step.y * toEnd.y > 0.0f) {
      step = toEnd;
      arrived = true;
    }
  }

  // Move over walkable cells only: slide along the free axis, or stay.
  const glm::vec2 before = p;
  if (step.x != 0.0f || step.y != 0.0f) {
    const glm::vec2 q = p + step;
    if (grid.LineOfSight(p, q)) {
      p = q;
    } else {
      const glm::vec2 alongX(q.x, p.y), alongZ(p.x, q.y);
      const bool xFirst = std::fabs(step.x) >= std::fabs(step.y);
      const glm::vec2 first = xFirst ? alongX : alongZ, second = xFirst ? alongZ : alongX;
      arrived = false;
      if (first != p && grid.LineOfSight(p, first)) {
        p = first;
        (xFirst ? _velocity.z : _velocity.x) = 0.0f;
      } else if (second != p && grid.LineOfSight(p, second)) {
        p = second;
        (xFirst ? _velocity.x : _velocity.z) = 0.0f;
      } else {
        _velocity = glm::vec3(0.0f);
      }
    }
  }
  _position = glm::vec3(p.x, grid.HeightAt(p.x, p.y), p.y);
  if (arrived) _velocity = glm::vec3(0.0f);

  // Pushed off the path's line against a wall (a wide turn at low acceleration): after a few
  // frames without headway, ask for a path from here; then again now and then while stuck.
  const float wanted = glm::length(step), made = glm::length(p - before);
  if (_hasPath && !isStopped && wanted > 1e-5f && made < 0.25f * wanted) {
    ++_blockedFrames;
    if ((_blockedFrames == kBlockedFramesBeforeRepath || _blockedFrames % 60 == 0) && !_pathPending)
      _nav->RequestPath(this);
  } else {
    _blockedFrames = 0;
  }

  if (_hasPath) {
    AdvanceCorners();
    _remaining = DistanceAlongPath();
    const bool atRest = std::sqrt(_velocity.x * _velocity.x + _velocity.z * _velocity.z) <= kAtRest;
    if (atRest && _remaining <= stopAt + kAtRest) {
      _hasPath = false;  // done; _remaining keeps the final distance
      _velocity = glm::vec3(0.0f);
    }
  }

  if (updatePosition) WriteTransform();
  TurnTowardVelocity(dt);
}

void NavMeshAgent::TurnTowardVelocity(float dt) {
  if (!updateRotation || !(angularSpeed > 0.0f)) return;
  const float vx = _velocity.x, vz = _velocity.z;
  if (vx * vx + vz * vz < 1e-6f) return;
  Transform* t = transform();
  const glm::quat r = t->rotation();
  const glm::vec3 f = r * glm::vec3(0.0f, 0.0f, 1.0f);
  if (f.x * f.x + f.z * f.z < 1e-8f) return;  // facing straight up or down: no yaw to turn
  float delta = std::atan2(vx, vz) - std::atan2(f.x, f.z);
  if (delta > kPi) delta -= 2.0f * kPi;
  if (delta < -kPi) delta += 2.0f * kPi;
  const float maxTurn = glm::radians(angularSpeed) * dt;
  const float turn = std::clamp(delta, -maxTurn, maxTurn);
  if (turn == 0.0f) return;
  t->SetRotation(glm::angleAxis(turn, glm::vec3(0.0f, 1.0f, 0.0f)) * r);
}

}  // namespace engine
