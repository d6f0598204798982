#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Bounds.h"

namespace engine {

// Broad phase: a uniform grid of cubic cells kept in an open-addressing hash table, rebuilt for
// every query round. Items are world boxes; ForEachPair reports every pair of items whose boxes
// intersect, each pair once (in the cell holding the low corner of their intersection). Items
// that would cover more than kMaxCellsPerItem cells are kept aside and tested against all others.
// No allocation once the buffers have grown to the largest round seen.
class SpatialHash {
 public:
  static constexpr int64_t kMaxCellsPerItem = 64;

  explicit SpatialHash(float cellSize = 4.0f);

  // Cell edge length; values that are not positive and finite are refused (the old one stays).
  bool SetCellSize(float size);
  float cellSize() const { return _cellSize; }

  void Clear();
  // `id` is handed back by ForEachPair. Boxes with non-finite corners must not be inserted.
  void Insert(uint32_t id, const Bounds& bounds);
  size_t size() const { return _items.size(); }

  // Calls visit(idA, idB) for every intersecting pair, idA inserted before idB.
  template <class Visit>
  void ForEachPair(Visit&& visit) {
    Build();
    for (uint32_t slot : _usedSlots) {
      const Cell& cell = _table[slot];
      for (uint32_t e = cell.head; e != kNone; e = _entries[e].next) {
        const Item& a = _items[_entries[e].item];
        for (uint32_t f = _entries[e].next; f != kNone; f = _entries[f].next) {
          const Item& b = _items[_entries[f].item];
          if (!a.bounds.Intersects(b.bounds)) continue;
          if (glm::max(a.lo, b.lo) != cell.coord) continue;  // reported in another cell
          if (_entries[e].item < _entries[f].item)
            visit(a.id, b.id);
          else
            visit(b.id, a.id);
        }
      }
    }
    for (size_t i = 0; i < _oversize.size(); ++i) {
      const Item& a = _items[_oversize[i]];
      for (uint32_t j = 0; j < _items.size(); ++j) {
        if (j == _oversize[i]) continue;
        const Item& b = _items[j];
        if (b.oversize && j < _oversize[i]) continue;  // that pair came from b's turn
        if (!a.bounds.Intersects(b.bounds)) continue;
        if (_oversize[i] < j)
          visit(a.id, b.id);
        else
          visit(b.id, a.id);
      }
    }
  }

 private:
  static constexpr uint32_t kNone = 0xFFFFFFFFu;

  struct Item {
    Bounds bounds;
    glm::ivec3 lo{0};
    glm::ivec3 hi{0};
    uint32_t id = 0;
    bool oversize = false;
  };
  struct Entry {
    uint32_t item;
    uint32_t next;
  };
  struct Cell {
    uint64_t key = 0;
    glm::ivec3 coord{0};
    uint32_t head = kNone;
    uint32_t stamp = 0;
  };

  glm::ivec3 CellOf(const glm::vec3& p) const;
  void Build();
  uint32_t FindOrAddCell(const glm::ivec3& coord);

  float _cellSize = 4.0f;
  float _inverseCell = 0.25f;
  uint32_t _stamp = 0;
  std::vector<Item> _items;
  std::vector<Entry> _entries;
  std::vector<Cell> _table;
  std::vector<uint32_t> _usedSlots;
  std::vector<uint32_t> _oversize;
};

}  // namespace engine
