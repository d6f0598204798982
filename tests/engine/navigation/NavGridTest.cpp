/*
 * Tests the walkable grid built from ground shapes and obstacle boxes, and the world service that
 * finds paths on it. The grid tests go through the local Build helper and ask the finished grid
 * about height, regions, sight lines and nearest points. The path tests add shapes to a
 * NavigationWorld and check the status, corners and length of the paths it returns. Height is y
 * throughout, and a glm::vec2 holds x and z, so its y member is a z coordinate. One test compares
 * path lengths with a separate Dijkstra search over the same cells, so that the path finder is not
 * measured against itself.
 */
#include <functional>
#include <limits>
#include <queue>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/navigation/NavGrid.h"
#include "engine/navigation/NavTestUtil.h"
#include "engine/navigation/NavigationWorld.h"

using namespace engine;
using navtest::DistanceToBox;
using navtest::PathStaysOnSurface;

namespace {

// Turns vectors of values into the pointer lists that NavGrid::Build takes. The pointers refer to
// the caller's elements, often temporaries, so the returned grid must not rely on them later.
NavGrid Build(const std::vector<NavGroundShape>& grounds, const std::vector<NavObstacleBox>& obstacles = {},
              float cellSize = 0.25f, float radius = 0.5f) {
  std::vector<const NavGroundShape*> g;
  // The loop variable has to be a reference, because the address of a copy would dangle after each
  // step.
  for (const auto& s : grounds) g.push_back(&s);
  std::vector<const NavObstacleBox*> o;
  for (const auto& b : obstacles) o.push_back(&b);
  NavGrid grid;
  grid.Build(g, o, cellSize, radius);
  return grid;
}

struct ShapeCase {
  const char* name;
  NavGroundShape shape;
  std::vector<glm::vec3> inside;  // y: expected walking height there
  std::vector<glm::vec3> outside;
};

TEST(NavGrid, GroundShapesCoverTheirAreaAtTheirHeight) {
  // Each shape has points that tell it from a similar one. The turned box contains the offset
  // (1.2, -1.2) but not (1.2, 1.2), which fixes the direction of rotation. The point (4, 4) is in
  // the notch of the L, inside its bounding box but outside the shape. The bridge rises 2 over a
  // length of 10, so its height at z = 5 is 1.
  const std::vector<ShapeCase> cases = {
      {"box turned 45 degrees",
       NavGroundShape::Box({10, 2, 0}, {4, 2}, 45.0f),
       {{10, 2, 0}, {11.2f, 2, -1.2f}, {8.8f, 2, 1.2f}},
       {{11.2f, 0, 1.2f}, {8.8f, 0, -1.2f}, {12.5f, 0, 0}}},
      {"disc",
       NavGroundShape::Disc({-5, 1, 5}, 3.0f),
       {{-5, 1, 5}, {-7.5f, 1, 5}, {-5, 1, 7.6f}},
       {{-7.5f, 0, 7.5f}, {-5, 0, 8.4f}}},
      {"concave polygon (an L)",
       NavGroundShape::Polygon({{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 6}, {0, 6}}, 0.5f),
       {{1, 0.5f, 1}, {5, 0.5f, 1}, {1, 0.5f, 5}},
       {{4, 0, 4}, {7, 0, 1}, {-1, 0, 3}}},
      {"bridge rising from 0 to 2",
       NavGroundShape::Bridge({0, 0, 0}, {0, 2, 10}, 2.0f),
       {{0, 0, 0.2f}, {0, 1, 5}, {0.8f, 2, 9.8f}},
       {{1.4f, 0, 5}, {0, 0, 10.6f}, {0, 0, -0.6f}}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const NavGrid grid = Build({c.shape});
    for (const glm::vec3& p : c.inside) {
      EXPECT_TRUE(grid.IsOnSurface(p)) << p.x << "," << p.z;
      // The table rounds the bridge heights: at z = 0.2 the slope gives 0.04 where the table says
      // 0, so the check needs some tolerance.
      EXPECT_NEAR(grid.HeightAt(p.x, p.z), p.y, 0.15f) << p.x << "," << p.z;
    }
    for (const glm::vec3& p : c.outside) EXPECT_FALSE(grid.IsOnSurface(p)) << p.x << "," << p.z;
  }
}

TEST(NavGrid, OverlappingGroundTakesTheHighestShapeAndCellsStayOnAFixedLattice) {
  const NavGroundShape low = NavGroundShape::Box({0, 0, 0}, {10, 10});
  const NavGroundShape high = NavGroundShape::Box({0, 1, 0}, {2, 2});
  // Both orders are built, so the result cannot come from whichever shape was added last.
  EXPECT_FLOAT_EQ(Build({low, high}).HeightAt(0.1f, 0.1f), 1.0f);
  EXPECT_FLOAT_EQ(Build({high, low}).HeightAt(0.1f, 0.1f), 1.0f);
  // More ground elsewhere leaves the cells that were already there where they were.
  const NavGrid small = Build({low});
  const NavGrid large = Build({low, NavGroundShape::Box({40, 0, -13}, {10, 10})});
  // The step of 0.37 is no multiple of the 0.25 cell, so the samples fall at varying places within
  // cells. Centres are compared instead of indices, because each grid may count from its own
  // corner. Exact equality holds only if both take their cells from the same lattice.
  for (float x = -4.9f; x < 5.0f; x += 0.37f) {
    const glm::vec2 a = small.CellCenter(small.CellX(x), small.CellZ(x * 0.5f));
    const glm::vec2 b = large.CellCenter(large.CellX(x), large.CellZ(x * 0.5f));
    EXPECT_EQ(a, b);
  }
}

TEST(NavGrid, ObstaclesCarveAMarginOfTheAgentRadiusAndNoMore) {
  const float radius = 0.5f, cell = 0.25f;
  const NavObstacleBox box = NavObstacleBox::Make({0.3f, 0, -0.2f}, {3, 1.5f}, 30.0f);
  const NavGrid grid = Build({NavGroundShape::Box({0, 0, 0}, {12, 12})}, {box}, cell, radius);
  int blocked = 0;
  for (int iz = 0; iz < grid.depth(); ++iz) {
    for (int ix = 0; ix < grid.width(); ++ix) {
      const glm::vec2 c = grid.CellCenter(ix, iz);
      // The ground ends at 6, and a cell there can be blocked with no obstacle near it, which
      // would break the upper limit tested below.
      if (std::fabs(c.x) > 5.5f || std::fabs(c.y) > 5.5f) continue;  // near the ground's edge
      const float d = DistanceToBox({c.x, 0, c.y}, box);
      // The offsets stop at 0.4999 because at 0.5 a point lies on the border shared with the next
      // cell.
      if (grid.IsWalkable(ix, iz)) {
        // No point of a walkable cell comes within the radius: test its corners and centre.
        for (float ox : {-0.5f, 0.0f, 0.4999f})
          for (float oz : {-0.5f, 0.0f, 0.4999f})
            EXPECT_GT(DistanceToBox({c.x + ox * cell, 0, c.y + oz * cell}, box), radius);
      } else {
        ++blocked;
        // 0.7072 is just above half the diagonal of a unit square, 0.70711. A blocked cell has
        // some point within the radius, and its centre is at most half a diagonal from that point,
        // so the limit here is 0.5 + 0.25 * 0.7072 = 0.677.
        EXPECT_LE(d, radius + cell * 0.7072f) << "blocked cell farther than the margin";
      }
    }
  }
  // Without any blocked cell the upper limit would never have been tested.
  EXPECT_GT(blocked, 0);
}

TEST(NavGrid, LineOfSightNeedsBothCellsBesideAnExactCorner) {
  // Ground of two diagonal 1x1 squares touching at a corner (cells of 0.5: 2x2 cells each).
  const NavGrid grid =
      Build({NavGroundShape::Box({0.5f, 0, 0.5f}, {1, 1}), NavGroundShape::Box({1.5f, 0, 1.5f}, {1, 1})}, {},
            0.5f, 0.0f);
  EXPECT_TRUE(grid.LineOfSight({0.25f, 0.25f}, {0.75f, 0.75f}));
  // The line passes exactly through (1, 1). Both end cells are ground, but the two cells beside
  // the corner are not, so there is no width to pass through.
  EXPECT_FALSE(grid.LineOfSight({0.75f, 0.75f}, {1.25f, 1.25f}));  // through the touching corner
  EXPECT_FALSE(grid.LineOfSight({0.75f, 0.25f}, {1.25f, 0.25f}));  // into a cell that is not ground
  // Regions follow the same rule as sight lines: touching at a corner does not connect the two
  // squares.
  EXPECT_EQ(grid.regionCount(), 2);
  EXPECT_NE(grid.RegionAt({0.5f, 0, 0.5f}), grid.RegionAt({1.5f, 0, 1.5f}));
}

TEST(NavGrid, NearestFindsTheClosestSurfacePointWithinRangeAndRegion) {
  const NavGrid grid =
      Build({NavGroundShape::Box({0, 0, 0}, {4, 4}), NavGroundShape::Box({10, 0, 0}, {4, 4})});
  // On the surface: the point itself.
  const auto on = grid.Nearest({1, 0, 1}, 0.1f);
  ASSERT_TRUE(on);
  EXPECT_NEAR(on->x, 1.0f, 1e-4f);
  EXPECT_NEAR(on->z, 1.0f, 1e-4f);
  // Between the islands: the nearer edge, within the range only.
  const auto mid = grid.Nearest({6.5f, 0, 0.3f}, 10.0f);
  ASSERT_TRUE(mid);
  EXPECT_NEAR(mid->x, 8.0f, 0.01f);
  EXPECT_NEAR(mid->z, 0.3f, 1e-4f);
  // The nearest edge is 1.5 away, which is beyond a range of 1.
  EXPECT_FALSE(grid.Nearest({6.5f, 0, 0.3f}, 1.0f));
  // Restricted to the first island's region.
  const auto left = grid.Nearest({6.5f, 0, 0.3f}, 10.0f, grid.RegionAt({0, 0, 0}));
  ASSERT_TRUE(left);
  // The first island is chosen although it is farther away, because the region argument rules out
  // the other one.
  EXPECT_NEAR(left->x, 2.0f, 0.01f);
  // Far outside the grid, and bad input.
  const auto far = grid.Nearest({-5000, 0, 0.5f}, std::numeric_limits<float>::infinity());
  ASSERT_TRUE(far);
  EXPECT_NEAR(far->x, -2.0f, 0.01f);
  // A NaN position, a negative range and a grid that was never built each give an empty result
  // instead of a point.
  EXPECT_FALSE(grid.Nearest({std::nanf(""), 0, 0}, 100.0f));
  EXPECT_FALSE(grid.Nearest({1, 0, 1}, -1.0f));
  EXPECT_FALSE(NavGrid().Nearest({0, 0, 0}, 100.0f));
}

TEST(NavGrid, RegionTooLargeForTheCellSizeIsBuiltCoarserWithAWarning) {
  LogCapture log;
  // At 0.25 per cell a side of 2000 would need 8000 cells, 64 million in all, so the grid has to
  // choose larger cells.
  const NavGrid grid = Build({NavGroundShape::Box({0, 0, 0}, {2000, 2000})});
  EXPECT_GT(grid.cellSize(), 0.25f);
  EXPECT_LE(grid.cellCount(), NavGrid::kMaxCells);
  // One unit inside the corner of the ground, to show that coarse cells still reach close to its
  // edge.
  EXPECT_TRUE(grid.IsOnSurface({999, 0, -999}));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Navigation region too large"));
}

TEST(NavigationWorld, RefusesInvalidShapesAndSettingsWithAReason) {
  World world;
  NavigationWorld nav(world);
  LogCapture log;
  struct Bad {
    NavGroundShape shape;
    const char* reason;
  };
  // The two ends of the bridge differ only in height, so it has no direction in the XZ plane. The
  // coordinate 2e7 is finite, but too far out to be accepted.
  const std::vector<Bad> bad = {
      {NavGroundShape::Box({std::nanf(""), 0, 0}, {1, 1}), "non-finite"},
      {NavGroundShape::Box({0, 0, 0}, {-1, 1}), "size is not positive"},
      {NavGroundShape::Disc({0, 0, 0}, 0.0f), "radius is not positive"},
      {NavGroundShape::Polygon({{0, 0}, {1, 1}}), "fewer than three points"},
      {NavGroundShape::Bridge({1, 0, 1}, {1, 3, 1}, 2.0f), "same place"},
      {NavGroundShape::Box({2e7f, 0, 0}, {1, 1}), "out-of-range"},
  };
  for (const Bad& b : bad) {
    log.Clear();
    // An id of 0 means that nothing was added.
    EXPECT_EQ(nav.AddGround(b.shape), 0) << b.reason;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, b.reason)) << b.reason;
  }
  EXPECT_EQ(nav.AddObstacle(NavObstacleBox::Make({0, 0, 0}, {-2, 1})), 0);
  EXPECT_FALSE(nav.RemoveGround(42));
  // Refused shapes leave no trace: the grid stays empty, and even a wide search finds no surface.
  EXPECT_TRUE(nav.grid().empty());
  EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 100.0f));

  log.Clear();
  NavSettings s;
  s.cellSize = 0.0f;
  s.agentRadius = -1.0f;
  s.pathSearchBudget = 0;
  // Each bad setting is replaced separately and logs one warning, which makes the three counted
  // below.
  nav.SetSettings(s);
  EXPECT_EQ(nav.settings().cellSize, 0.25f);
  EXPECT_EQ(nav.settings().agentRadius, 0.5f);
  EXPECT_EQ(nav.settings().pathSearchBudget, NavSettings().pathSearchBudget);
  EXPECT_EQ(log.Count(LogLevel::Warning), 3);

  // A second service for the same world is refused and does nothing.
  log.Clear();
  // Constructing it does not fail, but the world must go on returning the first service while this
  // one exists.
  NavigationWorld second(world);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "already exists"));
  EXPECT_EQ(world.Service<NavigationWorld>(), &nav);
}

