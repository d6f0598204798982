#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/data/Reflection.h"
#include "engine/math/Color.h"

namespace engine {

struct TrailPoint {
  glm::vec3 position{0.0f};
  double time = 0.0;  // world time the point was recorded
};

// A ribbon behind a moving object; data only. Every LateUpdate, while enabled and emitting, it
// records the object's world position when it moved at least minVertexDistance from the last
// point, and forgets points older than `time` seconds. The renderer draws the points oldest first
// and then on to the object's current position.
class TrailRenderer : public Behaviour {
 public:
  ENGINE_COMPONENT(TrailRenderer, Behaviour)
  static void Reflect(TypeBuilder<TrailRenderer>& t) {
    t.Field("time", &TrailRenderer::time)
        .Field("width", &TrailRenderer::width)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("color", &TrailRenderer::color)
        .Field("emitting", &TrailRenderer::emitting);
  }

  // ---- authored fields
  float time = 0.5f;  // seconds a point lives
  float width = 0.1f;
  float minVertexDistance = 0.1f;
  Color color = Color::White();
  bool emitting = true;

  void Clear() { _points.clear(); }
  const std::vector<TrailPoint>& points() const { return _points; }
  int positionCount() const { return static_cast<int>(_points.size()); }

  // What LateUpdate does, at world time `now`.
  void Record(double now);

  void LateUpdate() override;

 private:
  std::vector<TrailPoint> _points;
};

}  // namespace engine
