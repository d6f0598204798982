/*
 * Maintains the trail's points: expired ones go first, even while not emitting, then a new one may
 * be added.
 */
#include "engine/graphics/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

void TrailRenderer::Record(double now) {
  const double keep = std::max(0.0f, time);
  _points.erase(std::remove_if(_points.begin(), _points.end(),
                               [&](const TrailPoint& p) { return now - p.time > keep; }),
                _points.end());
  if (!emitting) return;
  const glm::vec3 here = transform()->position();
  // Distance counts from the last recorded point, not the last frame, so slow movement still adds
  // up to one.
  if (_points.empty() || glm::distance(_points.back().position, here) >= minVertexDistance)
    _points.push_back({here, now});
}

void TrailRenderer::LateUpdate() {
  if (World* w = world()) Record(w->time().time);
}

}  // namespace engine
