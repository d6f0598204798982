// Paths side by side: the region's walkable surface built by our NavigationWorld grid and by
// Recast (navmesh), then the same seeded start/end pairs asked of our CalculatePath and of
// Detour (nearest polygons, findPath, findStraightPath). Prints build and query times as
// ours ÷ peer, the path length ratio over the pairs both reach, and where reachability differs.
//
//   peers_navigation [scene] [pairs]      (defaults: Region_1, 10000)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include "PeerRegion.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavigationWorld.h"

namespace {

using peers::MillisecondsSince;
using peers::NowNanoseconds;

constexpr float kCellHeight = 0.05f;  // Recast's vertical voxel
constexpr float kAgentHeight = 2.0f;  // clearance; the region has no roofs, so only the floor counts
constexpr float kAgentClimb = 0.4f;   // step between a bridge end and its island
constexpr int kDiscSegments = 64;     // a disc of ground as a polygon for Recast
constexpr int kBuildRuns = 7;         // best of, for build times
constexpr int kQueryRuns = 3;         // best of, for the query loops
constexpr int kMaxPolys = 4096;
constexpr float kMinLengthForRatio = 1.0f;  // shorter paths are all end-point noise

struct Triangles {
  std::vector<float> verts;
  std::vector<int> tris;
  float minY = 0.0f, maxY = 0.0f;
  void Add(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    // Recast takes walkable triangles facing up.
    const float up = (b.z - a.z) * (c.x - a.x) - (b.x - a.x) * (c.z - a.z);
    const glm::vec3* corner[3] = {&a, up >= 0.0f ? &b : &c, up >= 0.0f ? &c : &b};
    for (const glm::vec3* p : corner) {
      if (verts.empty()) minY = maxY = p->y;
      minY = std::min(minY, p->y);
      maxY = std::max(maxY, p->y);
      tris.push_back(static_cast<int>(verts.size() / 3));
      verts.insert(verts.end(), {p->x, p->y, p->z});
    }
  }
};

float Cross2(const glm::vec3& o, const glm::vec3& a, const glm::vec3& b) {
  return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
}

// Ear clipping of a simple polygon (either winding); a fan when it finds no ear.
void Triangulate(std::vector<glm::vec3> poly, Triangles& out) {
  float area = 0.0f;
  for (size_t i = 0; i < poly.size(); ++i)
    area += Cross2(glm::vec3(0.0f), poly[i], poly[(i + 1) % poly.size()]);
  if (area < 0.0f) std::reverse(poly.begin(), poly.end());
  while (poly.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < poly.size() && !clipped; ++i) {
      const size_t n = poly.size();
      const glm::vec3 &a = poly[(i + n - 1) % n], &b = poly[i], &c = poly[(i + 1) % n];
      if (Cross2(a, b, c) <= 0.0f) continue;
      bool inside = false;
      for (size_t j = 0; j < n && !inside; ++j) {
        if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
        inside =
            Cross2(a, b, poly[j]) >= 0.0f && Cross2(b, c, poly[j]) >= 0.0f && Cross2(c, a, poly[j]) >= 0.0f;
      }
      if (inside) continue;
      out.Add(a, b, c);
      poly.erase(poly.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) break;
  }
  for (size_t i = 1; i + 1 < poly.size(); ++i) out.Add(poly[0], poly[i], poly[i + 1]);
}

// The footprint of an obstacle grown by `margin` (a box with rounded corners, as a convex hull of
// sample points), for rcMarkConvexPolyArea.
std::vector<float> GrownFootprint(const engine::NavObstacleBox& box, float margin) {
  const float yaw = glm::radians(box.yawDegrees);
  const glm::vec2 ax = glm::vec2(std::cos(yaw), -std::sin(yaw)) * (box.size.x * 0.5f);
  const glm::vec2 az = glm::vec2(std::sin(yaw), std::cos(yaw)) * (box.size.y * 0.5f);
  std::vector<glm::vec2> pts;
  for (const glm::vec2& corner :
       {box.center - ax - az, box.center + ax - az, box.center + ax + az, box.center - ax + az})
    for (int k = 0; k < 32; ++k) {
      const float a = 6.2831853f * static_cast<float>(k) / 32.0f;
      pts.push_back(corner + margin * glm::vec2(std::cos(a), std::sin(a)));
    }
  std::sort(pts.begin(), pts.end(),
            [](const glm::vec2& p, const glm::vec2& q) { return p.x < q.x || (p.x == q.x && p.y < q.y); });
  auto cross = [](const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  std::vector<glm::vec2> hull(2 * pts.size());
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
    hull[k++] = pts[i];
  }
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0.0f) --k;
    hull[k++] = pts[i - 1];
  }
  hull.resize(k - 1);
  std::vector<float> out;
  for (const glm::vec2& p : hull) out.insert(out.end(), {p.x, 0.0f, p.y});
  return out;
}

