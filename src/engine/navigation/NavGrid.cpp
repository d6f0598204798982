/*
 * Turns ground shapes and obstacle boxes into a grid of walkable cells and answers height,
 * line-of-sight and nearest-point queries on it. Build checks its input, sizes the grid,
 * rasterises each ground shape row by row, carves away cells near obstacles and labels connected
 * regions last. That order matters: carving acts only on walkable cells, and labels must describe
 * the final ones. The queries read the cell, height and region arrays, stored row by row along X,
 * and subtract the origin to turn world lattice indices into grid indices. In 2D vectors here, y
 * holds world Z.
 */
#include "engine/navigation/NavGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr float kDefaultCellSize = 0.25f;
constexpr float kMinCellSize = 0.01f;
constexpr float kMaxCellSize = 100.0f;
// Even at the smallest cell size a coordinate of 1e6 gives lattice index 1e8, which fits an int.
constexpr float kMaxCoordinate = 1.0e6f;  // as for ground shapes

// Floor, not a plain cast, because a cast rounds towards zero: -0.3 must land in cell -1, not 0.
int FloorToInt(double v) { return static_cast<int>(std::floor(v)); }
int CeilToInt(double v) { return static_cast<int>(std::ceil(v)); }

// Starts inside out, so the first Add sets all four sides and Empty is true until then.
struct Rect {
  float minX = std::numeric_limits<float>::max();
  float minZ = std::numeric_limits<float>::max();
  float maxX = -std::numeric_limits<float>::max();
  float maxZ = -std::numeric_limits<float>::max();
  void Add(const glm::vec2& p) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.y);
    maxZ = std::max(maxZ, p.y);
  }
  bool Empty() const { return minX > maxX; }
};

Rect ShapeBounds(const NavGroundShape& s) {
  Rect r;
  if (s.kind == NavGroundKind::Disc) {
    r.Add(s.center - glm::vec2(s.radius));
    r.Add(s.center + glm::vec2(s.radius));
  } else {
    for (const glm::vec2& p : s.Outline()) r.Add(p);
  }
  return r;
}

}  // namespace

void NavGrid::Clear() {
  _originX = _originZ = 0;
  _width = _depth = 0;
  _walkableCount = 0;
  _regionCount = 0;
  _cells.clear();
  _height.clear();
  _region.clear();
}

