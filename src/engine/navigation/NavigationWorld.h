#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/navigation/NavGrid.h"
#include "engine/navigation/NavGroundShape.h"
#include "engine/navigation/NavObstacleBox.h"
#include "engine/navigation/NavPath.h"
#include "engine/navigation/NavPathFinder.h"

namespace engine {

class World;
class NavGround;
class NavObstacle;
class NavMeshAgent;

struct NavSettings {
  float cellSize = 0.25f;          // grid cell edge (0.01..100)
  float agentRadius = 0.5f;        // obstacles are carved with this margin
  float placementDistance = 1.0f;  // how far an agent may be moved to put it on the surface
  // Search work (grid cells looked at) the queued path requests may use per frame; about 1 ms
  // in a release build for the default. A request always runs to its end, and at least one runs
  // every frame, so this bounds the frame's path work without splitting searches; requests over
  // the budget wait for the next frame, in the order they were made.
  int pathSearchBudget = 60000;
};

// The navigation service of one World: the walkable surface built from ground shapes minus
// obstacles, path queries, and the frame system that moves the NavMeshAgents.
//
//   engine::World world;
//   engine::NavigationWorld navigation(world);   // declare after the world, so it goes first
//   world.Service<engine::NavigationWorld>();     // finds it
//
// Ground and obstacles come from NavGround / NavObstacle components (active and enabled) and from
// the explicit AddGround / AddObstacle calls; both kinds are merged. The surface is rebuilt on
// demand: any change marks it dirty (component fields and Transforms are compared once a frame),
// and the next query, agent call or frame step rebuilds it. After a rebuild, agents standing on
// cells that are no longer walkable move to the nearest surface point, and every agent with a
// destination asks for a new path.
//
// The frame step runs in FramePhase::AfterUpdate at order kFrameOrder (before animation), with
// the frame's scaled deltaTime.
class NavigationWorld {
 public:
  static constexpr int kFrameOrder = -100;

  explicit NavigationWorld(World& world, const NavSettings& settings = {});
  ~NavigationWorld();
  NavigationWorld(const NavigationWorld&) = delete;
  NavigationWorld& operator=(const NavigationWorld&) = delete;

  World& world() const { return _world; }
  const NavSettings& settings() const { return _settings; }
  // Out-of-range values are replaced by the defaults with a warning; marks the surface dirty.
  void SetSettings(const NavSettings& settings);

  // ---- ground and obstacles given directly (world space). Ids are > 0; 0 means refused (with
  // a warning: the shape was not valid).
  int AddGround(const NavGroundShape& shape);
  bool RemoveGround(int id);
  int AddObstacle(const NavObstacleBox& box);
  bool RemoveObstacle(int id);

  // Forces a rebuild at the next query or frame.
  void MarkDirty() { _dirty = true; }
  bool dirty() const { return _dirty; }
  // Reads the components now and rebuilds the surface at once.
  void Rebuild();
  // Counts the rebuilds; paths remember the version they were made on.
  int surfaceVersion() const { return _version; }
  // The surface, rebuilt first if dirty.
  const NavGrid& grid();

  // ---- queries (each rebuilds a dirty surface first)
  // The surface point nearest `point` within maxDistance (3D distance), or nothing.
  std::optional<glm::vec3> SamplePosition(const glm::vec3& point, float maxDistance);
  // A path from `from` (moved onto the surface if within placementDistance) toward `to`; see
  // NavPathFinder::FindPath. False, with an Invalid path, when `from` is not near the surface.
  bool CalculatePath(const glm::vec3& from, const glm::vec3& to, NavPath& path, bool smooth = true);
  // True when the straight line from `from` to `to` stays on walkable cells.
  bool HasLineOfSight(const glm::vec3& from, const glm::vec3& to);

  // ---- the frame (the registered system calls this; tests may call it directly)
  void Step(float deltaTime);

  size_t agentCount() const { return _agents.size(); }
  int pendingPathCount() const;
  int pathsComputedLastStep() const { return _pathsLastStep; }

 private:
  friend class NavMeshAgent;
  friend class NavGround;
  friend class NavObstacle;

  void Register(NavGround* ground);
  void Unregister(NavGround* ground);
  void Register(NavObstacle* obstacle);
  void Unregister(NavObstacle* obstacle);
  void Register(NavMeshAgent* agent);
  void Unregister(NavMeshAgent* agent);
  void RequestPath(NavMeshAgent* agent);
  void ComputePath(NavMeshAgent* agent, int* expanded);

  // Compares the components with what the surface was built from; marks dirty on a change.
  void Poll();
  // Rebuilds when dirty (polling at most once a frame first). The surface is current afterwards.
  void EnsureBuilt();
  void BuildNow();
  void RunPathQueue();

  struct GroundEntry {
    int id = 0;
    NavGroundShape shape;
  };
  struct ObstacleEntry {
    int id = 0;
    NavObstacleBox box;
  };
  struct GroundComponentEntry {
    Ref<NavGround> ref;
    NavGround* raw = nullptr;
    NavGroundShape shape;
    bool known = false;  // shape holds the last seen value
    bool valid = false;
  };
  struct ObstacleComponentEntry {
    Ref<NavObstacle> ref;
    NavObstacle* raw = nullptr;
    NavObstacleBox box;
    bool known = false;
    bool valid = false;
  };
  struct AgentEntry {
    Ref<NavMeshAgent> ref;
    NavMeshAgent* raw = nullptr;
  };

  World& _world;
  bool _active = false;  // false for a second NavigationWorld on the same World
  int _systemId = 0;
  NavSettings _settings;
  NavGrid _grid;
  NavPathFinder _finder;
  bool _dirty = true;
  bool _building = false;
  int _version = 0;
  int64_t _polledFrame = -1;
  int _pathsLastStep = 0;

  std::vector<GroundEntry> _grounds;
  std::vector<ObstacleEntry> _obstacles;
  int _nextGroundId = 1;
  int _nextObstacleId = 1;
  std::vector<GroundComponentEntry> _groundComponents;
  std::vector<ObstacleComponentEntry> _obstacleComponents;
  std::vector<AgentEntry> _agents;
  std::vector<Ref<NavMeshAgent>> _queue;  // path requests in the order they were made
  NavGroundShape _scratchShape;
};

}  // namespace engine
