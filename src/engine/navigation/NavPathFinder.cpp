#include "engine/navigation/NavPathFinder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

constexpr uint32_t kStraight = 1000;
constexpr uint32_t kDiagonal = 1414;

uint32_t Octile(int ax, int az, int bx, int bz) {
  const uint32_t dx = static_cast<uint32_t>(std::abs(ax - bx));
  const uint32_t dz = static_cast<uint32_t>(std::abs(az - bz));
  const uint32_t lo = std::min(dx, dz), hi = std::max(dx, dz);
  return kStraight * (hi - lo) + kDiagonal * lo;
}

}  // namespace

void NavPathFinder::Prepare(const NavGrid& grid) {
  const int n = grid.cellCount();
  if (n != _cells || grid.width() != _width) {
    _cells = n;
    _width = grid.width();
    _state.assign(size_t(n), CellState{});
    _stamp = 0;
  }
  if (++_stamp == 0) {  // wrapped: old marks could read as current
    std::fill(_state.begin(), _state.end(), CellState{});
    _stamp = 1;
  }
}

// Jump point search (Harabor and Grastien), in its form for grids without corner cutting: from
// each node the search runs along straight and diagonal lines and only stops (and queues a node)
// where a turn could be needed, so open ground costs a scan instead of a queue entry per cell.
// It finds the same path costs as a plain A* over the 8 neighbours.
int NavPathFinder::JumpStraight(const NavGrid& grid, int x, int z, int dx, int dz, int goal) {
  const int w = _width;
  for (;;) {
    const int k = z * w + x;
    ++_work;
    if (!grid.IsWalkableIndex(k)) return -1;
    if (k == goal) return k;
    if (dx != 0) {
      if ((grid.IsWalkableIndex(k - w) && !grid.IsWalkableIndex(k - w - dx)) ||
          (grid.IsWalkableIndex(k + w) && !grid.IsWalkableIndex(k + w - dx)))
        return k;
    } else {
      if ((grid.IsWalkableIndex(k - 1) && !grid.IsWalkableIndex(k - 1 - dz * w)) ||
          (grid.IsWalkableIndex(k + 1) && !grid.IsWalkableIndex(k + 1 - dz * w)))
        return k;
    }
    x += dx;
    z += dz;
  }
}

int NavPathFinder::Jump(const NavGrid& grid, int x, int z, int dx, int dz, int goal) {
  if (dx == 0 || dz == 0) return JumpStraight(grid, x, z, dx, dz, goal);
  const int w = _width;
  for (;;) {
    const int k = z * w + x;
    ++_work;
    if (!grid.IsWalkableIndex(k)) return -1;
    if (k == goal) return k;
    if (JumpStraight(grid, x + dx, z, dx, 0, goal) >= 0 || JumpStraight(grid, x, z + dz, 0, dz, goal) >= 0)
      return k;
    // The next diagonal step needs both cells beside it.
    if (!grid.IsWalkableIndex(k + dx) || !grid.IsWalkableIndex(k + dz * w)) return -1;
    x += dx;
    z += dz;
  }
}

bool NavPathFinder::Search(const NavGrid& grid, int start, int goal, int* expanded) {
  Prepare(grid);
  _work = 0;
  const int w = grid.width();
  const int gx = goal % w, gz = goal / w;
  // Min-heap on (f, h, cell): among equal f prefer the cell nearer the goal, then the lower index.
  auto later = [](const OpenEntry& a, const OpenEntry& b) {
    if (a.f != b.f) return a.f > b.f;
    if (a.h != b.h) return a.h > b.h;
    return a.cell > b.cell;
  };
  // The grid's outermost rows and columns are never walkable, so the neighbours of a walkable
  // cell are always inside the grid: no bounds checks below.
  CellState* state = _state.data();
  _open.clear();
  state[start].stamp = _stamp;
  state[start].g = 0;
  state[start].parent = -1;
  const uint32_t h0 = Octile(start % w, start / w, gx, gz);
  _open.push_back({h0, h0, start});
  bool found = false;
  int dirs[8][2];
  while (!_open.empty()) {
    std::pop_heap(_open.begin(), _open.end(), later);
    const OpenEntry top = _open.back();
    _open.pop_back();
    CellState& cur = state[top.cell];
    if (cur.closed == _stamp) continue;  // a stale duplicate
    cur.closed = _stamp;
    ++_work;
    if (top.cell == goal) {
      found = true;
      break;
    }
    const int k = top.cell;
    const int cx = k % w, cz = k / w;
    auto walk = [&](int ox, int oz) { return grid.IsWalkableIndex(k + ox + oz * w); };

    // The directions worth following from here, given the direction we came in.
    int n = 0;
    auto add = [&](int ox, int oz) {
      dirs[n][0] = ox;
      dirs[n][1] = oz;
      ++n;
    };
    if (cur.parent < 0) {
      const bool e = walk(1, 0), wst = walk(-1, 0), nth = walk(0, 1), sth = walk(0, -1);
      if (e) add(1, 0);
      if (wst) add(-1, 0);
      if (nth) add(0, 1);
      if (sth) add(0, -1);
      if (e && nth) add(1, 1);
      if (e && sth) add(1, -1);
      if (wst && nth) add(-1, 1);
      if (wst && sth) add(-1, -1);
    } else {
      const int px = cur.parent % w, pz = cur.parent / w;
      const int dx = (cx > px) - (cx < px), dz = (cz > pz) - (cz < pz);
      if (dx != 0 && dz != 0) {
        const bool alongZ = walk(0, dz), alongX = walk(dx, 0);
        if (alongZ) add(0, dz);
        if (alongX) add(dx, 0);
        if (alongZ && alongX) add(dx, dz);
      } else if (dx != 0) {
        const bool next = walk(dx, 0), up = walk(0, 1), down = walk(0, -1);
        if (next) {
          add(dx, 0);
          if (up) add(dx, 1);
          if (down) add(dx, -1);
        }
        if (up) add(0, 1);
        if (down) add(0, -1);
      } else {
        const bool next = walk(0, dz), right = walk(1, 0), left = walk(-1, 0);
        if (next) {
          add(0, dz);
          if (right) add(1, dz);
          if (left) add(-1, dz);
        }
        if (right) add(1, 0);
        if (left) add(-1, 0);
      }
    }

    const uint32_t g = cur.g;
    for (int i = 0; i < n; ++i) {
      const int jp = Jump(grid, cx + dirs[i][0], cz + dirs[i][1], dirs[i][0], dirs[i][1], goal);
      if (jp < 0) continue;
      CellState& next = state[jp];
      const int jx = jp % w, jz = jp / w;
      const uint32_t ng = g + Octile(cx, cz, jx, jz);  // the leg is one straight or diagonal line
      if (next.stamp == _stamp) {
        if (next.closed == _stamp || next.g <= ng) continue;
      } else {
        next.stamp = _stamp;
      }
      next.g = ng;
      next.parent = k;
      const uint32_t h = Octile(jx, jz, gx, gz);
      _open.push_back({ng + h, h, jp});
      std::push_heap(_open.begin(), _open.end(), later);
    }
  }
  if (expanded) *expanded = _work;
  if (!found) return false;
  // Jump points back to the start, then every cell between them (each leg is one line).
  _jumpPoints.clear();
  for (int c = goal; c >= 0; c = state[c].parent) _jumpPoints.push_back(c);
  std::reverse(_jumpPoints.begin(), _jumpPoints.end());
  _cellsOnPath.clear();
  _cellsOnPath.push_back(_jumpPoints[0]);
  for (size_t i = 1; i < _jumpPoints.size(); ++i) {
    const int a = _jumpPoints[i - 1], b = _jumpPoints[i];
    const int ax = a % w, az = a / w, bx = b % w, bz = b / w;
    const int dx = (bx > ax) - (bx < ax), dz = (bz > az) - (bz < az);
    for (int x = ax, z = az; x != bx || z != bz;) {
      x += dx;
      z += dz;
      _cellsOnPath.push_back(z * w + x);
    }
  }
  return true;
}

