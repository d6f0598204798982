#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
class Font;
}

namespace render {

// Where a rasterised glyph is: its box around the pen position in pixels (x right, y up: x0/y0
// the lower-left corner, so y0 is usually negative for descenders) and its place in the atlas
// in pixels (ax, ay from the top-left, aw × ah). A glyph without ink (a space) has no box.
struct GlyphInfo {
  bool hasBitmap = false;
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
  int ax = 0, ay = 0, aw = 0, ah = 0;
};

// The glyph atlas: one 8-bit coverage image holding every glyph the UI drew, rasterised with
// stb_truetype from the same font bytes and at the same em scale the UI toolkit lays text out with
// (engine::Font), at the pixel size the text has on the screen. Glyphs are packed in shelves and
// kept; when the image is full it is emptied (generation() changes) and filling starts again.
// Pure CPU: the GL backend uploads pixels() whenever revision() changed.
class GlyphAtlas {
 public:
  static constexpr int kMinPixelSize = 4;
  static constexpr int kMaxPixelSize = 200;

  explicit GlyphAtlas(int width = 1024, int height = 1024);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The glyph of `font` (a fallback font without bytes gives null) at a pixel size (clamped to
  // kMinPixelSize..kMaxPixelSize). `embolden` thickens the strokes (bold text of a font without a
  // bold face). Null also when the atlas had to be emptied to make room: the caller starts its
  // frame's text over (generation() changed) or skips the glyph when it is too big for an empty one.
  const GlyphInfo* Get(const engine::Font* font, char32_t codepoint, int pixelSize, bool embolden);

  int width() const { return _width; }
  int height() const { return _height; }
  const std::vector<uint8_t>& pixels() const { return _pixels; }
  // Changes whenever pixels do.
  uint64_t revision() const { return _revision; }
  // Changes whenever the atlas is emptied (every GlyphInfo handed out before is stale).
  uint64_t generation() const { return _generation; }
  size_t glyphCount() const { return _glyphs.size(); }
  void Clear();

 private:
  struct FontEntry;
  struct Shelf {
    int y = 0;
    int height = 0;
    int x = 0;
  };
  FontEntry* FontFor(const engine::Font* font);
  bool Allocate(int w, int h, int& x, int& y);

  int _width;
  int _height;
  std::vector<uint8_t> _pixels;
  std::vector<Shelf> _shelves;
  int _nextShelfY = 0;
  int _nextFontId = 0;
  uint64_t _revision = 1;
  uint64_t _generation = 1;
  std::unordered_map<uint64_t, GlyphInfo> _glyphs;
  std::unordered_map<const engine::Font*, std::unique_ptr<FontEntry>> _fonts;
};

}  // namespace render