void NavGrid::Build(const std::vector<const NavGroundShape*>& grounds,
                    const std::vector<const NavObstacleBox*>& obstacles, float cellSize, float agentRadius) {
  // Negated so that NaN fails the test too.
  if (!(cellSize >= kMinCellSize && cellSize <= kMaxCellSize)) {
    Log::Warning("Navigation cell size is outside 0.01..100, using 0.25: " + std::to_string(cellSize));
    cellSize = kDefaultCellSize;
  }
  if (!std::isfinite(agentRadius) || agentRadius < 0.0f) {
    Log::Warning("Navigation agent radius is not a non-negative number, using 0: " +
                 std::to_string(agentRadius));
    agentRadius = 0.0f;
  }

  std::vector<const NavGroundShape*> valid;
  valid.reserve(grounds.size());
  Rect bounds;
  for (const NavGroundShape* g : grounds) {
    if (!g) continue;
    const char* why = nullptr;
    if (!g->IsValid(&why)) {
      Log::Warning(std::string("Navigation ground shape skipped: ") + why);
      continue;
    }
    const Rect r = ShapeBounds(*g);
    bounds.Add({r.minX, r.minZ});
    bounds.Add({r.maxX, r.maxZ});
    valid.push_back(g);
  }

  Clear();
  _cellSize = cellSize;
  if (valid.empty()) return;

  // Lattice extent with one spare cell on every side; coarser cells if the region is too large.
  const float requested = cellSize;
  for (;;) {
    _originX = FloorToInt(bounds.minX / _cellSize) - 1;
    _originZ = FloorToInt(bounds.minZ / _cellSize) - 1;
    // Bounds 0..10 with cells of 0.25 touch lattice cells 0 to 40; one spare on each side makes
    // 43.
    const int64_t w = int64_t(FloorToInt(bounds.maxX / _cellSize)) + 2 - _originX;
    const int64_t d = int64_t(FloorToInt(bounds.maxZ / _cellSize)) + 2 - _originZ;
    if (w <= kMaxCellsPerSide && d <= kMaxCellsPerSide && w * d <= kMaxCells) {
      _width = static_cast<int>(w);
      _depth = static_cast<int>(d);
      break;
    }
    _cellSize *= 2.0f;
  }
  if (_cellSize != requested) {
    Log::Warning("Navigation region too large for the cell size, using a coarser cell: " +
                 std::to_string(_cellSize));
  }

  const size_t n = static_cast<size_t>(_width) * static_cast<size_t>(_depth);
  _cells.assign(n, kNoGround);
  _height.assign(n, 0.0f);
  _region.assign(n, -1);

  for (const NavGroundShape* g : valid) RasterGround(*g);

  // A cell is blocked when some point of it could come within agentRadius of an obstacle: its
  // centre is within agentRadius plus half the cell diagonal.
  const float margin = agentRadius + _cellSize * 0.70710678f;
  for (const NavObstacleBox* o : obstacles) {
    if (!o) continue;
    if (!o->IsValid()) {
      Log::Warning("Navigation obstacle skipped: it has a non-finite, out-of-range or negative number");
      continue;
    }
    CarveObstacle(*o, margin);
  }

  LabelRegions();
}

// Returns -1 or _width for anything outside, so a caller can clip the result. Limiting the double
// before the cast matters, as converting one too large for an int is undefined.
int NavGrid::CellX(float x) const {
  const double f = std::floor(double(x) / _cellSize) - _originX;
  if (!(f >= -1.0)) return -1;  // also NaN
  if (f > _width) return _width;
  return static_cast<int>(f);
}

int NavGrid::CellZ(float z) const {
  const double f = std::floor(double(z) / _cellSize) - _originZ;
  if (!(f >= -1.0)) return -1;
  if (f > _depth) return _depth;
  return static_cast<int>(f);
}

glm::vec2 NavGrid::CellCenter(int ix, int iz) const {
  return glm::vec2((float(ix + _originX) + 0.5f) * _cellSize, (float(iz + _originZ) + 0.5f) * _cellSize);
}

void NavGrid::FillSpan(int iz, float x0, float x1, const NavGroundShape& shape) {
  // Cells whose centre lies in [x0, x1].
  int i0 = CeilToInt(double(x0) / _cellSize - 0.5) - _originX;
  // Centres sit half a cell in, hence the 0.5. For 0.1..0.9 and cells of 0.25 this gives lattice
  // cells 0 to 3, with centres from 0.125 to 0.875.
  int i1 = FloorToInt(double(x1) / _cellSize - 0.5) - _originX;
  i0 = std::max(i0, 0);
  i1 = std::min(i1, _width - 1);
  if (i0 > i1) return;
  const bool bridge = shape.kind == NavGroundKind::Bridge;
  glm::vec2 a(0.0f), d(0.0f);
  float invLen2 = 0.0f;
  if (bridge) {
    a = glm::vec2(shape.start.x, shape.start.z);
    d = glm::vec2(shape.end.x, shape.end.z) - a;
    invLen2 = 1.0f / (d.x * d.x + d.y * d.y);
  }
  const size_t row = size_t(iz) * size_t(_width);
  for (int ix = i0; ix <= i1; ++ix) {
    float h = shape.height;
    if (bridge) {
      const glm::vec2 c = CellCenter(ix, iz) - a;
      // Fraction of the way from start to end, from projecting the centre onto the bridge's axis;
      // the clamp holds the end heights for centres beyond the ends.
      const float t = std::clamp((c.x * d.x + c.y * d.y) * invLen2, 0.0f, 1.0f);
      h = shape.start.y + (shape.end.y - shape.start.y) * t;
    }
    const size_t k = row + size_t(ix);
    // Where shapes overlap the higher surface wins, whatever order they come in.
    if (_cells[k] == kWalkable) {
      _height[k] = std::max(_height[k], h);
    } else {
      _cells[k] = kWalkable;
      _height[k] = h;
    }
  }
}