// Recast's navmesh of the region and a Detour query over it.
struct DetourSide {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  int polygons = 0;
  ~DetourSide() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
};

bool BuildDetour(const peers::RegionSurface& region, const Triangles& ground, float cellSize,
                 float agentRadius, DetourSide& out) {
  rcContext ctx(false);
  rcConfig cfg{};
  cfg.cs = cellSize;
  cfg.ch = kCellHeight;
  cfg.walkableSlopeAngle = 45.0f;
  cfg.walkableHeight = static_cast<int>(std::ceil(kAgentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(kAgentClimb / cfg.ch));
  // Ground edges are where the agent's centre may go (they are authored that way), so no erosion;
  // obstacles are carved below with the same margin our grid uses.
  cfg.walkableRadius = 0;
  cfg.maxEdgeLen = static_cast<int>(12.0f / cellSize);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 0;  // keep every pocket: our grid keeps them too
  cfg.mergeRegionArea = 400;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = 6.0f * cellSize;
  cfg.detailSampleMaxError = cfg.ch;
  // The same world-fixed lattice as our grid, with a spare cell around.
  cfg.bmin[0] = std::floor(region.boundsMin.x / cellSize) * cellSize - cellSize;
  cfg.bmin[1] = ground.minY - 1.0f;
  cfg.bmin[2] = std::floor(region.boundsMin.y / cellSize) * cellSize - cellSize;
  cfg.bmax[0] = std::ceil(region.boundsMax.x / cellSize) * cellSize + cellSize;
  cfg.bmax[1] = ground.maxY + kAgentHeight + 1.0f;
  cfg.bmax[2] = std::ceil(region.boundsMax.y / cellSize) * cellSize + cellSize;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcHeightfield* hf = rcAllocHeightfield();
  rcCompactHeightfield* chf = rcAllocCompactHeightfield();
  rcContourSet* contours = rcAllocContourSet();
  rcPolyMesh* poly = rcAllocPolyMesh();
  rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
  bool ok = rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
  const int nverts = static_cast<int>(ground.verts.size() / 3),
            ntris = static_cast<int>(ground.tris.size() / 3);
  std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
  if (ok) {
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, ground.verts.data(), nverts, ground.tris.data(),
                            ntris, areas.data());
    ok = rcRasterizeTriangles(&ctx, ground.verts.data(), nverts, ground.tris.data(), areas.data(), ntris, *hf,
                              cfg.walkableClimb);
  }
  // No ledge filter: every island edge is a drop into the sea, and the filter would take the
  // edge cells off.
  if (ok) {
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
    ok = rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf);
  }
  if (ok) {
    // Our grid blocks a cell whose centre is within agentRadius + half the cell diagonal of a
    // box; Recast marks cells by their centres too.
    const float margin = agentRadius + cellSize * 0.70710678f;
    for (const engine::NavObstacleBox& box : region.obstacles) {
      const std::vector<float> hull = GrownFootprint(box, margin);
      rcMarkConvexPolyArea(&ctx, hull.data(), static_cast<int>(hull.size() / 3), cfg.bmin[1], cfg.bmax[1],
                           RC_NULL_AREA, *chf);
    }
    ok = rcBuildDistanceField(&ctx, *chf) &&
         rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
         rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) &&
         rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly) &&
         rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail);
  }
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (ok) {
    for (int i = 0; i < poly->npolys; ++i) poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? 1 : 0;
    dtNavMeshCreateParams params{};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = kAgentHeight;
    params.walkableRadius = agentRadius;
    params.walkableClimb = kAgentClimb;
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    out.polygons = poly->npolys;
    ok = dtCreateNavMeshData(&params, &data, &dataSize);
  }
  rcFreeHeightField(hf);
  rcFreeCompactHeightfield(chf);
  rcFreeContourSet(contours);
  rcFreePolyMesh(poly);
  rcFreePolyMeshDetail(detail);
  if (!ok) return false;
  dtFreeNavMeshQuery(out.query);
  dtFreeNavMesh(out.mesh);
  out.mesh = dtAllocNavMesh();
  out.query = dtAllocNavMeshQuery();
  if (dtStatusFailed(out.mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return false;
  }
  return !dtStatusFailed(out.query->init(out.mesh, 65535));
}

