/*
 * Turns images and laid-out text into coloured, textured triangles, appended to vertex and index
 * lists that the caller owns. AddImage picks a shape by image type and fill method, and AddText
 * makes a quad for each visible glyph. Both work in the item's local units, and Push applies the
 * item's matrix as it stores a vertex. Sprite and glyph images hold their top row first while
 * local y points up, so a lower edge has the larger v throughout. AddText also watches the glyph
 * atlas generation, since emptying the atlas makes uvs already written stale.
 */
#include "render/UiGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawItem.h"
#include "render/GlyphAtlas.h"

namespace render {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kItalicShear = 0.2f;  // x shift per unit of height above the baseline

// The sprite's corners in the atlas: uvMin at its lower-left, uvMax at its upper-right (v runs
// down the image, as it is uploaded top row first).
void SpriteUvs(const engine::Sprite& s, const engine::SpriteAtlas& atlas, glm::vec2& uvMin,
               glm::vec2& uvMax) {
  // The floor of 1 keeps the divisions below finite for an atlas without a size.
  const float w = static_cast<float>(std::max(1, atlas.width()));
  const float h = static_cast<float>(std::max(1, atlas.height()));
  // With a 100 pixel high atlas, a sprite at y 10 and 20 high gets v 0.3 here and 0.1 at its top,
  // so uvMin.y is the larger of the two.
  uvMin = {s.rect.x / w, (s.rect.y + s.rect.height) / h};
  uvMax = {(s.rect.x + s.rect.width) / w, s.rect.y / h};
}

// A point on the boundary of the square [-1, 1]² in the direction of `angle`.
glm::vec2 SquarePoint(float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  // The larger of the two is at least about 0.707, so the division is safe from zero. It stretches
  // the unit vector until it meets an edge: 45 degrees gives (1, 1), 30 degrees about (1, 0.58).
  const float m = std::max(std::fabs(c), std::fabs(s));
  return {c / m, s / m};
}

}  // namespace

uint32_t UiGeometry::Push(const glm::mat3& m, const glm::vec2& p, const glm::vec2& uv, const glm::vec4& color,
                          VertexMode mode) {
  // The 1 as third component lets the matrix's translation act. The result's third component is
  // dropped without a divide, so the matrix has to be affine.
  const glm::vec3 q = m * glm::vec3(p, 1.0f);
  _vertices.push_back({glm::vec2(q), uv, color, static_cast<float>(mode)});
  // The index counts from the start of the shared list, so items appended one after another need
  // no base offset.
  return static_cast<uint32_t>(_vertices.size() - 1);
}

void UiGeometry::AddQuad(const glm::mat3& toCanvas, const glm::vec2 corners[4], const glm::vec2 uvs[4],
                         const glm::vec4& color, VertexMode mode) {
  const uint32_t a = Push(toCanvas, corners[0], uvs[0], color, mode);
  const uint32_t b = Push(toCanvas, corners[1], uvs[1], color, mode);
  const uint32_t c = Push(toCanvas, corners[2], uvs[2], color, mode);
  const uint32_t d = Push(toCanvas, corners[3], uvs[3], color, mode);
  _indices.insert(_indices.end(), {a, b, c, a, c, d});
}

void UiGeometry::AddRect(const glm::mat3& toCanvas, const engine::Rect& r, const glm::vec2& uvMin,
                         const glm::vec2& uvMax, const glm::vec4& color, VertexMode mode) {
  // Written as negated comparisons so that a NaN size is rejected too. AddSliced relies on this to
  // drop cells of zero width or height.
  if (!(r.width > 0.0f) || !(r.height > 0.0f)) return;
  const glm::vec2 corners[4] = {
      {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  const glm::vec2 uvs[4] = {{uvMin.x, uvMin.y}, {uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}};
  AddQuad(toCanvas, corners, uvs, color, mode);
}

void UiGeometry::AddSliced(const glm::mat3& m, const engine::Rect& r, const engine::Sprite& s,
                           const engine::SpriteAtlas& atlas, const glm::vec4& color) {
  glm::vec2 uvMin, uvMax;
  SpriteUvs(s, atlas, uvMin, uvMax);
  // Borders in atlas pixels (left, bottom, right, top) -> canvas units through the native size.
  const glm::vec2 unitsPerPixel(s.rect.width > 0.0f ? s.nativeSize.x / s.rect.width : 1.0f,
                                s.rect.height > 0.0f ? s.nativeSize.y / s.rect.height : 1.0f);
  float l = s.border.x * unitsPerPixel.x, b = s.border.y * unitsPerPixel.y;
  float rr = s.border.z * unitsPerPixel.x, t = s.border.w * unitsPerPixel.y;
  // A rectangle smaller than its borders shrinks them in proportion.
  if (l + rr > r.width && l + rr > 0.0f) {
    // Borders of 10 and 30 in a width of 20 give k = 0.5, hence 5 and 15. The middle column is
    // then left without width.
    const float k = r.width / (l + rr);
    l *= k;
    rr *= k;
  }
  if (b + t > r.height && b + t > 0.0f) {
    const float k = r.height / (b + t);
    b *= k;
    t *= k;
  }
  const float w = static_cast<float>(std::max(1, atlas.width())),
              h = static_cast<float>(std::max(1, atlas.height()));
  const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rr, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + b, r.yMax() - t, r.yMax()};
  // The uvs use the full borders in atlas pixels even where the borders on screen were shrunk, so
  // corner art is scaled down rather than cut off.
  const float us[4] = {uvMin.x, uvMin.x + s.border.x / w, uvMax.x - s.border.z / w, uvMax.x};
  const float vs[4] = {uvMin.y, uvMin.y - s.border.y / h, uvMax.y + s.border.w / h, uvMax.y};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const engine::Rect cell = engine::Rect::MinMax(xs[col], ys[row], xs[col + 1], ys[row + 1]);
      AddRect(m, cell, {us[col], vs[row]}, {us[col + 1], vs[row + 1]}, color, VertexMode::Sprite);
    }
  }
}

