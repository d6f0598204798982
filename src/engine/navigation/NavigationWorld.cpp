/*
 * Keeps a walkable grid in step with its ground and obstacles, answers path and position queries
 * on it, and moves the registered agents once a frame. Changes only set _dirty; Poll finds changes
 * in components, and BuildNow then rebuilds the grid and puts the agents back on it. Queries reach
 * the grid through EnsureBuilt, while Step polls and builds by itself. Path requests wait in
 * _queue until Step runs them, within a budget, just before it moves the agents.
 */
#include "engine/navigation/NavigationWorld.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/navigation/NavGround.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavObstacle.h"

namespace engine {
namespace {

std::string NameOf(const Component* c) {
  return c && c->gameObject() ? c->gameObject()->name() : std::string("?");
}

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Checks each field by itself, so one bad value does not discard the others. The tests are negated
// ranges because a NaN fails every comparison: a NaN cellSize makes the inner test false and gets
// the default, as 0 or 200 would.
NavSettings Sanitized(const NavSettings& in) {
  const NavSettings defaults;
  NavSettings s = in;
  if (!(s.cellSize >= 0.01f && s.cellSize <= 100.0f)) {
    Log::Warning("Navigation cell size is outside 0.01..100, using 0.25: " + std::to_string(in.cellSize));
    s.cellSize = defaults.cellSize;
  }
  if (!(std::isfinite(s.agentRadius) && s.agentRadius >= 0.0f)) {
    Log::Warning("Navigation agent radius is not a non-negative number, using 0.5: " +
                 std::to_string(in.agentRadius));
    s.agentRadius = defaults.agentRadius;
  }
  if (!(std::isfinite(s.placementDistance) && s.placementDistance >= 0.0f)) {
    Log::Warning("Navigation placement distance is not a non-negative number, using 1: " +
                 std::to_string(in.placementDistance));
    s.placementDistance = defaults.placementDistance;
  }
  if (s.pathSearchBudget < 1) {
    Log::Warning("Navigation path search budget is below 1, using 60000: " +
                 std::to_string(in.pathSearchBudget));
    s.pathSearchBudget = defaults.pathSearchBudget;
  }
  return s;
}

}  // namespace

NavigationWorld::NavigationWorld(World& world, const NavSettings& settings)
    : _world(world), _settings(Sanitized(settings)) {
  // When the world refuses the service, _active stays false: no system is added, no components are
  // collected, and the destructor has nothing to undo.
  if (!world.AddService(*this)) {
    Log::Error("A NavigationWorld already exists for this world; the new one moves no agents");
    return;
  }
  _active = true;
  _systemId = world.AddSystem(
      FramePhase::AfterUpdate, [this] { Step(static_cast<float>(_world.time().deltaTime)); }, kFrameOrder);
  // Components that were enabled before this service existed, in scene order.
  for (NavGround* g : world.FindObjectsOfType<NavGround>())
    if (g->isActiveAndEnabled()) Register(g);
  for (NavObstacle* o : world.FindObjectsOfType<NavObstacle>())
    if (o->isActiveAndEnabled()) Register(o);
  for (NavMeshAgent* a : world.FindObjectsOfType<NavMeshAgent>())
    if (a->isActiveAndEnabled()) Register(a);
}

NavigationWorld::~NavigationWorld() {
  if (!_active) return;
  // Every entry is still in memory: components leave in OnDisable, before they are freed.
  for (GroundComponentEntry& e : _groundComponents) e.raw->_nav = nullptr;
  for (ObstacleComponentEntry& e : _obstacleComponents) e.raw->_nav = nullptr;
  // Agents can outlive the service, so each loses its path and motion along with the back pointer
  // and does not keep state that belongs to a grid that is gone.
  for (AgentEntry& e : _agents) {
    e.raw->ResetPath();
    e.raw->ClearMotion();
    e.raw->_onSurface = false;
    e.raw->_nav = nullptr;
  }
  _world.RemoveSystem(_systemId);
  _world.RemoveService(*this);
}

void NavigationWorld::SetSettings(const NavSettings& settings) {
  _settings = Sanitized(settings);
  // Cell size and agent radius are baked into the grid, so new values take effect only through a
  // rebuild.
  _dirty = true;
}

// ------------------------------------------------------------------ explicit ground and obstacles

int NavigationWorld::AddGround(const NavGroundShape& shape) {
  const char* why = nullptr;
  if (!shape.IsValid(&why)) {
    Log::Warning(std::string("Navigation ground refused: ") + why);
    return 0;
  }
  // The counter only goes up and a refused shape uses no number, so the id of a removed ground is
  // not handed out again and cannot remove a later one.
  const int id = _nextGroundId++;
  _grounds.push_back({id, shape});
  _dirty = true;
  return id;
}

bool NavigationWorld::RemoveGround(int id) {
  auto it = std::find_if(_grounds.begin(), _grounds.end(), [id](const GroundEntry& e) { return e.id == id; });
  if (it == _grounds.end()) return false;
  _grounds.erase(it);
  _dirty = true;
  return true;
}

int NavigationWorld::AddObstacle(const NavObstacleBox& box) {
  if (!box.IsValid()) {
    Log::Warning("Navigation obstacle refused: it has a non-finite, out-of-range or negative number");
    return 0;
  }
  const int id = _nextObstacleId++;
  _obstacles.push_back({id, box});
  _dirty = true;
  return id;
}

bool NavigationWorld::RemoveObstacle(int id) {
  auto it =
      std::find_if(_obstacles.begin(), _obstacles.end(), [id](const ObstacleEntry& e) { return e.id == id; });
  if (it == _obstacles.end()) return false;
  _obstacles.erase(it);
  _dirty = true;
  return true;
}

// ------------------------------------------------------------------ components

void NavigationWorld::Register(NavGround* ground) {
  for (const GroundComponentEntry& e : _groundComponents)
    if (e.raw == ground) return;
  GroundComponentEntry e;
  e.ref = ground;
  e.raw = ground;
  _groundComponents.push_back(std::move(e));
  ground->_nav = this;
  // The new entry has known false, so the next Poll reads its shape whatever it is.
  _dirty = true;
}

void NavigationWorld::Unregister(NavGround* ground) {
  auto it = std::find_if(_groundComponents.begin(), _groundComponents.end(),
                         [ground](const GroundComponentEntry& e) { return e.raw == ground; });
  // Poll may already have dropped the entry of a destroyed component, and marked the surface dirty
  // then; the back pointer is cleared either way.
  if (it != _groundComponents.end()) {
    _groundComponents.erase(it);
    _dirty = true;
  }
  ground->_nav = nullptr;
}

void NavigationWorld::Register(NavObstacle* obstacle) {
  for (const ObstacleComponentEntry& e : _obstacleComponents)
    if (e.raw == obstacle) return;
  ObstacleComponentEntry e;
  e.ref = obstacle;
  e.raw = obstacle;
  _obstacleComponents.push_back(e);
  obstacle->_nav = this;
  _dirty = true;
}

void NavigationWorld::Unregister(NavObstacle* obstacle) {
  auto it = std::find_if(_obstacleComponents.begin(), _obstacleComponents.end(),
                         [obstacle](const ObstacleComponentEntry& e) { return e.raw == obstacle; });
  if (it != _obstacleComponents.end()) {
    _obstacleComponents.erase(it);
    _dirty = true;
  }
  obstacle->_nav = nullptr;
}

void NavigationWorld::Register(NavMeshAgent* agent) {
  for (const AgentEntry& e : _agents)
    if (e.raw == agent) return;
  _agents.push_back({Ref<NavMeshAgent>(agent), agent});
  agent->_nav = this;
  // With _placed false the next BuildNow starts the agent from its Transform, and with
  // _lastWrittenValid false Step does not compare against a position from an earlier registration.
  agent->_placed = false;
  agent->_onSurface = false;
  agent->_lastWrittenValid = false;
  // On a current surface the agent is placed now; otherwise the coming rebuild places it.
  if (!_dirty) agent->Place(agent->transform()->position());
}

void NavigationWorld::Unregister(NavMeshAgent* agent) {
  auto it =
      std::find_if(_agents.begin(), _agents.end(), [agent](const AgentEntry& e) { return e.raw == agent; });
  // An entry in _queue may stay behind; once _nav is null, RunPathQueue and pendingPathCount pass
  // over it.
  if (it != _agents.end()) _agents.erase(it);
  agent->ResetPath();
  agent->ClearMotion();
  agent->_onSurface = false;
  agent->_placed = false;
  agent->_lastWrittenValid = false;
  agent->_nav = nullptr;
}

// ------------------------------------------------------------------ building

void NavigationWorld::Poll() {
  // EnsureBuilt reads this to poll at most once a frame; Step and Rebuild poll regardless of it.
  _polledFrame = _world.time().frameCount;
  // The index advances only when an entry is kept, because erasing moves the next entry into
  // position i.
  for (size_t i = 0; i < _groundComponents.size();) {
    GroundComponentEntry& e = _groundComponents[i];
    NavGround* g = e.ref.Get();
    if (!g) {  // destroyed this frame; OnDisable comes at the end of the frame
      _groundComponents.erase(_groundComponents.begin() + std::ptrdiff_t(i));
      _dirty = true;
      continue;
    }
    g->WorldShape(_scratchShape);
    if (!e.known || _scratchShape != e.shape) {
      // The swap leaves the old shape in the scratch object, which the next WorldShape call gets
      // as its output.
      std::swap(e.shape, _scratchShape);
      e.known = true;
      const char* why = nullptr;
      // An invalid shape keeps its entry but stays out of the build, so a later correction of the
      // component is noticed here.
      e.valid = e.shape.IsValid(&why);
      if (!e.valid) Log::Warning("Navigation ground skipped, " + std::string(why) + ": " + NameOf(g));
      _dirty = true;
    }
    ++i;
  }
  for (size_t i = 0; i < _obstacleComponents.size();) {
    ObstacleComponentEntry& e = _obstacleComponents[i];
    NavObstacle* o = e.ref.Get();
    if (!o) {
      _obstacleComponents.erase(_obstacleComponents.begin() + std::ptrdiff_t(i));
      _dirty = true;
      continue;
    }
    const NavObstacleBox box = o->WorldBox();
    if (!e.known || box != e.box) {
      e.box = box;
      e.known = true;
      e.valid = box.IsValid();
      if (!e.valid)
        Log::Warning("Navigation obstacle skipped, it has a non-finite or negative number: " + NameOf(o));
      _dirty = true;
    }
    ++i;
  }
}

void NavigationWorld::EnsureBuilt() {
  // A call made while BuildNow is running returns at once, so agent code called from there cannot
  // start a nested rebuild.
  if (_building) return;
  // Explicit grounds and obstacles count at the next query, but a component changed after this
  // frame's poll is seen only at the next Poll.
  if (_polledFrame != _world.time().frameCount) Poll();
  if (_dirty) BuildNow();
}

void NavigationWorld::Rebuild() {
  Poll();
  BuildNow();
}

void NavigationWorld::BuildNow() {
  _building = true;
  // These lists point into the entry vectors, which must not grow or shrink until Build has
  // returned.
  std::vector<const NavGroundShape*> grounds;
  grounds.reserve(_grounds.size() + _groundComponents.size());
  for (const GroundEntry& e : _grounds) grounds.push_back(&e.shape);
  // A component registered after the last poll is not known yet and is left out; the next Poll
  // reads it and marks the surface dirty again.
  for (const GroundComponentEntry& e : _groundComponents)
    if (e.known && e.valid) grounds.push_back(&e.shape);
  std::vector<const NavObstacleBox*> obstacles;
  obstacles.reserve(_obstacles.size() + _obstacleComponents.size());
  for (const ObstacleEntry& e : _obstacles) obstacles.push_back(&e.box);
  for (const ObstacleComponentEntry& e : _obstacleComponents)
    if (e.known && e.valid) obstacles.push_back(&e.box);
  _grid.Build(grounds, obstacles, _settings.cellSize, _settings.agentRadius);
  _dirty = false;
  ++_version;

  // Agents: place the new ones, keep the others on the surface, and ask for fresh paths.
  for (AgentEntry& e : _agents) {
    // A destroyed agent is only skipped here; Step removes its entry.
    NavMeshAgent* a = e.ref.Get();
    if (!a) continue;
    if (!a->_placed) {
      a->Place(a->transform()->position());
      continue;
    }
    // An agent on the surface, or one that does not drive its Transform, continues from its own
    // position. One that is off the surface and does drive it starts from the Transform, so new
    // ground under the object can pick it up.
    const glm::vec3 from = a->_onSurface || !a->updatePosition ? a->_position : a->transform()->position();
    // An agent a building was put on goes to the nearest free point, however far.
    a->Place(from, a->_onSurface && _grid.IsCarved(from));
    if (a->_onSurface && a->_hasDestination) RequestPath(a);
  }
  _building = false;
}

const NavGrid& NavigationWorld::grid() {
  EnsureBuilt();
  return _grid;
}

// ------------------------------------------------------------------ queries

std::optional<glm::vec3> NavigationWorld::SamplePosition(const glm::vec3& point, float maxDistance) {
  EnsureBuilt();
  return _grid.Nearest(point, maxDistance);
}

bool NavigationWorld::CalculatePath(const glm::vec3& from, const glm::vec3& to, NavPath& path, bool smooth) {
  // Clearing first means that each early return leaves an empty path and not the caller's previous
  // one. The search runs at once, outside the queue and its budget.
  path.Clear();
  EnsureBuilt();
  if (!Finite(from) || !Finite(to)) return false;
  const std::optional<glm::vec3> start = _grid.Nearest(from, _settings.placementDistance);
  if (!start) return false;
  _finder.FindPath(_grid, *start, to, smooth, path);
  return path.IsValid();
}

bool NavigationWorld::HasLineOfSight(const glm::vec3& from, const glm::vec3& to) {
  EnsureBuilt();
  // Height is ignored: only x and z of the two points are used.
  return _grid.LineOfSight({from.x, from.z}, {to.x, to.z});
}

// ------------------------------------------------------------------ paths and the frame

void NavigationWorld::RequestPath(NavMeshAgent* agent) {
  // One queue entry is enough however often the destination changes, because ComputePath reads the
  // destination when it runs.
  agent->_pathPending = true;
  if (agent->_queued) return;  // keeps its place in the queue
  agent->_queued = true;
  _queue.push_back(agent);
}

int NavigationWorld::pendingPathCount() const {
  int n = 0;
  // Counts just the entries that RunPathQueue would run, not the stale ones still in the queue.
  for (const Ref<NavMeshAgent>& r : _queue) {
    const NavMeshAgent* a = r.Get();
    if (a && a->_queued && a->_nav == this) ++n;
  }
  return n;
}

void NavigationWorld::ComputePath(NavMeshAgent* agent, int* expanded) {
  // The request ends here even if the agent has left the surface or lost its destination and no
  // search is made.
  agent->_pathPending = false;
  if (!agent->_onSurface || !agent->_hasDestination) return;
  NavPath path;
  _finder.FindPath(_grid, agent->_position, agent->_destination, true, path, expanded);
  if (path.IsValid()) {
    agent->_path = std::move(path);
    agent->_hasPath = true;
    // Index 0 is skipped; Step tests the line of sight to corners[_corner]. The distance is taken
    // last, when the new path and corner are in place.
    agent->_corner = 1;
    agent->_pathVersion = _version;
    agent->_remaining = agent->DistanceAlongPath();
  } else {
    agent->_path.Clear();
    agent->_hasPath = false;
    agent->_remaining = 0.0f;
  }
}

void NavigationWorld::RunPathQueue() {
  _pathsLastStep = 0;
  int used = 0;
  size_t i = 0;
  for (; i < _queue.size(); ++i) {
    // The budget is checked before a search, not during it. With 60000 and searches of 50000,
    // 20000 and 5000 cells, the first two run (70000 used) and the third waits. The count test
    // lets the first search run whatever the budget.
    if (_pathsLastStep > 0 && used >= _settings.pathSearchBudget) break;
    NavMeshAgent* a = _queue[i].Get();
    // Stale entries cost no budget and are erased below with the finished ones.
    if (!a || !a->_queued || a->_nav != this) continue;
    a->_queued = false;
    int expanded = 0;
    ComputePath(a, &expanded);
    used += expanded;
    ++_pathsLastStep;
  }
  // After a break, i is the first request not run, so it leads the queue next frame.
  _queue.erase(_queue.begin(), _queue.begin() + std::ptrdiff_t(i));
}

void NavigationWorld::Step(float deltaTime) {
  // A NaN, infinite or negative time becomes 0: surface and paths are still brought up to date,
  // and the agents get a Move of zero time.
  const float dt = std::isfinite(deltaTime) && deltaTime > 0.0f ? deltaTime : 0.0f;
  // Polls even if a query already did so this frame, to catch changes made since.
  Poll();
  if (_dirty) BuildNow();

  // Must come before the loops below, which use e.raw without a null check.
  _agents.erase(std::remove_if(_agents.begin(), _agents.end(), [](const AgentEntry& e) { return !e.ref; }),
                _agents.end());
  // Transforms moved by game code since the last frame carry their agents along.
  for (AgentEntry& e : _agents) {
    NavMeshAgent* a = e.raw;
    if (!a->updatePosition) {
      a->_lastWrittenValid = false;  // turned back on, the agent's position goes to the Transform
      continue;
    }
    const glm::vec3 now = a->transform()->position();
    // No usable last position, as after registering or while updatePosition was off: the agent's
    // own position wins if it is on the surface, otherwise the Transform's.
    if (!a->_lastWrittenValid) {
      a->Place(a->_onSurface ? a->_position : now);
    } else if (now != a->_lastWritten) {
      a->Place(now);
      // A moved agent keeps its path while it can still see the corner it heads for; only a
      // blocked line costs a new search.
      if (a->_onSurface && a->_hasPath &&
          !_grid.LineOfSight({a->_position.x, a->_position.z},
                             {a->_path.corners[a->_corner].x, a->_path.corners[a->_corner].z}))
        RequestPath(a);
    }
  }
  // Runs before the moves, so a path found now is followed in this same frame.
  RunPathQueue();
  // Long frames (a hitch, up to the world's 1/3 s clamp) move in steps of at most 1/30 s, so
  // that an agent does not run past a corner into a wall.
  const int steps = std::clamp(static_cast<int>(std::ceil(dt * 30.0f - 1e-3f)), 1, 10);
  // For dt 0.1 the product is 3, giving 3 parts of 0.033 s. The small subtraction keeps 1/30 s
  // from rounding up to 2 steps, and the lower clamp makes dt 0 one step, so this never divides by
  // zero.
  const float part = dt / float(steps);
  for (AgentEntry& e : _agents)
    for (int i = 0; i < steps; ++i) e.raw->Move(part);
}

}  // namespace engine
