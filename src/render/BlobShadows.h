#pragma once

#include <vector>

#include "render/CameraView.h"
#include "render/DrawList.h"
#include "render/RenderSettings.h"

namespace render {

// Blob shadows: soft dark quads under the small shadow casters of a frame, on the highest large
// receiver below each (an island, a deck) or else on the water. The tuning is RenderSettings'.
class BlobShadows {
 public:
  void Begin() {
    _casters.clear();
    _receivers.clear();
  }
  // What one renderer's box is to the shadows: a caster when it casts and is at most
  // shadowMaxSize across, else a receiver when it receives, else nothing.
  void Add(const WorldBox& box, bool castShadows, bool receiveShadows, const RenderSettings& settings);
  // The quads of every visible shadow, into out.shadowVertices / shadowIndices.
  void Build(const RenderSettings& settings, const CameraView& view, DrawList& out) const;

 private:
  std::vector<WorldBox> _casters;
  std::vector<WorldBox> _receivers;
};

}  // namespace render
