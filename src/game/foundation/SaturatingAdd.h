#pragma once

#include <cstdint>
#include <limits>

namespace game {

// a + b, held at the int range instead of overflowing (stored counters are 32-bit).
inline int SaturatingAdd(int a, int b) {
  const std::int64_t sum = std::int64_t{a} + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

}  // namespace game