// Builds a triangle fan from the rectangle's centre to its outline. The amount must lie strictly
// between 0 and 1: a zero sweep would be divided by below, and AddImage handles empty and full
// fills itself.
void UiGeometry::AddRadial(const glm::mat3& m, const engine::Rect& r, const glm::vec2& uvMin,
                           const glm::vec2& uvMax, float amount, int origin, bool clockwise,
                           const glm::vec4& color, VertexMode mode) {
  // Origins: bottom, right, top, left; angles counter-clockwise from +x in the rectangle's square.
  static const float kStart[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};
  const float start = kStart[std::clamp(origin, 0, 3)];
  const float sweep = 2.0f * kPi * amount * (clockwise ? -1.0f : 1.0f);
  // Break the sweep at the square's corners so that every piece is one straight edge.
  std::vector<float> angles{start};
  // This range of k covers every angle a sweep can reach, from -2.5 pi to 3 pi. Dividing by the
  // signed sweep makes `along` run from 0 to 1 in both directions. Half a turn clockwise from the
  // bottom starts at -90 degrees and meets corners at -135 (0.25) and -225 (0.75), giving three
  // triangles. The small margin leaves out corners that coincide with an end, which would add
  // slivers.
  for (int k = -8; k <= 8; ++k) {
    const float corner = kPi * (0.25f + 0.5f * static_cast<float>(k));
    const float along = (corner - start) / sweep;
    if (along > 1e-5f && along < 1.0f - 1e-5f) angles.push_back(corner);
  }
  angles.push_back(start + sweep);
  // The loop found the corners by rising angle, but a clockwise sweep needs them falling. The
  // start and end angles stay in place.
  std::sort(angles.begin() + 1, angles.end() - 1,
            [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
  auto place = [&](const glm::vec2& sq) {
    const glm::vec2 f = sq * 0.5f + glm::vec2(0.5f);  // 0..1 over the rectangle
    return std::make_pair(glm::vec2(r.x + f.x * r.width, r.y + f.y * r.height), uvMin + (uvMax - uvMin) * f);
  };
  const auto centre = place({0.0f, 0.0f});
  const uint32_t c = Push(m, centre.first, centre.second, color, mode);
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    const auto a = place(SquarePoint(angles[i]));
    const auto b = place(SquarePoint(angles[i + 1]));
    const uint32_t ia = Push(m, a.first, a.second, color, mode);
    const uint32_t ib = Push(m, b.first, b.second, color, mode);
    _indices.insert(_indices.end(), {c, ia, ib});
  }
}

bool UiGeometry::AddImage(const engine::UiDrawItem& item, const engine::Image& image,
                          const engine::SpriteAtlas& atlas) {
  const glm::vec4 color = ToVec4(item.FinalColor());
  if (color.a <= 0.0f) return false;
  const engine::Rect r = image.drawRect();
  if (!(r.width > 0.0f) || !(r.height > 0.0f)) return false;
  const engine::Sprite* sprite = image.GetSprite();  // the UI atlas; unknown names are logged once
  glm::vec2 uvMin(0.0f), uvMax(0.0f);
  VertexMode mode = VertexMode::Solid;
  if (sprite) {
    SpriteUvs(*sprite, atlas, uvMin, uvMax);
    mode = VertexMode::Sprite;
  }
  // Lets the result reflect what was really added: a fill of 0, for example, leaves the list
  // unchanged and returns false.
  const size_t before = _indices.size();
  switch (image.type) {
    case engine::ImageType::Sliced:
      if (sprite && sprite->HasBorder()) {
        AddSliced(item.toCanvas, r, *sprite, atlas, color);
        break;
      }
      AddRect(item.toCanvas, r, uvMin, uvMax, color, mode);
      break;
    case engine::ImageType::Filled: {
      const float f = image.clampedFillAmount();
      if (f <= 0.0f) break;
      if (image.fillMethod == engine::FillMethod::Radial360) {
        if (f >= 1.0f) {
          AddRect(item.toCanvas, r, uvMin, uvMax, color, mode);
        } else {
          AddRadial(item.toCanvas, r, uvMin, uvMax, f, image.fillOrigin, image.fillClockwise, color, mode);
        }
        break;
      }
      engine::Rect part = r;
      glm::vec2 a = uvMin, b = uvMax;
      if (image.fillMethod == engine::FillMethod::Horizontal) {
        part.width = r.width * f;
        if (image.fillOrigin == static_cast<int>(engine::OriginHorizontal::Right)) {
          part.x = r.xMax() - part.width;
          // The uvs are cropped along with the rectangle, so the picture is uncovered rather than
          // squeezed. At f = 0.25 from the right, a 100 wide image keeps x 75 to 100 and the last
          // quarter of its u range.
          a.x = uvMax.x - (uvMax.x - uvMin.x) * f;
        } else {
          b.x = uvMin.x + (uvMax.x - uvMin.x) * f;
        }
      } else {
        part.height = r.height * f;
        if (image.fillOrigin == static_cast<int>(engine::OriginVertical::Top)) {
          part.y = r.yMax() - part.height;
          a.y = uvMax.y - (uvMax.y - uvMin.y) * f;
        } else {
          b.y = uvMin.y + (uvMax.y - uvMin.y) * f;
        }
      }
      AddRect(item.toCanvas, part, a, b, color, mode);
      break;
    }
    default: AddRect(item.toCanvas, r, uvMin, uvMax, color, mode); break;
  }
  return _indices.size() > before;
}

bool UiGeometry::AddText(const engine::UiDrawItem& item, const engine::Text& text, GlyphAtlas& glyphs,
                         float pixelsPerUnit) {
  const engine::Color base = item.FinalColor();
  // Invisible text counts as success, because false would make the caller rebuild the UI.
  if (base.a <= 0.0f || !(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit)) return true;
  const engine::Font* font = text.GetFont();
  const engine::TextLayout& layout = text.layout();
  const uint64_t generation = glyphs.generation();
  const float alphaScale = text.rendererAlpha * item.groupAlpha;
  const float invW = 1.0f / static_cast<float>(glyphs.width()),
              invH = 1.0f / static_cast<float>(glyphs.height());
  for (const engine::TextGlyph& g : layout.glyphs) {
    if (g.codepoint == U' ' || g.codepoint == U'\n' || g.codepoint == U'\t' || g.size <= 0.0f) continue;
    glm::vec4 color;
    if (g.colorTag) {
      engine::Color c = g.color * text.tintColor;
      // A tagged colour replaces the one from FinalColor, so the renderer's and group's alpha have
      // to be applied here for it to fade with the rest.
      c.a *= alphaScale;
      color = ToVec4(c);
    } else {
      color = ToVec4(base);
    }
    if (color.a <= 0.0f) continue;
    const engine::Font* face = font;
    bool embolden = false;
    if (g.bold) {
      // A real bold face is used as it is. Thickening is the fallback, so strokes are not made
      // heavier twice.
      if (font->hasBoldFace()) {
        face = font->bold();
      } else {
        embolden = true;
      }
    }
    const int pixelSize = std::clamp(static_cast<int>(std::lround(g.size * pixelsPerUnit)),
                                     GlyphAtlas::kMinPixelSize, GlyphAtlas::kMaxPixelSize);
    const GlyphInfo* info = glyphs.Get(face, g.codepoint, pixelSize, embolden);
    // Checked before the null test, since emptying the atlas also yields null. Quads added earlier
    // in this call stay in the lists with stale uvs, so the caller has to discard them. A null
    // with the generation unchanged merely skips the glyph.
    if (glyphs.generation() != generation) return false;
    if (!info || !info->hasBitmap) continue;
    // Dividing by the rounded and clamped pixel size keeps the laid-out size. Size 10 at 30 pixels
    // per unit wants 300, is clamped to 200, and 0.05 units per pixel still spans 10 units.
    const float unitsPerPixel = g.size / static_cast<float>(pixelSize);
    const float x0 = g.position.x + info->x0 * unitsPerPixel, x1 = g.position.x + info->x1 * unitsPerPixel;
    const float y0 = g.position.y + info->y0 * unitsPerPixel, y1 = g.position.y + info->y1 * unitsPerPixel;
    // The shear is measured from the baseline, so parts above it lean right and descenders left: 8
    // units above shifts by 1.6, 2 below by -0.4.
    const float s0 = g.italic ? (y0 - g.position.y) * kItalicShear : 0.0f;
    const float s1 = g.italic ? (y1 - g.position.y) * kItalicShear : 0.0f;
    const glm::vec2 corners[4] = {{x0 + s0, y0}, {x0 + s1, y1}, {x1 + s1, y1}, {x1 + s0, y0}};
    const float u0 = static_cast<float>(info->ax) * invW, u1 = static_cast<float>(info->ax + info->aw) * invW;
    const float vTop = static_cast<float>(info->ay) * invH,
                vBottom = static_cast<float>(info->ay + info->ah) * invH;
    const glm::vec2 uvs[4] = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
    AddQuad(item.toCanvas, corners, uvs, color, VertexMode::Glyph);
  }
  return true;
}

}  // namespace render
