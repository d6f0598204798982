/*
 * Sorts a frame's boxes into casters and receivers, then turns each caster into at most one flat
 * quad. Every Add must come before Build, since a caster can lie above a receiver added later.
 * Build compares each caster with all receivers, so its cost is the product of the two counts.
 */
#include "render/BlobShadows.h"

#include <algorithm>

namespace render {

void BlobShadows::Add(const WorldBox& box, bool castShadows, bool receiveShadows,
                      const RenderSettings& settings) {
  if (!box.valid) return;
  const glm::vec3 size = box.max - box.min;
  const bool small = std::max(size.x, size.z) <= settings.shadowMaxSize;
  // A small caster is never a receiver, even with receiveShadows set, so it cannot catch its own
  // shadow or another's.
  if (castShadows && small) {
    _casters.push_back(box);
  } else if (receiveShadows) {
    _receivers.push_back(box);
  }
}

void BlobShadows::Build(const RenderSettings& settings, const CameraView& view, DrawList& out) const {
  if (!settings.drawShadows) return;
  const float sunk = settings.shadowSurfaceTolerance;
  for (const WorldBox& b : _casters) {
    const glm::vec3 centre = (b.min + b.max) * 0.5f;
    // The surface under it: the highest receiver top below its lowest point (a little sunk counts),
    // else the sea.
    float surface = -1e30f;
    for (const WorldBox& r : _receivers) {
      if (centre.x < r.min.x || centre.x > r.max.x || centre.z < r.min.z || centre.z > r.max.z) continue;
      if (r.max.y <= b.min.y + sunk) surface = std::max(surface, r.max.y);
    }
    if (surface < -1e29f) {
      // With no receiver below, the shadow needs drawn water and a box that is not sunk deeper
      // than the tolerance.
      if (!settings.drawWater || b.min.y < settings.waterLevel - sunk) continue;
      surface = settings.waterLevel;
    }
    const float height = std::max(0.0f, b.min.y - surface);
    if (height > settings.shadowMaxHeight) continue;
    // Strength falls linearly with height: at a quarter of shadowMaxHeight, fade is 0.75.
    const float fade = 1.0f - height / settings.shadowMaxHeight;
    const float radius = 0.5f * std::max(b.max.x - b.min.x, b.max.z - b.min.z) *
                         (settings.shadowSpread + settings.shadowSpreadPerUnit * height);
    const glm::vec3 at(centre.x, surface + settings.shadowLift, centre.z);
    if (!view.Visible(at, radius)) continue;
    const glm::vec4 color(settings.shadowColor, settings.shadowStrength * fade);
    // Taken before the four pushes, so the indices point at this quad's own vertices.
    const uint32_t base = static_cast<uint32_t>(out.shadowVertices.size());
    const float m = static_cast<float>(VertexMode::Blob);
    out.shadowVertices.push_back({at + glm::vec3(-radius, 0, -radius), {0, 0}, color, m});
    out.shadowVertices.push_back({at + glm::vec3(-radius, 0, radius), {0, 1}, color, m});
    out.shadowVertices.push_back({at + glm::vec3(radius, 0, radius), {1, 1}, color, m});
    out.shadowVertices.push_back({at + glm::vec3(radius, 0, -radius), {1, 0}, color, m});
    out.shadowIndices.insert(out.shadowIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

}  // namespace render
