/*
 * Evaluates a smooth curve through a list of points and lets callers move along it by distance.
 * The constructor samples each segment and records the running chord length, and PointAt searches
 * that table to turn a fraction of the length into a segment and a local parameter. Distances are
 * therefore approximate, and more samples make them closer.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>

namespace engine {

CatmullRomPath::CatmullRomPath(std::vector<glm::vec3> points, int samplesPerSegment)
    : _points(std::move(points)), _samples(std::clamp(samplesPerSegment, 1, 1000)) {
  const size_t segments = SegmentCount();
  _cumulative.reserve(segments * static_cast<size_t>(_samples) + 1);
  _cumulative.push_back(0.0f);
  if (segments == 0) return;
  glm::vec3 previous = _points.front();
  for (size_t s = 0; s < segments; ++s) {
    for (int j = 1; j <= _samples; ++j) {
      glm::vec3 p = SegmentPoint(s, static_cast<float>(j) / static_cast<float>(_samples));
      _length += glm::length(p - previous);
      // Entry s * _samples + j holds the length up to sample j of segment s; PointAt relies on
      // this layout.
      _cumulative.push_back(_length);
      previous = p;
    }
  }
}

glm::vec3 CatmullRomPath::Control(long index) const {
  const long n = static_cast<long>(_points.size());
  // Mirrors the neighbour across the end point, so at least two points are needed.
  if (index < 0) return 2.0f * _points[0] - _points[1];
  if (index >= n) return 2.0f * _points[n - 1] - _points[n - 2];
  return _points[static_cast<size_t>(index)];
}

glm::vec3 CatmullRomPath::SegmentPoint(size_t segment, float u) const {
  if (_points.empty()) return glm::vec3(0.0f);
  if (segment >= SegmentCount()) return _points.back();
  if (u <= 0.0f) return _points[segment];
  if (u >= 1.0f) return _points[segment + 1];
  const long s = static_cast<long>(segment);
  const glm::vec3 p0 = Control(s - 1);
  const glm::vec3 p1 = _points[segment];
  const glm::vec3 p2 = _points[segment + 1];
  const glm::vec3 p3 = Control(s + 2);
  const float u2 = u * u;
  const float u3 = u2 * u;
  return 0.5f * ((2.0f * p1) + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

glm::vec3 CatmullRomPath::PointAt(float fraction) const {
  if (_points.empty()) return glm::vec3(0.0f);
  // The negated test also sends NaN to the first point.
  if (_points.size() == 1 || !(fraction > 0.0f)) return _points.front();
  if (fraction >= 1.0f) return _points.back();
  if (_length <= 0.0f) return _points.front();
  const float target = fraction * _length;
  auto it = std::upper_bound(_cumulative.begin(), _cumulative.end(), target);
  size_t j = static_cast<size_t>(it - _cumulative.begin());
  j = j == 0 ? 0 : j - 1;
  // Keeps j + 1 inside the table if rounding puts target at the last entry.
  j = std::min(j, _cumulative.size() - 2);
  const float a = _cumulative[j];
  const float b = _cumulative[j + 1];
  const float within = b > a ? (target - a) / (b - a) : 0.0f;
  const size_t samples = static_cast<size_t>(_samples);
  // With 10 samples, j = 23 and within = 0.5 give segment 2 and u = 0.35.
  const size_t segment = j / samples;
  const float u = (static_cast<float>(j % samples) + within) / static_cast<float>(_samples);
  return SegmentPoint(segment, u);
}

}  // namespace engine
