/*
 * Resets and measures a frame's draw list, whose containers keep their storage between frames so
 * that refilling them seldom allocates.
 */
#include "render/DrawList.h"

namespace render {

// Size, time, settings and the camera's matrices keep their old values; the matrices count only
// while hasCamera is true.
void DrawList::Clear() {
  hasCamera = false;
  opaque.clear();
  transparent.clear();
  shadowVertices.clear();
  shadowIndices.clear();
  worldVertices.clear();
  worldIndices.clear();
  uiVertices.clear();
  uiIndices.clear();
  uiBatches.clear();
  culled = 0;
}

size_t DrawList::OpaqueInstanceCount() const {
  size_t n = 0;
  for (const MeshBatch& b : opaque) n += b.instances.size();
  return n;
}

int DrawList::DrawCallCount() const {
  int calls = 1;  // the sky (or the clear colour)
  if (hasCamera) {
    calls += static_cast<int>(opaque.size() + transparent.size());
    if (settings.drawWater) ++calls;
    if (!shadowIndices.empty()) ++calls;
    if (!worldIndices.empty()) ++calls;
  }
  calls += static_cast<int>(uiBatches.size());
  return calls;
}

}  // namespace render
