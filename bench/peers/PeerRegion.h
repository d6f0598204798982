// The region the peer benchmarks compare on: the authored scene loaded headless with the game's
// types, every object switched on (all islands open, every building shown and built), and its
// walkable ground, obstacles and static colliders read out in world space.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Random.h"
#include "engine/navigation/NavGrid.h"
#include "engine/navigation/NavGroundShape.h"
#include "engine/navigation/NavObstacleBox.h"
#include "engine/physics/ColliderShape.h"

namespace peers {

struct StaticCollider {
  engine::ColliderShape shape;
  bool isTrigger = false;
  std::string name;
};

struct RegionSurface {
  std::vector<engine::NavGroundShape> grounds;
  std::vector<engine::NavObstacleBox> obstacles;
  std::vector<StaticCollider> colliders;       // scene colliders without a rigidbody
  glm::vec2 boundsMin{0.0f}, boundsMax{0.0f};  // of the ground, on the XZ plane
};

// Loads data/scenes/<scene>.json. False with the reason in `error` when the scene does not load
// or holds no walkable ground.
bool LoadRegion(const std::string& scene, RegionSurface& out, std::string& error);

// The corners of a ground shape's outline with their walking heights (discs as a polygon of
// `discSegments` corners), for the peers that take triangles.
std::vector<glm::vec3> GroundOutline3D(const engine::NavGroundShape& shape, int discSegments);

// Seeded points on the walkable cells of a surface, every walkable cell equally likely.
class SurfaceSampler {
 public:
  explicit SurfaceSampler(const engine::NavGrid& grid);
  glm::vec3 Point(engine::Random& random) const;  // with the surface height
  const std::vector<int>& walkable() const { return _walkable; }

 private:
  const engine::NavGrid& _grid;
  std::vector<int> _walkable;  // cell indices
};

// The programs' command line: [scene] [count]. False, with the message printed, for a count that
// is not a whole number from 1 to maxCount.
bool ParseArguments(int argc, char** argv, const char* program, const char* countName, int defaultCount,
                    int maxCount, std::string& scene, int& count);

// Milliseconds of steady clock since `start`.
double MillisecondsSince(long long startNanoseconds);
long long NowNanoseconds();

}  // namespace peers