TEST(NavPath, GoesAroundAnObstacleAndSmoothingShortensTheGridPath) {
  World world;
  NavigationWorld nav(world);
  nav.AddGround(NavGroundShape::Box({0, 0, 0}, {20, 20}));
  // A wall 1 wide and 12 long, centred at z = 1 and turned a little, which blocks the direct line
  // between the two points below.
  const NavObstacleBox wall = NavObstacleBox::Make({0, 0, 1}, {1, 12}, 10.0f);
  nav.AddObstacle(wall);
  const glm::vec3 from(-5, 0, 0.3f), to(5, 0, -0.4f);

  NavPath smooth, raw;
  ASSERT_TRUE(nav.CalculatePath(from, to, smooth));
  // The last argument turns smoothing off and leaves the path as a chain of neighbouring cells.
  ASSERT_TRUE(nav.CalculatePath(from, to, raw, false));
  EXPECT_EQ(smooth.status, NavPathStatus::Complete);
  // The ends are the points that were asked for, not the centres of their cells.
  EXPECT_EQ(smooth.corners.front(), glm::vec3(from.x, 0, from.z));
  EXPECT_EQ(smooth.corners.back(), glm::vec3(to.x, 0, to.z));
  const NavGrid& grid = nav.grid();
  for (const NavPath* p : {&smooth, &raw}) {
    EXPECT_TRUE(PathStaysOnSurface(grid, *p));
    for (size_t i = 1; i < p->corners.size(); ++i) {
      const glm::vec3 a = p->corners[i - 1], b = p->corners[i];
      // Tests 201 points on each segment, because two corners can both be clear of the wall while
      // the line between them cuts into its margin. The 0.5 is the default agent radius.
      for (int k = 0; k <= 200; ++k) EXPECT_GT(DistanceToBox(a + (b - a) * (k / 200.0f), wall), 0.5f);
    }
  }
  // The wall is passed at one of its ends, and the smoothed path is a few corners, not cells.
  EXPECT_LT(smooth.corners.size(), 6u);
  // Going from x = -5 to 5 takes at least 10 / 0.25 = 40 steps, which already means more than 40
  // corners.
  EXPECT_GT(raw.corners.size(), 40u);
  EXPECT_LT(smooth.Length(), raw.Length() - 0.5f);
  const float straight = glm::length(to - from);
  // The direct line is about 10.02 long, so a path at least 2 longer has really gone round the
  // wall.
  EXPECT_GT(smooth.Length(), straight + 2.0f);
}

