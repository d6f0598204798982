/*
 * Sorts boxes into a hashed grid of cubic cells, so that neighbours can be found without comparing
 * every item with every other. Insert only records an item and its cell range; Build then links it
 * into each cell it covers, or puts it on a separate list when it covers too many. Clear and
 * Insert mark the grid as out of date.
 */
#include "engine/physics/SpatialHash.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Cell coordinates are clamped to 21 bits each way so that they pack into one 64-bit key; far
// cells merge, which costs only extra narrow-phase tests.
constexpr int kCoordLimit = (1 << 20) - 1;

uint64_t PackKey(const glm::ivec3& c) {
  // The offset makes negative coordinates positive: -1 becomes 1048575, and the clamped range maps
  // to 1..2097151, which just fits 21 bits.
  auto part = [](int v) { return static_cast<uint64_t>(v + (1 << 20)) & 0x1FFFFFu; };
  return (part(c.x) << 42) | (part(c.y) << 21) | part(c.z);
}

// The slot is taken from the low bits of the result. Unmixed, cells that differ only in x, stored
// from bit 42 up, would all start at the same slot.
uint64_t Mix(uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ull;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebull;
  x ^= x >> 31;
  return x;
}

}  // namespace

SpatialHash::SpatialHash(float cellSize) { SetCellSize(cellSize); }

bool SpatialHash::SetCellSize(float size) {
  // Written as a negated comparison so that NaN is refused too.
  if (!(size > 0.0f) || !std::isfinite(size)) return false;
  _cellSize = size;
  _inverseCell = 1.0f / size;
  return true;
}

void SpatialHash::Clear() {
  _built = false;
  _items.clear();
  _entries.clear();
  _usedSlots.clear();
  _oversize.clear();
}

glm::ivec3 SpatialHash::CellOf(const glm::vec3& p) const {
  glm::ivec3 c;
  for (int i = 0; i < 3; ++i) {
    // Rounds down rather than towards zero: with cell size 4, -1 falls in cell -1 and 1 in cell 0.
    // The clamp must precede the cast, as an int cannot hold every float.
    float f = std::floor(p[i] * _inverseCell);
    f = std::clamp(f, static_cast<float>(-kCoordLimit), static_cast<float>(kCoordLimit));
    c[i] = static_cast<int>(f);
  }
  return c;
}

void SpatialHash::Insert(uint32_t id, const Bounds& bounds) {
  Item item;
  item.bounds = bounds;
  item.lo = CellOf(bounds.min);
  item.hi = CellOf(bounds.max);
  item.id = id;
  int64_t cells = 1;
  // Both ends count: cells 0 to 2 are three cells. Even 2097151 cells on each axis multiply to
  // less than 2^63.
  for (int i = 0; i < 3; ++i) cells *= static_cast<int64_t>(item.hi[i]) - item.lo[i] + 1;
  item.oversize = cells > kMaxCellsPerItem;
  _items.push_back(item);
  _built = false;
}

uint32_t SpatialHash::FindOrAddCell(const glm::ivec3& coord) {
  uint64_t key = PackKey(coord);
  size_t mask = _table.size() - 1;
  size_t slot = static_cast<size_t>(Mix(key)) & mask;
  for (;;) {
    Cell& cell = _table[slot];
    // A slot with an old stamp counts as empty, so raising _stamp clears the whole table without
    // touching it.
    if (cell.stamp != _stamp) {
      cell.stamp = _stamp;
      cell.key = key;
      cell.coord = coord;
      cell.head = kNone;
      _usedSlots.push_back(static_cast<uint32_t>(slot));
      return static_cast<uint32_t>(slot);
    }
    if (cell.key == key) return static_cast<uint32_t>(slot);
    slot = (slot + 1) & mask;
  }
}

uint32_t SpatialHash::FindCell(const glm::ivec3& coord) const {
  if (_table.empty()) return kNone;
  const uint64_t key = PackKey(coord);
  const size_t mask = _table.size() - 1;
  for (size_t slot = static_cast<size_t>(Mix(key)) & mask;; slot = (slot + 1) & mask) {
    const Cell& cell = _table[slot];
    if (cell.stamp != _stamp) return kNone;  // an empty slot ends the probe
    if (cell.key == key) return static_cast<uint32_t>(slot);
  }
}

void SpatialHash::Build() {
  _built = true;
  _entries.clear();
  _usedSlots.clear();
  _oversize.clear();
  size_t total = 0;
  for (uint32_t i = 0; i < _items.size(); ++i) {
    const Item& it = _items[i];
    if (it.oversize) {
      _oversize.push_back(i);
      continue;
    }
    total += static_cast<size_t>(it.hi.x - it.lo.x + 1) * static_cast<size_t>(it.hi.y - it.lo.y + 1) *
             static_cast<size_t>(it.hi.z - it.lo.z + 1);
  }
  // A power of two lets the mask replace a division, and at least half the slots stay free, so
  // probing always ends. A total of 100 gives 256.
  size_t capacity = 64;
  while (capacity < total * 2) capacity *= 2;
  if (_table.size() < capacity) {
    _table.assign(capacity, Cell{});
    _stamp = 0;
  }
  if (++_stamp == 0) {  // wrapped: forget every old stamp
    std::fill(_table.begin(), _table.end(), Cell{});
    _stamp = 1;
  }
  // Items are linked into their cells back to front so that each cell lists them in insertion order.
  for (uint32_t i = static_cast<uint32_t>(_items.size()); i-- > 0;) {
    const Item& it = _items[i];
    if (it.oversize) continue;
    for (int x = it.lo.x; x <= it.hi.x; ++x)
      for (int y = it.lo.y; y <= it.hi.y; ++y)
        for (int z = it.lo.z; z <= it.hi.z; ++z) {
          uint32_t slot = FindOrAddCell(glm::ivec3(x, y, z));
          // Each entry goes in front of the cell's former head. With items 0 and 1 in one cell, 1
          // is linked first and 0 then placed before it.
          _entries.push_back(Entry{i, _table[slot].head});
          _table[slot].head = static_cast<uint32_t>(_entries.size() - 1);
        }
  }
}

}  // namespace engine
