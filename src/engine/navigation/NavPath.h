#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class NavPathStatus {
  Complete,  // ends at the requested destination
  Partial,   // the destination is off the surface or unreachable: ends at the nearest reachable point
  Invalid,   // no path (the start is not on the surface, or the request was malformed)
};

// A path over the navigation surface: its corners from the start to the end, both included
// (corners[0] is the start, corners.back() the end), with the surface height in y.
struct NavPath {
  NavPathStatus status = NavPathStatus::Invalid;
  std::vector<glm::vec3> corners;

  void Clear() {
    status = NavPathStatus::Invalid;
    corners.clear();
  }
  bool IsValid() const { return status != NavPathStatus::Invalid && !corners.empty(); }
  // Length along the corners on the XZ plane.
  float Length() const;
};

}  // namespace engine
