/*
 * Turns the UI toolkit's draw items into vertices, indices and batches of the draw list. BuildOnce
 * first gathers the root canvases with their clip matrices, then sorts the items, then appends
 * each one's triangles and either extends the last batch or opens a new one. Build wraps it
 * because text can empty the glyph atlas midway, which makes the glyph places already written
 * stale. The camera fields of the draw list must be set before Build, as canvases that are not
 * overlays are projected with them.
 */
#include "render/UiBatcher.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawItem.h"
#include "engine/ui/UiWorld.h"
#include "render/GlyphAtlas.h"
#include "render/UiGeometry.h"

namespace render {

namespace {

// Pixels of the target (bottom-left origin) of a point through a matrix to clip space.
bool ToPixels(const glm::mat4& toClip, const glm::vec2& p, int width, int height, glm::vec2& out) {
  const glm::vec4 clip = toClip * glm::vec4(p, 0.0f, 1.0f);
  // Written as a negated test so that a NaN w fails too, along with points at or behind the camera
  // plane.
  if (!(clip.w > 1e-6f)) return false;
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  // Clip -1..1 becomes 0..size: on a target 800 wide, x = 0.5 lands at pixel 600.
  out = {(ndc.x * 0.5f + 0.5f) * static_cast<float>(width),
         (ndc.y * 0.5f + 0.5f) * static_cast<float>(height)};
  return std::isfinite(out.x) && std::isfinite(out.y);
}

}  // namespace

void UiBatcher::Build(engine::UiWorld& ui, int width, int height, GlyphAtlas& glyphs, DrawList& out) {
  _width = std::max(1, width);
  _height = std::max(1, height);
  if (BuildOnce(ui, glyphs, out)) return;
  // The glyph atlas was emptied to make room: every glyph of this frame goes in again.
  out.uiVertices.clear();
  out.uiIndices.clear();
  out.uiBatches.clear();
  if (BuildOnce(ui, glyphs, out)) return;
  // Even a fresh atlas could not take the whole frame: this frame goes without UI, and the atlas
  // is left empty for the next.
  out.uiVertices.clear();
  out.uiIndices.clear();
  out.uiBatches.clear();
  glyphs.Clear();
}

bool UiBatcher::BuildOnce(engine::UiWorld& ui, GlyphAtlas& glyphs, DrawList& out) {
  const std::vector<engine::UiDrawItem>& items = ui.drawList();
  if (items.empty()) return true;
  // Overlay canvases are laid out in Screen units, which this maps to the whole target whatever
  // its own pixel size is.
  const glm::mat4 screenToClip = glm::ortho(0.0f, static_cast<float>(engine::Screen::width()), 0.0f,
                                            static_cast<float>(engine::Screen::height()), -1.0e4f, 1.0e4f);
  // Root canvases: their matrix to clip space and their distance from the camera.
  _roots.clear();
  // Items without a root canvas keep null here and are counted as culled below.
  _itemRoots.assign(items.size(), nullptr);
  for (size_t i = 0; i < items.size(); ++i) {
    const engine::Canvas* root = items[i].rootCanvas.Get();
    if (!root) continue;
    bool known = false;
    for (const RootInfo& r : _roots) known = known || r.canvas == root;
    if (known) continue;
    RootInfo r;
    r.canvas = root;
    const glm::mat4& toWorld = root->transform()->localToWorldMatrix();
    // The first item met of a root decides for the whole canvas whether it is an overlay.
    if (items[i].overlay) {
      r.canvasToClip = screenToClip * toWorld;
    } else if (out.hasCamera) {
      r.canvasToClip = out.viewProjection * toWorld;
      r.distance = root->effectiveRenderMode() == engine::RenderMode::ScreenSpaceCamera
                       ? root->planeDistance
                       : glm::dot(root->transform()->position() - out.cameraPosition, out.cameraForward);
    } else {
      r.drawable = false;  // a world canvas needs a camera
    }
    _roots.push_back(r);
  }
  // A separate pass, because _itemRoots points into _roots and a push_back there could move the
  // elements.
  for (size_t i = 0; i < items.size(); ++i) {
    const engine::Canvas* root = items[i].rootCanvas.Get();
    for (const RootInfo& r : _roots)
      if (r.canvas == root) _itemRoots[i] = &r;
  }
  // Camera and world canvases first (farther planes first at equal sorting order), then overlays
  // by sorting order; the toolkit's order (hierarchy, enabling) otherwise.
  _order.resize(items.size());
  for (size_t i = 0; i < items.size(); ++i) _order[i] = i;
  std::stable_sort(_order.begin(), _order.end(), [&](size_t a, size_t b) {
    const engine::UiDrawItem& x = items[a];
    const engine::UiDrawItem& y = items[b];
    if (x.overlay != y.overlay) return !x.overlay;
    if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
    if (!x.overlay && _itemRoots[a] && _itemRoots[b] && _itemRoots[a]->distance != _itemRoots[b]->distance)
      return _itemRoots[a]->distance > _itemRoots[b]->distance;
    // Ties count as equal, so the stable sort keeps them in the toolkit's order.
    return false;
  });

  const engine::SpriteAtlas& atlas = engine::SpriteAtlas::Default();
  UiGeometry geometry(out.uiVertices, out.uiIndices);
  for (size_t index : _order) {
    const engine::UiDrawItem& item = items[index];
    const RootInfo* root = _itemRoots[index];
    const engine::Graphic* g = item.graphic.Get();
    if (!root || !root->drawable || !g) {
      ++out.culled;
      continue;
    }
    UiBatch batch;
    batch.canvasToClip = root->canvasToClip;
    batch.canvas = root->canvas;
    if (item.clipped) {
      // Both rectangles are in the root canvas's space, so this test needs no projection.
      if (!item.canvasRect.Overlaps(item.clipRect)) {  // scrolled out of its mask
        ++out.culled;
        continue;
      }
      // The clip rectangle's corners on the target; the scissor box holds them all.
      const engine::Rect& c = item.clipRect;
      const glm::vec2 corners[4] = {
          {c.xMin(), c.yMin()}, {c.xMin(), c.yMax()}, {c.xMax(), c.yMax()}, {c.xMax(), c.yMin()}};
      // A turned or tilted canvas makes the projected corners a slanted shape; the scissor is the
      // upright box around it, so it may let through a little more than the mask.
      glm::vec2 lo(1e30f), hi(-1e30f);
      bool ok = true;
      for (const glm::vec2& p : corners) {
        glm::vec2 px;
        ok = ok && ToPixels(root->canvasToClip, p, _width, _height, px);
        lo = glm::min(lo, px);
        hi = glm::max(hi, px);
      }
      if (!ok) {
        ++out.culled;
        continue;
      }
      // Edges are rounded to the nearest pixel and kept inside the target: 10.4 to 20.6 becomes 10
      // to 21, a box 11 wide.
      const int x0 = std::clamp(static_cast<int>(std::floor(lo.x + 0.5f)), 0, _width);
      const int y0 = std::clamp(static_cast<int>(std::floor(lo.y + 0.5f)), 0, _height);
      const int x1 = std::clamp(static_cast<int>(std::floor(hi.x + 0.5f)), 0, _width);
      const int y1 = std::clamp(static_cast<int>(std::floor(hi.y + 0.5f)), 0, _height);
      if (x1 <= x0 || y1 <= y0) {
        ++out.culled;
        continue;
      }
      batch.scissor = true;
      batch.scissorRect = {x0, y0, x1 - x0, y1 - y0};
    }
    // Remembered before any geometry is added, so the difference afterwards tells how many indices
    // this item produced.
    const uint32_t first = static_cast<uint32_t>(out.uiIndices.size());
    if (const auto* image = dynamic_cast<const engine::Image*>(g)) {
      geometry.AddImage(item, *image, atlas);
    } else if (const auto* text = dynamic_cast<const engine::Text*>(g)) {
      // Pixels per local unit at the item's centre, along its x axis.
      const glm::vec2 centre = item.localRect.center();
      // Two points one local unit apart are projected and their distance measured: on a canvas
      // shown at double size this gives 2, so glyphs are rasterised at twice their local size. If
      // either point cannot be projected, 1 is used.
      const glm::vec3 a = item.toCanvas * glm::vec3(centre, 1.0f);
      const glm::vec3 b = item.toCanvas * glm::vec3(centre + glm::vec2(1.0f, 0.0f), 1.0f);
      glm::vec2 pa, pb;
      float ppu = 1.0f;
      if (ToPixels(root->canvasToClip, glm::vec2(a), _width, _height, pa) &&
          ToPixels(root->canvasToClip, glm::vec2(b), _width, _height, pb))
        ppu = glm::distance(pa, pb);
      // Leaves the output half filled; Build clears it before trying again.
      if (!geometry.AddText(item, *text, glyphs, ppu)) return false;
    } else {
      // Any other graphic is a plain rectangle in its final colour; a fully transparent one adds
      // nothing and counts as culled below.
      const glm::vec4 color = ToVec4(item.FinalColor());
      if (color.a > 0.0f)
        geometry.AddRect(item.toCanvas, item.localRect, {0, 0}, {0, 0}, color, VertexMode::Solid);
    }
    const uint32_t count = static_cast<uint32_t>(out.uiIndices.size()) - first;
    if (count == 0) {
      ++out.culled;
      continue;
    }
    // Only the batch just before is considered, since joining an earlier one would change the
    // drawing order. The index ranges must also touch: a batch of 6 indices from 0 takes in an
    // item starting at 6 with 12 more and then holds 18.
    if (!out.uiBatches.empty()) {
      UiBatch& last = out.uiBatches.back();
      if (last.canvas == batch.canvas && last.scissor == batch.scissor &&
          (!batch.scissor || last.scissorRect == batch.scissorRect) &&
          last.firstIndex + last.indexCount == first) {
        last.indexCount += count;
        continue;
      }
    }
    batch.firstIndex = first;
    batch.indexCount = count;
    out.uiBatches.push_back(batch);
  }
  return true;
}

}  // namespace render
