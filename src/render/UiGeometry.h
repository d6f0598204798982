#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Color.h"
#include "engine/ui/Rect.h"
#include "render/DrawList.h"

namespace engine {
class Image;
class SpriteAtlas;
class Text;
struct Sprite;
struct UiDrawItem;
}  // namespace engine

namespace render {

class GlyphAtlas;

// Turns UI graphics into triangles in their root canvas's space (UiDrawItem::toCanvas applied),
// appended to a vertex and an index list: images (plain, simple, 9-sliced, filled horizontally,
// vertically and radially) and text (one quad per glyph from the glyph atlas, italic sheared).
class UiGeometry {
 public:
  UiGeometry(std::vector<UiVertex>& vertices, std::vector<uint32_t>& indices)
      : _vertices(vertices), _indices(indices) {}

  // A quad from four local corners (lower-left, upper-left, upper-right, lower-right) and their uvs.
  void AddQuad(const glm::mat3& toCanvas, const glm::vec2 corners[4], const glm::vec2 uvs[4],
               const glm::vec4& color, VertexMode mode);
  // An axis-aligned local rectangle; uvMin at its lower-left corner, uvMax at the upper-right.
  void AddRect(const glm::mat3& toCanvas, const engine::Rect& rect, const glm::vec2& uvMin,
               const glm::vec2& uvMax, const glm::vec4& color, VertexMode mode);

  // The image of a draw item (its sprite from the default UI atlas, which `atlas` must be); false
  // when nothing was added (nothing to see).
  bool AddImage(const engine::UiDrawItem& item, const engine::Image& image, const engine::SpriteAtlas& atlas);
  // The text of a draw item, its glyphs rasterised at `pixelsPerUnit` screen pixels per local unit.
  // False when the glyph atlas was emptied meanwhile (the caller rebuilds the frame's UI).
  bool AddText(const engine::UiDrawItem& item, const engine::Text& text, GlyphAtlas& glyphs,
               float pixelsPerUnit);

 private:
  void AddSliced(const glm::mat3& m, const engine::Rect& r, const engine::Sprite& s,
                 const engine::SpriteAtlas& atlas, const glm::vec4& color);
  void AddRadial(const glm::mat3& m, const engine::Rect& r, const glm::vec2& uvMin, const glm::vec2& uvMax,
                 float amount, int origin, bool clockwise, const glm::vec4& color, VertexMode mode);
  uint32_t Push(const glm::mat3& m, const glm::vec2& p, const glm::vec2& uv, const glm::vec4& color,
                VertexMode mode);

  std::vector<UiVertex>& _vertices;
  std::vector<uint32_t>& _indices;
};

}  // namespace render