struct DetourAnswer {
  bool placed = false;   // both ends found a polygon
  bool reached = false;  // the corridor ends in the goal's polygon
  float length = 0.0f;   // of the straight path, on the XZ plane
  int corners = 0;       // of the straight path, left in the scratch's `straight`
};

struct DetourScratch {
  std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(kMaxPolys);
  std::vector<float> straight = std::vector<float>(3 * kMaxPolys);
};

DetourAnswer AskDetour(const DetourSide& side, const glm::vec3& from, const glm::vec3& to, float placement,
                       DetourScratch& scratch) {
  DetourAnswer answer;
  const dtQueryFilter filter;
  const float extents[3] = {placement, kAgentHeight, placement};
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  const float a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
  side.query->findNearestPoly(a, extents, &filter, &startRef, start);
  side.query->findNearestPoly(b, extents, &filter, &endRef, end);
  if (!startRef || !endRef) return answer;
  answer.placed = true;
  int count = 0;
  const dtStatus status =
      side.query->findPath(startRef, endRef, start, end, &filter, scratch.polys.data(), &count, kMaxPolys);
  if (dtStatusFailed(status) || count == 0) return answer;
  answer.reached =
      scratch.polys[static_cast<size_t>(count - 1)] == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT);
  if (!answer.reached) return answer;
  int corners = 0;
  side.query->findStraightPath(start, end, scratch.polys.data(), count, scratch.straight.data(), nullptr,
                               nullptr, &corners, kMaxPolys);
  answer.corners = corners;
  for (int i = 1; i < corners; ++i) {
    const float* p = &scratch.straight[static_cast<size_t>(3 * (i - 1))];
    const float* q = &scratch.straight[static_cast<size_t>(3 * i)];
    answer.length += std::hypot(q[0] - p[0], q[2] - p[2]);
  }
  return answer;
}

// Whether Detour's straight path (in the scratch) runs over cells our surface does not walk: a
// sample counts only when a square of 0.6 cell around it is off our surface, so that a path
// along the border of a blocked cell does not.
float DepthOffSurface(const engine::NavGrid& grid, const DetourScratch& scratch, int corners) {
  const float cell = grid.cellSize();
  auto corner = [&](int i) {
    return glm::vec2(scratch.straight[static_cast<size_t>(3 * i)],
                     scratch.straight[static_cast<size_t>(3 * i + 2)]);
  };
  auto offBy = [&](const glm::vec2& a, float margin) {
    for (const glm::vec2 d : {glm::vec2(-margin, -margin), glm::vec2(margin, -margin),
                              glm::vec2(-margin, margin), glm::vec2(margin, margin), glm::vec2(0.0f, margin),
                              glm::vec2(0.0f, -margin), glm::vec2(margin, 0.0f), glm::vec2(-margin, 0.0f)})
      if (grid.IsOnSurface(glm::vec3(a.x + d.x, 0.0f, a.y + d.y))) return false;
    return true;
  };
  float depth = 0.0f;
  for (int i = 1; i < corners; ++i) {
    const glm::vec2 p = corner(i - 1), q = corner(i);
    const int samples = 1 + static_cast<int>(glm::length(q - p) / (0.25f * cell));
    for (int k = 0; k <= samples; ++k) {
      const glm::vec2 a = p + (q - p) * (static_cast<float>(k) / static_cast<float>(samples));
      for (float m = 0.3f; m <= 4.0f && offBy(a, m * cell); m += 0.1f) depth = std::max(depth, m);
    }
  }
  return depth;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

}  // namespace

