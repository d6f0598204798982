#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Bounds.h"

namespace engine {

// Broad phase: a uniform grid of cubic cells kept in an open-addressing hash table, rebuilt for
// every query round. Items are world boxes; ForEachPair reports every pair of items whose boxes
// intersect, each pair once (in the cell holding the low corner of their intersection), and
// ForEachOverlap every item whose box intersects a probe box, each once (the same rule). Items
// (and probes) that would cover more than kMaxCellsPerItem cells are kept aside and tested
// against all others. No allocation once the buffers have grown to the largest round seen.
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
    if (!_built) Build();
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

  // Calls visit(id) for every inserted item whose box intersects `probe` (finite corners), once each.
  template <class Visit>
  void ForEachOverlap(const Bounds& probe, Visit&& visit) {
    if (!_built) Build();
    const glm::ivec3 lo = CellOf(probe.min), hi = CellOf(probe.max);
    int64_t cells = 1;
    for (int i = 0; i < 3; ++i) cells *= static_cast<int64_t>(hi[i]) - lo[i] + 1;
    if (cells > kMaxCellsPerItem) {
      for (const Item& it : _items)
        if (it.bounds.Intersects(probe)) visit(it.id);
      return;
    }
    for (int x = lo.x; x <= hi.x; ++x)
      for (int y = lo.y; y <= hi.y; ++y)
        for (int z = lo.z; z <= hi.z; ++z) {
          const glm::ivec3 coord(x, y, z);
          const uint32_t slot = FindCell(coord);
          if (slot == kNone) continue;
          for (uint32_t e = _table[slot].head; e != kNone; e = _entries[e].next) {
            const Item& it = _items[_entries[e].item];
            if (!it.bounds.Intersects(probe)) continue;
            if (glm::max(it.lo, lo) != coord) continue;  // reported in another cell
            visit(it.id);
          }
        }
    for (uint32_t i : _oversize)
      if (_items[i].bounds.Intersects(probe)) visit(_items[i].id);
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
  uint32_t FindCell(const glm::ivec3& coord) const;  // kNone when no item lies in that cell

  float _cellSize = 4.0f;
  float _inverseCell = 0.25f;
  uint32_t _stamp = 0;
  bool _built = false;  // the cells hold the items inserted so far
  std::vector<Item> _items;
  std::vector<Entry> _entries;
  std::vector<Cell> _table;
  std::vector<uint32_t> _usedSlots;
  std::vector<uint32_t> _oversize;
};

}  // namespace engine
