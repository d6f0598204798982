#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/navigation/NavGrid.h"
#include "engine/navigation/NavPath.h"

namespace engine {

// Shortest paths over a NavGrid: 8 neighbours, straight steps cost 1 and diagonal ones sqrt(2)
// (in fixed point, so results never depend on float rounding), no corner cutting (a diagonal step
// needs both cells beside it walkable). The search is A* with the octile heuristic, sped up by
// jump points (it only queues cells where the path may turn); ties go to the cell nearer the
// goal, then to the lower cell index. The grid path is then smoothed by line of sight: from each
// kept corner the path runs straight to the farthest turn of the grid path still in view.
//
// Keeps its search buffers between calls; one finder serves one grid at a time.
class NavPathFinder {
 public:
  // A path from `from` (which must be on the surface) toward `to`. If `to` is off the surface or
  // cannot be reached from `from`, the path ends at the reachable surface point nearest to `to`
  // and is Partial. With smooth false the corners are the centres of every grid cell on the way
  // (the raw grid path, for tools and tests). Returns the status, also stored in `out`.
  // *expanded receives the search's work: the cells it looked at.
  NavPathStatus FindPath(const NavGrid& grid, const glm::vec3& from, const glm::vec3& to, bool smooth,
                         NavPath& out, int* expanded = nullptr);

 private:
  bool Search(const NavGrid& grid, int start, int goal, int* expanded);
  int Jump(const NavGrid& grid, int x, int z, int dx, int dz, int goal);
  int JumpStraight(const NavGrid& grid, int x, int z, int dx, int dz, int goal);
  void Prepare(const NavGrid& grid);

  struct OpenEntry {
    uint32_t f;
    uint32_t h;
    int32_t cell;
  };

  // Per-cell search state; valid for this search when stamp == _stamp.
  struct CellState {
    uint32_t stamp = 0;
    uint32_t g = 0;
    int32_t parent = -1;
    uint32_t closed = 0;  // == _stamp: closed in this search
  };
  std::vector<CellState> _state;
  uint32_t _stamp = 0;
  int _width = 0;
  int _cells = 0;
  std::vector<OpenEntry> _open;
  std::vector<int32_t> _jumpPoints;
  std::vector<int32_t> _cellsOnPath;
  int _work = 0;  // cells looked at in this search
  std::vector<glm::vec2> _turns;
};

}  // namespace engine
