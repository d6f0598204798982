#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// A uniform Catmull-Rom spline through points, walked by length: PointAt(0.5) is halfway along
// the curve, whatever the spacing of the points. Beyond the ends the curve mirrors the first and
// last segment, so it leaves the first point towards the second and arrives at the last from
// the one before. The length table has `samplesPerSegment` straight pieces per segment.
class CatmullRomPath {
 public:
  CatmullRomPath() = default;
  explicit CatmullRomPath(std::vector<glm::vec3> points, int samplesPerSegment = 10);

  // fraction 0 is exactly the first point and 1 exactly the last (values outside are clamped).
  glm::vec3 PointAt(float fraction) const;
  // The curve between points[segment] and points[segment + 1], u in [0, 1].
  glm::vec3 SegmentPoint(size_t segment, float u) const;
  float Length() const { return _length; }
  size_t SegmentCount() const { return _points.size() < 2 ? 0 : _points.size() - 1; }
  const std::vector<glm::vec3>& points() const { return _points; }

 private:
  glm::vec3 Control(long index) const;

  std::vector<glm::vec3> _points;
  std::vector<float> _cumulative;  // length along the curve at each sample
  int _samples = 10;
  float _length = 0.0f;
};

}  // namespace engine
