#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/navigation/NavGroundShape.h"
#include "engine/navigation/NavObstacleBox.h"

namespace engine {

// The walkable surface: a grid of square cells over the XZ plane, on a world-fixed lattice (cell
// (i, j) covers [i, i+1) x [j, j+1) times cellSize, whatever the grid's extent), so a rebuild
// with more ground never moves the cells that were already there.
//
// A cell is walkable when its centre lies inside a ground shape and no obstacle comes within
// the carving margin of any point of the cell. A point is on the surface when the cell containing
// it is walkable; so an agent's centre keeps at least `agentRadius` from every obstacle, and may
// stand up to half a cell beyond a ground edge (edges are not eroded).
//
// The grid spans the ground's bounds plus one spare cell on every side, so its outermost rows
// and columns are never walkable (the searches rely on it).
//
// Limits: at most kMaxCells cells and kMaxCellsPerSide per side. A larger region is built with a
// coarser cell (doubled until it fits) and a warning in the log. Everything outside the grid is
// off the surface.
class NavGrid {
 public:
  static constexpr int kMaxCells = 1 << 21;
  static constexpr int kMaxCellsPerSide = 8192;

  // Rebuilds the whole grid. Shapes that are not valid are skipped with a warning.
  void Build(const std::vector<const NavGroundShape*>& grounds,
             const std::vector<const NavObstacleBox*>& obstacles, float cellSize, float agentRadius);
  void Clear();

  bool empty() const { return _width == 0 || _depth == 0; }
  int width() const { return _width; }
  int depth() const { return _depth; }
  int cellCount() const { return _width * _depth; }
  float cellSize() const { return _cellSize; }
  int walkableCount() const { return _walkableCount; }
  // World XZ of the grid's minimum corner.
  glm::vec2 origin() const { return glm::vec2(_originX, _originZ) * _cellSize; }

  // Grid coordinates of the cell containing the point (may be outside the grid).
  int CellX(float x) const;
  int CellZ(float z) const;
  bool InGrid(int ix, int iz) const { return ix >= 0 && iz >= 0 && ix < _width && iz < _depth; }
  int Index(int ix, int iz) const { return iz * _width + ix; }
  bool IsWalkable(int ix, int iz) const { return InGrid(ix, iz) && _cells[Index(ix, iz)] == kWalkable; }
  bool IsWalkableIndex(int index) const { return _cells[index] == kWalkable; }
  bool IsOnSurface(const glm::vec3& p) const { return IsWalkable(CellX(p.x), CellZ(p.z)); }
  // On ground, but in the margin of an obstacle.
  bool IsCarved(const glm::vec3& p) const {
    const int ix = CellX(p.x), iz = CellZ(p.z);
    return InGrid(ix, iz) && _cells[Index(ix, iz)] == kCarved;
  }
  glm::vec2 CellCenter(int ix, int iz) const;
  float CellHeight(int index) const { return _height[index]; }
  // Connected part of the surface the cell belongs to (-1 for blocked or outside cells). Two
  // points can be joined by a path exactly when their regions are equal and not -1.
  int Region(int ix, int iz) const { return InGrid(ix, iz) ? _region[Index(ix, iz)] : -1; }
  int RegionAt(const glm::vec3& p) const { return Region(CellX(p.x), CellZ(p.z)); }
  int regionCount() const { return _regionCount; }

  // Walking height at a point, blended between the walkable cells around it (0 off the surface).
  float HeightAt(float x, float z) const;

  // True when every cell the segment a..b (on XZ) passes through is walkable. A segment through
  // the exact corner of four cells needs both cells beside the corner walkable, as paths do.
  bool LineOfSight(const glm::vec2& a, const glm::vec2& b) const;

  // The surface point nearest `p` (3D distance, with the surface height) within maxDistance,
  // restricted to one region when region >= 0. Ties go to the first cell in a fixed ring order.
  std::optional<glm::vec3> Nearest(const glm::vec3& p, float maxDistance, int region = -1) const;

 private:
  void RasterGround(const NavGroundShape& shape);
  void FillSpan(int iz, float x0, float x1, const NavGroundShape& shape);
  void CarveObstacle(const NavObstacleBox& box, float margin);
  void LabelRegions();
  float ClampInto(float v, int cell, bool alongX) const;

  int _originX = 0;  // lattice index of grid column 0 / row 0
  int _originZ = 0;
  int _width = 0;
  int _depth = 0;
  float _cellSize = 0.25f;
  int _walkableCount = 0;
  int _regionCount = 0;
  enum : uint8_t { kNoGround = 0, kWalkable = 1, kCarved = 2 };
  std::vector<uint8_t> _cells;
  std::vector<float> _height;
  std::vector<int32_t> _region;
  std::vector<float> _crossings;  // scratch for the polygon scan lines
  std::vector<int32_t> _queue;    // scratch for region labelling
};

}  // namespace engine