// Dijkstra over the 8 neighbours without corner cutting, straight from the grid's cells: the
// length the path finder's grid path must match.
float ReferenceLength(const NavGrid& grid, int sx, int sz, int gx, int gz) {
  // Relies on cells being numbered row by row, k = z * w + x, which the remainder and division
  // below undo.
  const int w = grid.width();
  std::vector<float> dist(size_t(grid.cellCount()), std::numeric_limits<float>::infinity());
  using Item = std::pair<float, int>;
  // std::greater puts the smallest distance on top, as pairs compare their first member first.
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
  dist[size_t(grid.Index(sx, sz))] = 0.0f;
  open.push({0.0f, grid.Index(sx, sz)});
  while (!open.empty()) {
    const auto [d, k] = open.top();
    open.pop();
    // Finding a shorter way pushes a second entry for the cell and leaves the old one queued; such
    // outdated entries are dropped here.
    if (d > dist[size_t(k)]) continue;
    const int x = k % w, z = k / w;
    // No step has a negative cost, so the distance of a cell is final once it leaves the queue and
    // the search can stop.
    if (x == gx && z == gz) return d;
    for (int dz = -1; dz <= 1; ++dz) {
      for (int dx = -1; dx <= 1; ++dx) {
        // Neighbours of a border cell lie outside the grid, so this counts on IsWalkable being
        // false there before Index is used.
        if ((dx == 0 && dz == 0) || !grid.IsWalkable(x + dx, z + dz)) continue;
        // A diagonal step needs both cells beside it to be walkable, otherwise it would clip the
        // corner of a blocked one.
        if (dx != 0 && dz != 0 && (!grid.IsWalkable(x + dx, z) || !grid.IsWalkable(x, z + dz))) continue;
        // With cells of 0.5, a straight step costs 0.5 and a diagonal one about 0.707.
        const float nd = d + grid.cellSize() * (dx != 0 && dz != 0 ? std::sqrt(2.0f) : 1.0f);
        const int nk = grid.Index(x + dx, z + dz);
        if (nd < dist[size_t(nk)]) {
          dist[size_t(nk)] = nd;
          open.push({nd, nk});
        }
      }
    }
  }
  // Means that the goal cannot be reached. The caller avoids this by taking both cells from one
  // region.
  return -1.0f;
}

