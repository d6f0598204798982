// The renderer's own copy of stb_truetype (the UI toolkit keeps another, for the metrics, in
// engine/ui/Font.cpp). STBTT_STATIC keeps both private to their files.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include "render/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

#include <stb_truetype.h>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"

namespace render {

// The parsed state of one font. stbtt_fontinfo points into the font's bytes rather than copying
// them, so those bytes must outlive its use.
struct GlyphAtlas::FontEntry {
  const unsigned char* data = nullptr;  // the font's bytes when the entry was made
  bool ok = false;
  stbtt_fontinfo info{};
  int id = 0;
};

namespace {

constexpr int kPadding = 1;

uint64_t Key(int fontId, char32_t codepoint, int pixelSize, bool embolden) {
  // Bit 0 is the bold flag, bits 1 to 16 the size, bits 18 to 38 the codepoint, and the font id
  // starts at bit 40, so the fields cannot overlap.
  return (static_cast<uint64_t>(fontId) << 40) | (static_cast<uint64_t>(codepoint & 0x1FFFFF) << 18) |
         (static_cast<uint64_t>(pixelSize & 0xFFFF) << 1) | (embolden ? 1u : 0u);
}

}  // namespace

GlyphAtlas::GlyphAtlas(int width, int height)
    : _width(std::max(64, width)),
      _height(std::max(64, height)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height), 0) {}

GlyphAtlas::~GlyphAtlas() = default;

// Drops every cached glyph, so pointers returned by Get before this call are dead. Font entries
// stay, keeping their ids.
void GlyphAtlas::Clear() {
  std::fill(_pixels.begin(), _pixels.end(), 0);
  _shelves.clear();
  _nextShelfY = 0;
  _glyphs.clear();
  ++_revision;
  ++_generation;
}

GlyphAtlas::FontEntry* GlyphAtlas::FontFor(const engine::Font* font) {
  auto& slot = _fonts[font];
  const unsigned char* bytes = font->data().empty() ? nullptr : font->data().data();
  // An unreadable font also keeps its entry, with ok false, so its warning is not logged again for
  // each glyph.
  if (slot && slot->data == bytes) return slot.get();
  // New font, or another font now lives at the same address (the font cache was cleared).
  if (slot) Clear();
  slot = std::make_unique<FontEntry>();
  slot->data = bytes;
  slot->id = ++_nextFontId;
  if (bytes) {
    const int offset = stbtt_GetFontOffsetForIndex(bytes, 0);
    slot->ok = offset >= 0 && stbtt_InitFont(&slot->info, bytes, offset) != 0;
    if (!slot->ok) engine::Log::Warning("Font not drawable: stb_truetype cannot read " + font->name());
  }
  return slot.get();
}

// Packs cells left to right on horizontal shelves, taking the first that fits. On failure nothing
// has changed.
bool GlyphAtlas::Allocate(int w, int h, int& x, int& y) {
  if (w > _width || h > _height) return false;
  for (Shelf& s : _shelves) {
    // The 7/10 rule keeps small glyphs from wasting tall shelves: a shelf 20 high takes heights 14
    // to 20.
    if (h <= s.height && h * 10 >= s.height * 7 && s.x + w <= _width) {
      x = s.x;
      y = s.y;
      s.x += w;
      return true;
    }
  }
  // Rounds up to a multiple of 4, so 13 becomes 16 and glyphs of similar height can share the
  // shelf.
  const int shelfHeight = (h + 3) & ~3;
  if (_nextShelfY + shelfHeight > _height) return false;
  _shelves.push_back({_nextShelfY, shelfHeight, w});
  x = 0;
  y = _nextShelfY;
  _nextShelfY += shelfHeight;
  return true;
}

const GlyphInfo* GlyphAtlas::Get(const engine::Font* font, char32_t codepoint, int pixelSize, bool embolden) {
  if (!font || font->isFallback()) return nullptr;
  FontEntry* entry = FontFor(font);
  if (!entry->ok) return nullptr;
  // Clamped before the key is made, so sizes beyond a limit share one cached glyph.
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  const uint64_t key = Key(entry->id, codepoint, pixelSize, embolden);
  if (auto it = _glyphs.find(key); it != _glyphs.end()) return &it->second;

  const float scale = stbtt_ScaleForMappingEmToPixels(&entry->info, static_cast<float>(pixelSize));
  int ix0 = 0, iy0 = 0, ix1 = 0, iy1 = 0;
  const int glyphIndex = stbtt_FindGlyphIndex(&entry->info, static_cast<int>(codepoint));
  stbtt_GetGlyphBitmapBox(&entry->info, glyphIndex, scale, scale, &ix0, &iy0, &ix1, &iy1);
  GlyphInfo info;
  // Extra columns for bold: 1 at size 10, 2 at size 36.
  const int bold = embolden ? std::max(1, static_cast<int>(std::lround(pixelSize / 24.0))) : 0;
  const int w = ix1 - ix0, h = iy1 - iy0;
  if (w <= 0 || h <= 0 || stbtt_IsGlyphEmpty(&entry->info, glyphIndex)) {
    // Blank glyphs such as the space are cached too, without taking an atlas cell.
    return &(_glyphs[key] = info);
  }
  const int cellW = w + bold + 2 * kPadding, cellH = h + 2 * kPadding;
  int x = 0, y = 0;
  // A full atlas is emptied and this call yields null; a later Get packs the glyph afresh. If
  // nothing was cached beforehand, the glyph cannot fit at all.
  if (!Allocate(cellW, cellH, x, y)) {
    const bool wasEmpty = _glyphs.empty();
    Clear();
    if (wasEmpty)
      engine::Log::Warning("Glyph too big for the glyph atlas: size " + std::to_string(pixelSize));
    return nullptr;
  }
  std::vector<unsigned char> bitmap(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  stbtt_MakeGlyphBitmap(&entry->info, bitmap.data(), w, h, w, scale, scale, glyphIndex);
  for (int row = 0; row < h; ++row) {
    uint8_t* dst = &_pixels[static_cast<size_t>(y + kPadding + row) * static_cast<size_t>(_width) +
                            static_cast<size_t>(x + kPadding)];
    const unsigned char* src = &bitmap[static_cast<size_t>(row) * static_cast<size_t>(w)];
    for (int col = 0; col < w + bold; ++col) {
      // Emboldening: each pixel takes the strongest of itself and the `bold` pixels to its left.
      int v = 0;
      // With bold 1, a row 0, 200, 50 becomes 0, 200, 200, 50. The bounds keep k inside the source
      // row.
      for (int k = std::max(0, col - bold); k <= std::min(w - 1, col); ++k)
        v = std::max(v, static_cast<int>(src[k]));
      dst[col] = static_cast<uint8_t>(v);
    }
  }
  info.hasBitmap = true;
  info.x0 = static_cast<float>(ix0 - kPadding);
  info.x1 = static_cast<float>(ix1 + bold + kPadding);
  // stb_truetype's y grows downwards, so the box is flipped: iy0 = -9 and iy1 = 2 give y0 = -3 and
  // y1 = 10, padding included.
  info.y0 = static_cast<float>(-iy1 - kPadding);
  info.y1 = static_cast<float>(-iy0 + kPadding);
  info.ax = x;
  info.ay = y;
  info.aw = cellW;
  info.ah = cellH;
  ++_revision;
  return &(_glyphs[key] = info);
}

}  // namespace render
