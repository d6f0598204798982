/*
 * Sums a path's corner-to-corner distances, ignoring height.
 */
#include "engine/navigation/NavPath.h"

#include <cmath>

namespace engine {

float NavPath::Length() const {
  float total = 0.0f;
  // Starting at 1 yields 0 for empty or single-corner paths.
  for (size_t i = 1; i < corners.size(); ++i) {
    const float dx = corners[i].x - corners[i - 1].x, dz = corners[i].z - corners[i - 1].z;
    total += std::sqrt(dx * dx + dz * dz);
  }
  return total;
}

}  // namespace engine
