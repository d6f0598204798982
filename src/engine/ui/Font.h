#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// A TrueType font and its metrics (through stb_truetype), for laying out text exactly as the
// renderer draws it. Sizes are in canvas units per em: a font size of 40 makes the em square 40
// units tall (DejaVu Sans: ascent 0.928 em, descent 0.236 em, line height 1.164 em).
//
// Fonts are found by name under data/fonts/ ("DejaVuSans" -> fonts/DejaVuSans.ttf) and loaded once
// (again after the data folder changes).
// A bold run uses "<name>-Bold" when that file exists (else the regular face, drawn emboldened).
// A font that cannot be loaded is logged once and replaced by a metrics-only stand-in (every glyph
// 0.55 em wide), so text still lays out.
class Font {
 public:
  static constexpr const char* kDefaultName = "DejaVuSans";

  // The font of that name (empty: the default), loaded on first use; never null.
  static const Font* Get(std::string_view name);
  static const Font* Default() { return Get(kDefaultName); }
  // Loads fonts again on their next use (a changed data folder, tests). Fonts handed out before
  // stay valid.
  static void ClearCache();

  // A font from the bytes of a .ttf file; null with `error` set when they are not a usable font.
  static std::unique_ptr<Font> FromMemory(std::string name, std::vector<unsigned char> data,
                                          std::string& error);
  // The metrics-only stand-in.
  static std::unique_ptr<Font> MakeFallback(std::string name);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& name() const { return _name; }
  // The .ttf bytes (empty for the stand-in), for the renderer's rasteriser.
  const std::vector<unsigned char>& data() const { return _data; }
  bool isFallback() const { return _data.empty(); }
  // The bold face, or this font when there is none.
  const Font* bold() const;
  bool hasBoldFace() const { return bold() != this; }

  // Metrics at `size` (units per em). Descent is negative (below the baseline).
  float Ascent(float size) const { return _ascent * size; }
  float Descent(float size) const { return _descent * size; }
  float LineGap(float size) const { return _lineGap * size; }
  // Baseline to baseline: ascent - descent + line gap.
  float LineHeight(float size) const { return (_ascent - _descent + _lineGap) * size; }
  float Advance(char32_t codepoint, float size) const;
  // Added to the advance of `left` when `right` follows it (usually negative or 0).
  float Kerning(char32_t left, char32_t right, float size) const;
  bool HasGlyph(char32_t codepoint) const;

  // Width of the widest line and height of all lines (line height each) of UTF-8 text at `size`,
  // without wrapping; '\n' starts a new line.
  glm::vec2 Measure(std::string_view text, float size) const;

 private:
  struct Impl;
  Font();
  float AdvanceEm(char32_t codepoint) const;

  std::string _name;
  std::vector<unsigned char> _data;
  std::unique_ptr<Impl> _impl;
  float _ascent = 0.8f;
  float _descent = -0.2f;
  float _lineGap = 0.0f;
  mutable const Font* _bold = nullptr;
  mutable bool _boldLooked = false;
};

}  // namespace engine
