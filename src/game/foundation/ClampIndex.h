#pragma once

#include <algorithm>
#include <cstddef>

namespace game {

// `index` clamped to the ends of an array of `size` entries; -1 for an empty array.
inline int ClampIndex(int index, std::size_t size) {
  if (size == 0) return -1;
  return std::clamp(index, 0, static_cast<int>(size) - 1);
}

}  // namespace game