TEST(NavPath, GridPathIsAShortestPathWithoutCornerCutting) {
  World world;
  // A fixed seed gives the same obstacles and cell pairs on each run, so a failure can be
  // repeated.
  world.random().Seed(99);
  NavigationWorld nav(world);
  NavSettings settings;
  settings.cellSize = 0.5f;
  settings.agentRadius = 0.25f;
  nav.SetSettings(settings);
  nav.AddGround(NavGroundShape::Box({0, 0, 0}, {30, 30}));
  nav.AddGround(NavGroundShape::Disc({16, 0, 16}, 6));
  Random& random = world.random();
  for (int i = 0; i < 25; ++i)
    nav.AddObstacle(NavObstacleBox::Make({random.Range(-13.0f, 13.0f), 0, random.Range(-13.0f, 13.0f)},
                                         {random.Range(0.5f, 6.0f), random.Range(0.5f, 2.0f)},
                                         random.Range(0.0f, 180.0f)));
  const NavGrid& grid = nav.grid();
  int compared = 0;
  while (compared < 30) {
    const int sx = random.Range(0, grid.width()), sz = random.Range(0, grid.depth());
    const int gx = random.Range(0, grid.width()), gz = random.Range(0, grid.depth());
    // Unusable pairs are drawn again without being counted, so the loop ends only after 30 real
    // comparisons.
    if (!grid.IsWalkable(sx, sz) || !grid.IsWalkable(gx, gz) || grid.Region(sx, sz) != grid.Region(gx, gz))
      continue;
    // Starting and ending at cell centres makes the raw length a plain sum of grid steps, as in
    // the reference.
    const glm::vec2 s = grid.CellCenter(sx, sz), g = grid.CellCenter(gx, gz);
    NavPath raw, smooth;
    ASSERT_TRUE(nav.CalculatePath({s.x, 0, s.y}, {g.x, 0, g.y}, raw, false));
    ASSERT_TRUE(nav.CalculatePath({s.x, 0, s.y}, {g.x, 0, g.y}, smooth));
    const float reference = ReferenceLength(grid, sx, sz, gx, gz);
    // The tolerance grows with the length, because rounding adds up over many steps: for a length
    // of 20 it is 0.021.
    EXPECT_NEAR(raw.Length(), reference, 1e-3f * (1.0f + reference));
    // Every raw step goes to one of the 8 neighbours.
    for (size_t i = 1; i < raw.corners.size(); ++i) {
      const glm::vec3 d = raw.corners[i] - raw.corners[i - 1];
      // Takes the larger offset of the two axes, which is one cell for straight and diagonal steps
      // alike.
      EXPECT_LE(std::max(std::fabs(d.x), std::fabs(d.z)), grid.cellSize() * 1.001f);
    }
    EXPECT_TRUE(PathStaysOnSurface(grid, raw));
    EXPECT_TRUE(PathStaysOnSurface(grid, smooth));
    EXPECT_LE(smooth.Length(), raw.Length() + 1e-3f);
    ++compared;
  }
}

