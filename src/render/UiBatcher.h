#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "render/DrawList.h"

namespace engine {
class UiWorld;
}

namespace render {

class GlyphAtlas;

// The UI pass: UiWorld::drawList() ordered by canvas (camera and world canvases first, farther
// planes first at equal sorting order, then overlays by sorting order), each item as triangles in
// its root canvas's space, with scissor rects for clipped items, batched by root canvas and clip.
class UiBatcher {
 public:
  // The UI of a width × height target into out's UI vertices and batches (the camera of `out`, if
  // it has one, for camera and world canvases). Glyphs are rasterised into `glyphs` as needed.
  void Build(engine::UiWorld& ui, int width, int height, GlyphAtlas& glyphs, DrawList& out);

 private:
  struct RootInfo {
    const void* canvas = nullptr;
    glm::mat4 canvasToClip{1.0f};
    float distance = 0.0f;
    bool drawable = true;
  };

  // False when the glyph atlas filled up and was emptied on the way (the frame must start again).
  bool BuildOnce(engine::UiWorld& ui, GlyphAtlas& glyphs, DrawList& out);

  int _width = 1, _height = 1;
  // Per-frame scratch, kept to save allocations.
  std::vector<RootInfo> _roots;
  std::vector<size_t> _order;
  std::vector<const RootInfo*> _itemRoots;
};

}  // namespace render