void NavGrid::RasterGround(const NavGroundShape& shape) {
  if (shape.kind == NavGroundKind::Disc) {
    const float r = shape.radius;
    int z0 = CeilToInt(double(shape.center.y - r) / _cellSize - 0.5) - _originZ;
    int z1 = FloorToInt(double(shape.center.y + r) / _cellSize - 0.5) - _originZ;
    z0 = std::max(z0, 0);
    z1 = std::min(z1, _depth - 1);
    for (int iz = z0; iz <= z1; ++iz) {
      const float dz = CellCenter(0, iz).y - shape.center.y;
      // Half the chord squared: radius 5 at dz = 3 gives 16, so the span reaches 4 to each side.
      const float h2 = r * r - dz * dz;
      // Rounding can push the edge rows slightly negative, where sqrt would give NaN.
      if (h2 < 0.0f) continue;
      const float half = std::sqrt(h2);
      FillSpan(iz, shape.center.x - half, shape.center.x + half, shape);
    }
    return;
  }

  // Boxes, bridges and polygons: scan lines through the cell centres, even-odd rule.
  const std::vector<glm::vec2> outline = shape.Outline();
  if (outline.size() < 3) return;
  float minZ = outline[0].y, maxZ = outline[0].y;
  for (const glm::vec2& p : outline) {
    minZ = std::min(minZ, p.y);
    maxZ = std::max(maxZ, p.y);
  }
  int z0 = CeilToInt(double(minZ) / _cellSize - 0.5) - _originZ;
  int z1 = FloorToInt(double(maxZ) / _cellSize - 0.5) - _originZ;
  z0 = std::max(z0, 0);
  z1 = std::min(z1, _depth - 1);
  const size_t count = outline.size();
  for (int iz = z0; iz <= z1; ++iz) {
    const float zc = CellCenter(0, iz).y;
    _crossings.clear();
    for (size_t e = 0; e < count; ++e) {
      const glm::vec2& a = outline[e];
      const glm::vec2& b = outline[(e + 1) % count];
      // Horizontal edges are skipped here as well, so the division below never has a zero divisor.
      if ((a.y <= zc) == (b.y <= zc)) continue;  // half-open, so shared vertices count once
      _crossings.push_back(a.x + (zc - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(_crossings.begin(), _crossings.end());
    // Sorted crossings alternate between entering and leaving: 1, 4, 6, 9 fills 1..4 and 6..9 and
    // leaves the gap.
    for (size_t k = 0; k + 1 < _crossings.size(); k += 2)
      FillSpan(iz, _crossings[k], _crossings[k + 1], shape);
  }
}

// Tests only the cells in the rotated box's bounding rectangle, grown by margin, and measures each
// centre's distance to the box itself.
void NavGrid::CarveObstacle(const NavObstacleBox& box, float margin) {
  const float yaw = glm::radians(box.yawDegrees);
  const float c = std::cos(yaw), s = std::sin(yaw);
  const float hx = box.size.x * 0.5f, hz = box.size.y * 0.5f;
  const float ex = std::fabs(c) * hx + std::fabs(s) * hz + margin;
  const float ez = std::fabs(s) * hx + std::fabs(c) * hz + margin;
  const int x0 = std::max(CellX(box.center.x - ex), 0);
  const int x1 = std::min(CellX(box.center.x + ex), _width - 1);
  const int z0 = std::max(CellZ(box.center.y - ez), 0);
  const int z1 = std::min(CellZ(box.center.y + ez), _depth - 1);
  const float m2 = margin * margin;
  for (int iz = z0; iz <= z1; ++iz) {
    for (int ix = x0; ix <= x1; ++ix) {
      const size_t k = size_t(Index(ix, iz));
      if (_cells[k] != kWalkable) continue;
      const glm::vec2 w = CellCenter(ix, iz) - box.center;
      // Into the box's frame: its X axis is (cos, -sin), its Z axis (sin, cos).
      const float lx = std::fabs(w.x * c - w.y * s) - hx;
      const float lz = std::fabs(w.x * s + w.y * c) - hz;
      // A negative excess means the centre is within the box on that axis and adds no distance.
      // Excesses of 0.3 and 0.4 give 0.5, so the grown shape has rounded corners.
      const float dx = std::max(lx, 0.0f), dz = std::max(lz, 0.0f);
      if (dx * dx + dz * dz <= m2) _cells[k] = kCarved;
    }
  }
}

// Flood-fills from each walkable cell that has no label yet, breadth first, numbering regions from
// 0 in scan order.
void NavGrid::LabelRegions() {
  // Paths move to the 8 neighbours but never cut a corner, so two cells are connected exactly
  // when a 4-neighbour chain joins them.
  _walkableCount = 0;
  _regionCount = 0;
  const int n = _width * _depth;
  // Cells are labelled when queued, so each enters at most once and n slots are enough. The buffer
  // only grows and is reused by later builds.
  if (_queue.size() < size_t(n)) _queue.resize(size_t(n));
  int32_t* queue = _queue.data();
  const uint8_t* cells = _cells.data();
  int32_t* region = _region.data();
  const int w = _width;
  for (int start = 0; start < n; ++start) {
    if (cells[start] != kWalkable) continue;
    ++_walkableCount;
    if (region[start] >= 0) continue;
    const int label = _regionCount++;
    region[start] = label;
    int head = 0, tail = 0;
    queue[tail++] = start;
    // The outermost rows and columns are never walkable (the grid has a spare cell on every
    // side), so the neighbours of a walkable cell are always inside the grid.
    while (head < tail) {
      const int k = queue[head++];
      const int nb[4] = {k - 1, k + 1, k - w, k + w};
      for (int m : nb) {
        if (cells[m] != kWalkable || region[m] >= 0) continue;
        region[m] = label;
        queue[tail++] = m;
      }
    }
  }
}

// Blends the heights of the four nearest cell centres by closeness, ignoring those that are not
// walkable. 0 stands for no walkable neighbour as well as a real height of 0.
float NavGrid::HeightAt(float x, float z) const {
  if (empty()) return 0.0f;
  const double fu = double(x) / _cellSize - 0.5 - _originX;
  const double fv = double(z) / _cellSize - 0.5 - _originZ;
  if (!(fu > -2.0 && fv > -2.0 && fu < _width + 1.0 && fv < _depth + 1.0)) return 0.0f;
  const int i0 = FloorToInt(fu), j0 = FloorToInt(fv);
  const float tx = float(fu - i0), tz = float(fv - j0);
  float sum = 0.0f, wsum = 0.0f;
  for (int dj = 0; dj < 2; ++dj) {
    for (int di = 0; di < 2; ++di) {
      if (!IsWalkable(i0 + di, j0 + dj)) continue;
      const float w = (di ? tx : 1.0f - tx) * (dj ? tz : 1.0f - tz);
      sum += w * _height[size_t(Index(i0 + di, j0 + dj))];
      wsum += w;
    }
  }
  // Dividing by the weights used keeps an edge from sagging towards 0: heights 1 and 2 with
  // weights 0.25 and 0.5 give 1.25 / 0.75 = 1.67.
  return wsum > 0.0f ? sum / wsum : 0.0f;
}

// Walks the cells the segment passes through, crossing the nearer cell border next, and fails at
// the first one not walkable.
bool NavGrid::LineOfSight(const glm::vec2& a, const glm::vec2& b) const {
  if (empty()) return false;
  const double u0 = double(a.x) / _cellSize - _originX, v0 = double(a.y) / _cellSize - _originZ;
  const double u1 = double(b.x) / _cellSize - _originX, v1 = double(b.y) / _cellSize - _originZ;
  if (!(u0 >= 0.0 && v0 >= 0.0 && u1 >= 0.0 && v1 >= 0.0 && u0 < _width && v0 < _depth && u1 < _width &&
        v1 < _depth))
    return false;  // outside the grid, or not a number
  int ix = FloorToInt(u0), iz = FloorToInt(v0);
  const int ex = FloorToInt(u1), ez = FloorToInt(v1);
  if (!IsWalkable(ix, iz) || !IsWalkable(ex, ez)) return false;
  const double du = u1 - u0, dv = v1 - v0;
  const int sx = du > 0.0 ? 1 : (du < 0.0 ? -1 : 0);
  const int sz = dv > 0.0 ? 1 : (dv < 0.0 ? -1 : 0);
  const double inf = std::numeric_limits<double>::infinity();
  // Progress along the segment runs 0 to 1; tdx is the share that one cell of X takes. An axis
  // without movement gets infinity, so it is never chosen.
  const double tdx = sx ? 1.0 / std::fabs(du) : inf;
  const double tdz = sz ? 1.0 / std::fabs(dv) : inf;
  // Share at which the first border is reached: from u0 = 0.5 to 2.5, tdx is 0.5 and borders come
  // at 0.25 and 0.75.
  double tmx = sx > 0 ? (ix + 1 - u0) * tdx : (sx < 0 ? (u0 - ix) * tdx : inf);
  double tmz = sz > 0 ? (iz + 1 - v0) * tdz : (sz < 0 ? (v0 - iz) * tdz : inf);
  int steps = std::abs(ex - ix) + std::abs(ez - iz);
  while (steps > 0) {
    if (tmx == tmz && steps >= 2) {
      // Through the exact corner: both cells beside it must be walkable (unless the segment
      // starts on that corner, and so never touches them).
      if (tmx > 0.0 && (!IsWalkable(ix + sx, iz) || !IsWalkable(ix, iz + sz))) return false;
      ix += sx;
      iz += sz;
      tmx += tdx;
      tmz += tdz;
      steps -= 2;
    } else if (tmx < tmz || (tmx == tmz && std::abs(ex - ix) > 0)) {
      ix += sx;
      tmx += tdx;
      --steps;
    } else {
      iz += sz;
      tmz += tdz;
      --steps;
    }
    if (!IsWalkable(ix, iz)) return false;
  }
  return true;
}

float NavGrid::ClampInto(float v, int cell, bool alongX) const {
  // A coordinate already in the cell stays as it is; others are put just inside its edge.
  if ((alongX ? CellX(v) : CellZ(v)) == cell) return v;
  const float lo = float(cell + (alongX ? _originX : _originZ)) * _cellSize;
  // The upper edge belongs to the next cell, so the result stays a thousandth of a cell inside:
  // 1.0 put into 0.5..0.75 becomes 0.74975.
  const float inset = _cellSize * 1e-3f;
  return std::clamp(v, lo + inset, lo + _cellSize - inset);
}

// Searches square rings of cells outwards from p's cell and keeps the one whose closest point is
// nearest in 3D, height included. An infinite maxDistance is allowed and searches as far as the
// grid goes.
std::optional<glm::vec3> NavGrid::Nearest(const glm::vec3& p, float maxDistance, int region) const {
  if (empty() || !std::isfinite(p.y) || !(std::fabs(p.x) <= kMaxCoordinate) ||
      !(std::fabs(p.z) <= kMaxCoordinate) || std::isnan(maxDistance) || maxDistance < 0.0f)
    return std::nullopt;
  // The cell of p on the lattice, which may lie far outside the grid.
  const double cu = std::floor(double(p.x) / _cellSize) - _originX;
  const double cv = std::floor(double(p.z) / _cellSize) - _originZ;
  // Cells between p and the grid: with width 10, column 11 gives 11 - 9 = 2 and column -3 gives 3.
  const double gapU = cu < 0 ? -cu : (cu >= _width ? cu - (_width - 1) : 0.0);
  const double gapV = cv < 0 ? -cv : (cv >= _depth ? cv - (_depth - 1) : 0.0);
  const double firstRing = std::max(gapU, gapV);
  // p can lie at the edge of its own cell, so ring k is at least k - 1 cells away.
  if ((firstRing - 1.0) * _cellSize > double(maxDistance)) return std::nullopt;
  const double farU = std::max(std::fabs(cu), std::fabs(cu - (_width - 1)));
  const double farV = std::max(std::fabs(cv), std::fabs(cv - (_depth - 1)));
  double lastRing = std::max(farU, farV);
  if (std::isfinite(maxDistance))
    lastRing = std::min(lastRing, std::ceil(double(maxDistance) / _cellSize) + 1.0);
  // Bounded: |p| <= kMaxCoordinate and the cell is at least kMinCellSize.
  const int cx = static_cast<int>(cu), cz = static_cast<int>(cv);

  double best = std::numeric_limits<double>::infinity();
  int bestIx = -1, bestIz = -1;
  auto consider = [&](int ix, int iz) {
    if (!InGrid(ix, iz)) return;
    const size_t k = size_t(Index(ix, iz));
    // A negative region accepts cells of every region.
    if (_cells[k] != kWalkable || (region >= 0 && _region[k] != region)) return;
    const float qx = ClampInto(p.x, ix, true), qz = ClampInto(p.z, iz, false);
    const double dx = double(qx) - p.x, dz = double(qz) - p.z, dy = double(_height[k]) - p.y;
    const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (d < best) {
      best = d;
      bestIx = ix;
      bestIz = iz;
    }
  };
  for (int k = static_cast<int>(firstRing); k <= static_cast<int>(lastRing); ++k) {
    // No later ring can beat the best: with cells of 0.25 and a best of 0.6, ring 4 starts at 0.75
    // and ends the search.
    if (bestIx >= 0 && double(k - 1) * _cellSize > best) break;
    if (k == 0) {
      consider(cx, cz);
      continue;
    }
    // The ring's rows and columns, clipped to the grid.
    const int xa = std::max(cx - k, 0), xb = std::min(cx + k, _width - 1);
    // One shorter at both ends, as the rows already cover the corners.
    const int za = std::max(cz - k + 1, 0), zb = std::min(cz + k - 1, _depth - 1);
    if (cz - k >= 0 && cz - k < _depth)
      for (int ix = xa; ix <= xb; ++ix) consider(ix, cz - k);
    if (cz + k >= 0 && cz + k < _depth)
      for (int ix = xa; ix <= xb; ++ix) consider(ix, cz + k);
    if (cx - k >= 0 && cx - k < _width)
      for (int iz = za; iz <= zb; ++iz) consider(cx - k, iz);
    if (cx + k >= 0 && cx + k < _width)
      for (int iz = za; iz <= zb; ++iz) consider(cx + k, iz);
  }
  // The ring limits are coarse, so the exact distance is checked here.
  if (bestIx < 0 || best > double(maxDistance)) return std::nullopt;
  const float qx = ClampInto(p.x, bestIx, true), qz = ClampInto(p.z, bestIz, false);
  // The height is blended here, so it can differ from the cell height used in the search.
  return glm::vec3(qx, HeightAt(qx, qz), qz);
}

}  // namespace engine