NavPathStatus NavPathFinder::FindPath(const NavGrid& grid, const glm::vec3& from, const glm::vec3& to,
                                      bool smooth, NavPath& out, int* expanded) {
  out.Clear();
  if (expanded) *expanded = 0;
  const int sx = grid.CellX(from.x), sz = grid.CellZ(from.z);
  const int region = grid.Region(sx, sz);
  if (region < 0 || !std::isfinite(to.x) || !std::isfinite(to.y) || !std::isfinite(to.z)) return out.status;

  // The goal: `to` itself when it is on the surface and reachable, else the nearest reachable point.
  NavPathStatus status = NavPathStatus::Complete;
  glm::vec2 goal(to.x, to.z);
  if (grid.RegionAt(to) != region) {
    const std::optional<glm::vec3> nearest = grid.Nearest(to, std::numeric_limits<float>::infinity(), region);
    if (!nearest) return out.status;  // cannot happen: the start cell is in the region
    goal = glm::vec2(nearest->x, nearest->z);
    status = NavPathStatus::Partial;
  }
  const int gx = grid.CellX(goal.x), gz = grid.CellZ(goal.y);
  const int start = grid.Index(sx, sz), goalCell = grid.Index(gx, gz);

  const glm::vec2 from2(from.x, from.z);
  _turns.clear();
  _turns.push_back(from2);
  if (start != goalCell) {
    if (!Search(grid, start, goalCell, expanded)) return out.status;  // regions said reachable
    const int w = grid.width();
    const size_t n = _cellsOnPath.size();
    // Interior cells of the grid path; when smoothing, only those where the direction changes.
    for (size_t i = 1; i + 1 < n; ++i) {
      const int c = _cellsOnPath[i];
      if (smooth) {
        const int p = _cellsOnPath[i - 1], q = _cellsOnPath[i + 1];
        if (c - p == q - c) continue;  // straight on
      }
      _turns.push_back(grid.CellCenter(c % w, c / w));
    }
  }
  _turns.push_back(goal);

  std::vector<glm::vec2> kept;
  if (!smooth) {
    kept = _turns;
  } else {
    // From each kept corner, skip every turn while the next one is still in sight. Consecutive
    // turns see each other along the grid path, so every kept segment is walkable.
    kept.push_back(_turns[0]);
    size_t anchor = 0;
    for (size_t i = 1; i + 1 < _turns.size(); ++i) {
      if (grid.LineOfSight(_turns[anchor], _turns[i + 1])) continue;
      kept.push_back(_turns[i]);
      anchor = i;
    }
    kept.push_back(_turns.back());
  }

  out.corners.reserve(kept.size());
  out.corners.push_back(glm::vec3(from.x, grid.HeightAt(from.x, from.z), from.z));
  for (size_t i = 1; i < kept.size(); ++i) {
    const glm::vec2& p = kept[i];
    if (p == kept[i - 1]) continue;
    out.corners.push_back(glm::vec3(p.x, grid.HeightAt(p.x, p.y), p.y));
  }
  if (out.corners.size() == 1) out.corners.push_back(out.corners[0]);  // already there
  out.status = status;
  return status;
}

}  // namespace engine
