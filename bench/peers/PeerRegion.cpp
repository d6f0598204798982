/*
 * Turns a scene into plain world-space geometry for the benchmarks and supplies their shared
 * sampling, command-line and timing helpers. LoadRegion builds a temporary world, activates its
 * objects, copies the shapes out and tears the world down, so callers keep only the RegionSurface.
 * Its bounds come from the same GroundOutline3D corners that callers can triangulate.
 * SurfaceSampler works later, on a grid the caller has already built.
 */
#include "PeerRegion.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/navigation/NavGround.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "game/world/TriggerArea.h"

namespace peers {

std::vector<glm::vec3> GroundOutline3D(const engine::NavGroundShape& shape, int discSegments) {
  std::vector<glm::vec3> out;
  if (shape.kind == engine::NavGroundKind::Disc) {
    for (int i = 0; i < discSegments; ++i) {
      // The angle stops one step short of a full turn, so the first corner is not repeated: with
      // 64 segments, i = 16 is a quarter turn and i = 63 the last corner.
      const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(discSegments);
      out.emplace_back(shape.center.x + shape.radius * std::cos(a), shape.height,
                       shape.center.y + shape.radius * std::sin(a));
    }
    return out;
  }
  const std::vector<glm::vec2> outline = shape.Outline();
  for (size_t i = 0; i < outline.size(); ++i) {
    float y = shape.height;
    // A bridge's outline runs start-side, end-side, end-side, start-side.
    if (shape.kind == engine::NavGroundKind::Bridge) y = (i == 1 || i == 2) ? shape.end.y : shape.start.y;
    // The outline is flat, so its y becomes world z and the height goes in between.
    out.emplace_back(outline[i].x, y, outline[i].y);
  }
  return out;
}

bool LoadRegion(const std::string& scene, RegionSurface& out, std::string& error) {
  game::RegisterGameTypes();
  engine::Assets::SetDataRoot(SALVAGE_DATA_DIR);
  engine::Log::SetMinLevel(engine::LogLevel::Error);
  // Clears what an earlier call left, since the loops below only append.
  out = RegionSurface{};
  {
    engine::World world;
    // The current-world pointer refers to a local, so both ways out of this block reset it before
    // the world is destroyed.
    engine::World::SetCurrent(&world);
    engine::SceneManager scenes(world);
    const engine::SceneLoadResult loaded = scenes.LoadScene(scene);
    if (!loaded) {
      error = loaded.error;
      engine::World::SetCurrent(nullptr);
      return false;
    }
    // All islands open and every building shown: switch on every object the scene holds (the
    // list grows while objects wake up, so by index). A building's trigger takes its built shape.
    for (size_t i = 0; i < world.objects().size(); ++i) world.objects()[i]->SetActive(true);
    for (game::TriggerArea* area : world.FindObjectsOfType<game::TriggerArea>(true)) area->SetUnlock(true);

    bool first = true;
    for (const auto& object : world.objects()) {
      if (!object->activeInHierarchy()) continue;
      for (engine::NavGround* ground : object->GetComponents<engine::NavGround>()) {
        if (!ground->enabled()) continue;
        engine::NavGroundShape shape = ground->WorldShape();
        if (!shape.IsValid()) continue;
        for (const glm::vec3& p : GroundOutline3D(shape, 64)) {
          const glm::vec2 q(p.x, p.z);
          // The first corner seeds both bounds. Starting from the zero defaults would pull the
          // origin in: ground over x 10..20 would report 0..20.
          out.boundsMin = first ? q : glm::min(out.boundsMin, q);
          out.boundsMax = first ? q : glm::max(out.boundsMax, q);
          first = false;
        }
        // Moved only after the outline has been read from it.
        out.grounds.push_back(std::move(shape));
      }
      for (engine::NavObstacle* obstacle : object->GetComponents<engine::NavObstacle>())
        if (obstacle->enabled()) out.obstacles.push_back(obstacle->WorldBox());
      for (engine::Collider* collider : object->GetComponents<engine::Collider>()) {
        // Bodies that can move are left out; triggers stay, marked by their flag.
        if (!collider->enabled() || collider->attachedRigidbody()) continue;
        const engine::ColliderShape shape = collider->WorldShape();
        if (shape.IsValid()) out.colliders.push_back({shape, collider->isTrigger, object->name()});
      }
    }
    engine::World::SetCurrent(nullptr);
  }
  engine::Assets::Clear();
  if (out.grounds.empty()) {
    error = "scene '" + scene + "' has no enabled NavGround";
    return false;
  }
  return true;
}

// Keeps a reference to the grid but a snapshot of its walkable cells, so the grid must outlive the
// sampler and a changed grid needs a new one.
SurfaceSampler::SurfaceSampler(const engine::NavGrid& grid) : _grid(grid) {
  for (int z = 0; z < grid.depth(); ++z)
    for (int x = 0; x < grid.width(); ++x)
      if (grid.IsWalkable(x, z)) _walkable.push_back(grid.Index(x, z));
}

glm::vec3 SurfaceSampler::Point(engine::Random& random) const {
  if (_walkable.empty()) return glm::vec3(0.0f);
  const int index = _walkable[static_cast<size_t>(random.Range(0, static_cast<int>(_walkable.size())))];
  // Undoes row-major indexing: with width 10, index 23 is cell x 3, z 2.
  const glm::vec2 c = _grid.CellCenter(index % _grid.width(), index / _grid.width());
  // Under half a cell, so the point stays inside its walkable cell: a 0.5 cell gives at most 0.225
  // either way.
  const float jitter = 0.45f * _grid.cellSize();
  const float x = c.x + random.Range(-jitter, jitter), z = c.y + random.Range(-jitter, jitter);
  return glm::vec3(x, _grid.HeightAt(x, z), z);
}

bool ParseArguments(int argc, char** argv, const char* program, const char* countName, int defaultCount,
                    int maxCount, std::string& scene, int& count) {
  scene = argc > 1 ? argv[1] : "Region_1";
  count = defaultCount;
  if (argc > 3) {
    std::fprintf(stderr, "usage: %s [scene] [%s]\n", program, countName);
    return false;
  }
  if (argc > 2) {
    char* end = nullptr;
    const long value = std::strtol(argv[2], &end, 10);
    // Rejects text without digits, trailing characters as in "12x", and values out of range; the
    // upper limit also makes the cast to int below lossless.
    if (end == argv[2] || *end != '\0' || value <= 0 || value > maxCount) {
      std::fprintf(stderr, "%s: the %s must be a whole number from 1 to %d, not '%s'\n", program, countName,
                   maxCount, argv[2]);
      return false;
    }
    count = static_cast<int>(value);
  }
  return true;
}

long long NowNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

double MillisecondsSince(long long startNanoseconds) {
  // Subtracts as integers first, so a large clock reading costs no precision: 2,500,000 ns gives
  // 2.5.
  return static_cast<double>(NowNanoseconds() - startNanoseconds) / 1.0e6;
}

}  // namespace peers