int main(int argc, char** argv) {
  std::string scene;
  int pairCount = 0;
  if (!peers::ParseArguments(argc, argv, "peers_navigation", "pair count", 10000, 1000000, scene, pairCount))
    return 2;
  peers::RegionSurface region;
  std::string error;
  if (!peers::LoadRegion(scene, region, error)) {
    std::fprintf(stderr, "peers_navigation: %s\n", error.c_str());
    return 1;
  }

  // Ours: the same shapes through the explicit calls, so that the build measured is the surface
  // alone.
  engine::World world;
  engine::NavigationWorld nav(world);
  for (const engine::NavGroundShape& g : region.grounds) nav.AddGround(g);
  for (const engine::NavObstacleBox& o : region.obstacles) nav.AddObstacle(o);
  nav.Rebuild();
  const engine::NavGrid& grid = nav.grid();
  const float cell = grid.cellSize();
  const float radius = nav.settings().agentRadius;
  const float placement = nav.settings().placementDistance;

  Triangles ground;
  for (const engine::NavGroundShape& g : region.grounds)
    Triangulate(peers::GroundOutline3D(g, kDiscSegments), ground);
  DetourSide detour;
  double oursBuild = 1e30, peerBuild = 1e30;
  for (int run = 0; run < kBuildRuns; ++run) {
    long long t = NowNanoseconds();
    nav.Rebuild();
    oursBuild = std::min(oursBuild, MillisecondsSince(t));
    t = NowNanoseconds();
    if (!BuildDetour(region, ground, cell, radius, detour)) {
      std::fprintf(stderr, "peers_navigation: Recast could not build the navmesh\n");
      return 1;
    }
    peerBuild = std::min(peerBuild, MillisecondsSince(t));
  }

  // The same seeded pairs for both: points in walkable cells of our surface.
  const peers::SurfaceSampler sampler(grid);
  const std::vector<int>& walkable = sampler.walkable();
  engine::Random random(19);
  auto point = [&] { return sampler.Point(random); };
  std::vector<std::pair<glm::vec3, glm::vec3>> pairs;
  for (int i = 0; i < pairCount; ++i) {
    const glm::vec3 from = point();
    pairs.emplace_back(from, point());
  }

  // Interleaved rounds, best of each: the build machine is shared, and a busy spell then hits
  // both sides alike.
  std::vector<engine::NavPath> ours(pairs.size());
  std::vector<DetourAnswer> peer(pairs.size());
  DetourScratch scratch;
  double oursQuery = 1e30, peerQuery = 1e30;
  for (int run = 0; run < kQueryRuns; ++run) {
    long long t = NowNanoseconds();
    for (size_t i = 0; i < pairs.size(); ++i) nav.CalculatePath(pairs[i].first, pairs[i].second, ours[i]);
    oursQuery = std::min(oursQuery, MillisecondsSince(t));
    t = NowNanoseconds();
    for (size_t i = 0; i < pairs.size(); ++i)
      peer[i] = AskDetour(detour, pairs[i].first, pairs[i].second, placement, scratch);
    peerQuery = std::min(peerQuery, MillisecondsSince(t));
  }

  int bothReach = 0, onlyOurs = 0, onlyDetour = 0, neither = 0, unplaced = 0;
  std::vector<double> ratios;
  std::vector<size_t> differ, measured;
  for (size_t i = 0; i < pairs.size(); ++i) {
    const bool a = ours[i].status == engine::NavPathStatus::Complete;
    const bool b = peer[i].reached;
    if (!peer[i].placed) ++unplaced;
    if (a && b) {
      ++bothReach;
      if (peer[i].length >= kMinLengthForRatio) {
        ratios.push_back(ours[i].Length() / peer[i].length);
        measured.push_back(i);
      }
    } else if (a || b) {
      (a ? onlyOurs : onlyDetour)++;
      differ.push_back(i);
    } else {
      ++neither;
    }
  }
  double mean = 0.0;
  for (double r : ratios) mean += r;
  mean = ratios.empty() ? 0.0 : mean / static_cast<double>(ratios.size());

  std::printf(
      "scene %s: %zu grounds, %zu obstacles; our grid %d x %d cells of %.3g (%d walkable, %d regions); "
      "Recast %d polygons\n",
      scene.c_str(), region.grounds.size(), region.obstacles.size(), grid.width(), grid.depth(),
      static_cast<double>(cell), grid.walkableCount(), grid.regionCount(), detour.polygons);
  // Our connected regions: size and extent, to place a pocket that Detour sees joined.
  std::vector<int> regionCells(static_cast<size_t>(std::max(grid.regionCount(), 0)), 0);
  std::vector<glm::vec4> regionBox(regionCells.size(), glm::vec4(1e9f, 1e9f, -1e9f, -1e9f));
  for (int index : walkable) {
    const int x = index % grid.width(), z = index / grid.width(), r = grid.Region(x, z);
    if (r < 0 || r >= static_cast<int>(regionCells.size())) continue;
    const glm::vec2 c = grid.CellCenter(x, z);
    glm::vec4& b = regionBox[static_cast<size_t>(r)];
    b = glm::vec4(std::min(b.x, c.x), std::min(b.y, c.y), std::max(b.z, c.x), std::max(b.w, c.y));
    ++regionCells[static_cast<size_t>(r)];
  }
  for (size_t r = 0; r < regionCells.size(); ++r) {
    // What walls a small pocket in: cells carved by an obstacle's margin, or cells off the ground.
    int carved = 0, offGround = 0;
    if (regionCells[r] < 100)
      for (int index : walkable) {
        const int x = index % grid.width(), z = index / grid.width();
        if (grid.Region(x, z) != static_cast<int>(r)) continue;
        for (int oz = -1; oz <= 1; ++oz)
          for (int ox = -1; ox <= 1; ++ox) {
            if (grid.IsWalkable(x + ox, z + oz)) continue;
            const glm::vec2 c = grid.CellCenter(x + ox, z + oz);
            (grid.IsCarved(glm::vec3(c.x, 0.0f, c.y)) ? carved : offGround)++;
          }
      }
    std::printf("our region %zu: %d cells, x %.2f..%.2f, z %.2f..%.2f", r, regionCells[r],
                static_cast<double>(regionBox[r].x), static_cast<double>(regionBox[r].z),
                static_cast<double>(regionBox[r].y), static_cast<double>(regionBox[r].w));
    if (regionCells[r] < 100)
      std::printf(" (walled by %d carved and %d off-ground neighbours)", carved, offGround);
    std::printf("\n");
  }
  std::printf("%d seeded pairs (points in walkable cells of our surface)\n\n", pairCount);
  std::printf("| measure | ours | Recast/Detour | ours / peer |\n|---|---|---|---|\n");
  std::printf("| surface build (best of %d) | %.3f ms | %.3f ms | %.2f |\n", kBuildRuns, oursBuild, peerBuild,
              oursBuild / peerBuild);
  std::printf("| %d path queries (best of %d) | %.2f ms | %.2f ms | %.2f |\n", pairCount, kQueryRuns,
              oursQuery, peerQuery, oursQuery / peerQuery);
  std::printf("| path length, mean over %zu pairs both reach (>= %.0f unit) | | | %.4f |\n", ratios.size(),
              static_cast<double>(kMinLengthForRatio), mean);
  std::printf("| path length, median / p95 / max | | | %.4f / %.4f / %.4f |\n", Percentile(ratios, 0.5),
              Percentile(ratios, 0.95), Percentile(ratios, 1.0));
  std::printf("| path length, min | | | %.4f |\n", Percentile(ratios, 0.0));
  std::printf("| reachability agrees | | | %d of %d |\n\n", bothReach + neither, pairCount);
  int inView = 0;
  for (const auto& p : pairs)
    inView += grid.LineOfSight(glm::vec2(p.first.x, p.first.z), glm::vec2(p.second.x, p.second.z)) ? 1 : 0;
  std::printf(
      "both reach %d, neither %d, only ours %d, only Detour %d; Detour found no polygon near an end: %d; "
      "ends in straight view of each other: %d\n",
      bothReach, neither, onlyOurs, onlyDetour, unplaced, inView);
  for (size_t k = 0; k < differ.size() && k < 8; ++k) {
    const size_t i = differ[k];
    std::printf("  differs: (%.2f, %.2f) -> (%.2f, %.2f): ours %s, Detour %s%s\n",
                static_cast<double>(pairs[i].first.x), static_cast<double>(pairs[i].first.z),
                static_cast<double>(pairs[i].second.x), static_cast<double>(pairs[i].second.z),
                ours[i].status == engine::NavPathStatus::Complete ? "complete" : "partial",
                peer[i].reached ? "reached" : "not reached",
                peer[i].placed ? "" : " (no polygon near an end)");
  }
  // Pairs where ours is longer: does Detour's path cut over ground our surface does not walk
  // (an obstacle's margin, past a shore), and how deep (in cells)?
  int longer = 0, cutting = 0, half = 0, deep = 0;
  for (size_t r = 0; r < ratios.size(); ++r) {
    if (ratios[r] <= 1.02) continue;
    ++longer;
    const size_t i = measured[r];
    const DetourAnswer again = AskDetour(detour, pairs[i].first, pairs[i].second, placement, scratch);
    const float depth = DepthOffSurface(grid, scratch, again.corners);
    cutting += depth > 0.0f ? 1 : 0;
    half += depth > 0.5f ? 1 : 0;
    deep += depth > 1.0f ? 1 : 0;
  }
  std::printf(
      "pairs where ours is over 2 %% longer: %d; Detour's path runs over ground our surface keeps free on %d "
      "of them, deeper than half a cell on %d, than a cell on %d\n",
      longer, cutting, half, deep);
  // The pairs at both ends of the length ratio, to see where the two differ.
  std::vector<size_t> order(ratios.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::sort(order.begin(), order.end(), [&](size_t p, size_t q) { return ratios[p] < ratios[q]; });
  for (size_t k = 0; k < order.size() && k < 6; ++k) {
    const size_t r = k < 3 ? order[k] : order[order.size() - 6 + k];
    const size_t i = measured[r];
    const DetourAnswer again = AskDetour(detour, pairs[i].first, pairs[i].second, placement, scratch);
    const float depth = DepthOffSurface(grid, scratch, again.corners);
    std::printf(
        "  ratio %.4f: (%.2f, %.2f) -> (%.2f, %.2f): ours %.3f (%zu corners), Detour %.3f (off our surface "
        "by up to %.1f cells)\n",
        ratios[r], static_cast<double>(pairs[i].first.x), static_cast<double>(pairs[i].first.z),
        static_cast<double>(pairs[i].second.x), static_cast<double>(pairs[i].second.z),
        static_cast<double>(ours[i].Length()), ours[i].corners.size(), static_cast<double>(peer[i].length),
        static_cast<double>(depth));
  }
  return 0;
}