TEST(NavPath, DestinationOffTheSurfaceOrOutOfReachEndsAtTheNearestReachablePoint) {
  World world;
  NavigationWorld nav(world);
  // The islands cover x from -5 to 5 and from 15 to 25, with a gap of 10 between them.
  nav.AddGround(NavGroundShape::Box({0, 0, 0}, {10, 10}));
  nav.AddGround(NavGroundShape::Box({20, 0, 0}, {10, 10}));
  NavPath path;
  // In the water between the islands, nearer the second one: still the first island's edge.
  ASSERT_TRUE(nav.CalculatePath({0, 0, 0}, {13, 0, 2}, path));
  EXPECT_EQ(path.status, NavPathStatus::Partial);
  // x = 13 is 2 away from the second island and 8 from the first, but only the first can be
  // reached, so the path ends on its edge at x = 5.
  EXPECT_NEAR(path.corners.back().x, 5.0f, 0.01f);
  EXPECT_NEAR(path.corners.back().z, 2.0f, 0.01f);
  // On the other island.
  ASSERT_TRUE(nav.CalculatePath({0, 0, 0}, {20, 0, -1}, path));
  // The goal is on ground this time, but in another region. That still counts as a partial path,
  // and CalculatePath returns true.
  EXPECT_EQ(path.status, NavPathStatus::Partial);
  EXPECT_NEAR(path.corners.back().x, 5.0f, 0.01f);
  EXPECT_NEAR(path.corners.back().z, -1.0f, 0.01f);
  // A start off the surface gives no path.
  EXPECT_FALSE(nav.CalculatePath({10, 0, 0}, {0, 0, 0}, path));
  EXPECT_EQ(path.status, NavPathStatus::Invalid);
  // path still held the corners of the previous call, so a failed call has to clear them as well.
  EXPECT_TRUE(path.corners.empty());
}

}  // namespace
