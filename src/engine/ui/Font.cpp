// The program's one copy of stb_truetype (Debian's libstb-dev ships it as stb/stb_truetype.h).
// STBTT_STATIC keeps its functions private to this file, so no other copy can clash with it; the
// renderer's rasteriser includes the header on its own for the glyph bitmaps.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include "engine/ui/Font.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <unordered_map>

#include <stb_truetype.h>

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

constexpr float kFallbackAdvance = 0.55f;

// The static is built on first use. The std::less<> comparator lets Get look up a string_view
// without first making a string.
std::map<std::string, std::unique_ptr<Font>, std::less<>>& Cache() {
  static std::map<std::string, std::unique_ptr<Font>, std::less<>> cache;
  return cache;
}

// The name becomes part of a file path, so '/' and '.' are refused and it cannot point outside the
// fonts folder. The cast is needed because isalnum is undefined for negative char values.
bool SafeName(std::string_view name) {
  if (name.empty() || name.size() > 100) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ' ')) return false;
  return true;
}

bool ReadFile(const std::filesystem::path& path, std::vector<unsigned char>& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path.string();
    return false;
  }
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  // A failed tellg gives -1, so this test catches it along with empty files. The upper limit, 64
  // << 20, is 64 MiB.
  if (size <= 0 || size > (64 << 20)) {
    error = "unexpected size of " + path.string();
    return false;
  }
  in.seekg(0, std::ios::beg);
  out.resize(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(out.data()), size);
  if (!in) {
    error = "cannot read " + path.string();
    return false;
  }
  return true;
}

// Loads fonts/<name>.ttf; null (with `error`) when it is missing or bad.
std::unique_ptr<Font> LoadNamed(std::string_view name, std::string& error) {
  if (!SafeName(name)) {
    error = "bad font name \"" + std::string(name) + "\" (letters, digits, '-', '_' only)";
    return nullptr;
  }
  std::vector<unsigned char> bytes;
  if (!ReadFile(Assets::FullPath("fonts/" + std::string(name) + ".ttf"), bytes, error)) return nullptr;
  return Font::FromMemory(std::string(name), std::move(bytes), error);
}

}  // namespace

struct Font::Impl {
  stbtt_fontinfo info{};
  float emScale = 0.0f;  // em per font unit
  float ascii[128] = {};
  mutable std::unordered_map<char32_t, float> advances;
  mutable std::vector<float> asciiKern;  // 128 x 128, NaN until looked up
  mutable std::unordered_map<uint64_t, float> kern;
};

Font::Font() = default;
Font::~Font() = default;

std::unique_ptr<Font> Font::FromMemory(std::string name, std::vector<unsigned char> data,
                                       std::string& error) {
  if (data.size() < 12) {
    error = "font " + name + ": the file is too short to be a TrueType font";
    return nullptr;
  }
  std::unique_ptr<Font> font(new Font());
  font->_name = std::move(name);
  // The bytes move into the font before they are parsed, because stbtt_fontinfo keeps a pointer
  // into them instead of a copy. _data must stay unchanged for as long as _impl is used.
  font->_data = std::move(data);
  font->_impl = std::make_unique<Impl>();
  Impl& im = *font->_impl;
  const unsigned char* bytes = font->_data.data();
  int offset = stbtt_GetFontOffsetForIndex(bytes, 0);
  if (offset < 0 || static_cast<size_t>(offset) >= font->_data.size() ||
      !stbtt_InitFont(&im.info, bytes, offset)) {
    error = "font " + font->_name + ": not a TrueType font stb_truetype can read";
    return nullptr;
  }
  // With 2048 units per em this gives 1/2048, so an advance of 1024 units becomes 0.5 em.
  im.emScale = stbtt_ScaleForMappingEmToPixels(&im.info, 1.0f);
  // Written as a negated comparison so that NaN fails too; isfinite then rejects infinity.
  if (!(im.emScale > 0.0f) || !std::isfinite(im.emScale)) {
    error = "font " + font->_name + ": bad units per em";
    return nullptr;
  }
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&im.info, &ascent, &descent, &lineGap);
  font->_ascent = static_cast<float>(ascent) * im.emScale;
  font->_descent = static_cast<float>(descent) * im.emScale;
  font->_lineGap = static_cast<float>(lineGap) * im.emScale;
  for (int c = 0; c < 128; ++c) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&im.info, c, &advance, &bearing);
    im.ascii[c] = static_cast<float>(advance) * im.emScale;
  }
  // NaN marks a pair not looked up yet, since 0 is a valid kerning value.
  im.asciiKern.assign(128 * 128, std::nanf(""));
  return font;
}

std::unique_ptr<Font> Font::MakeFallback(std::string name) {
  std::unique_ptr<Font> font(new Font());
  font->_name = std::move(name);
  return font;
}

const Font* Font::Get(std::string_view name) {
  if (name.empty()) name = kDefaultName;
  // Fonts come from the data folder: a new folder means new fonts. The old ones stay alive, as
  // others may still hold pointers to them (the renderer's glyph caches).
  static std::filesystem::path loadedFrom;
  if (loadedFrom != Assets::DataRoot()) {
    ClearCache();
    loadedFrom = Assets::DataRoot();
  }
  auto& cache = Cache();
  auto it = cache.find(name);
  if (it != cache.end()) return it->second.get();
  std::string error;
  std::unique_ptr<Font> font = LoadNamed(name, error);
  if (!font) {
    Log::Error("Font not loaded, using plain metrics: " + error);
    font = MakeFallback(std::string(name));
  }
  // Taken before the unique_ptr is moved into the cache; the font object itself stays where it is.
  const Font* result = font.get();
  cache.emplace(std::string(name), std::move(font));
  return result;
}

// Moves the fonts to a list that is never emptied, which keeps pointers already handed out valid.
// Each clear therefore holds on to the memory of the old fonts until the program ends.
void Font::ClearCache() {
  static std::vector<std::unique_ptr<Font>> retired;
  for (auto& [name, font] : Cache()) retired.push_back(std::move(font));
  Cache().clear();
}

const Font* Font::bold() const {
  if (_boldLooked) return _bold;
  _boldLooked = true;
  // Set before the checks below, so each early return leaves this font as its own bold face, and
  // the answer is remembered.
  _bold = this;
  if (isFallback() || (_name.size() > 5 && _name.compare(_name.size() - 5, 5, "-Bold") == 0)) return _bold;
  const std::string boldName = _name + "-Bold";
  auto& cache = Cache();
  auto it = cache.find(boldName);
  if (it != cache.end()) {
    _bold = it->second.get();
    return _bold;
  }
  // Having no bold file is normal and passes silently; a file that exists but cannot be loaded
  // gets a warning.
  if (!SafeName(boldName) || !std::filesystem::exists(Assets::FullPath("fonts/" + boldName + ".ttf")))
    return _bold;
  std::string error;
  std::unique_ptr<Font> font = LoadNamed(boldName, error);
  if (!font) {
    Log::Warning("Bold font not loaded: " + error);
    return _bold;
  }
  _bold = font.get();
  cache.emplace(boldName, std::move(font));
  return _bold;
}

float Font::AdvanceEm(char32_t cp) const {
  if (!_impl) return cp == '\t' ? kFallbackAdvance * 4 : kFallbackAdvance;
  if (cp < 128) return _impl->ascii[cp];
  auto it = _impl->advances.find(cp);
  if (it != _impl->advances.end()) return it->second;
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&_impl->info, static_cast<int>(cp), &advance, &bearing);
  float em = static_cast<float>(advance) * _impl->emScale;
  _impl->advances.emplace(cp, em);
  return em;
}

float Font::Advance(char32_t codepoint, float size) const { return AdvanceEm(codepoint) * size; }

float Font::Kerning(char32_t left, char32_t right, float size) const {
  if (!_impl) return 0.0f;
  Impl& im = *_impl;
  if (left < 128 && right < 128) {
    // One row of 128 per left character: 'A' (65) followed by 'V' (86) is at 65 * 128 + 86 = 8406.
    float& k = im.asciiKern[left * 128 + right];
    if (std::isnan(k))
      k = static_cast<float>(
              stbtt_GetCodepointKernAdvance(&im.info, static_cast<int>(left), static_cast<int>(right))) *
          im.emScale;
    return k * size;
  }
  // The left character fills the high 32 bits and the right one the low 32, so a pair and its
  // reverse have separate entries.
  uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
  auto it = im.kern.find(key);
  if (it == im.kern.end()) {
    float k = static_cast<float>(
                  stbtt_GetCodepointKernAdvance(&im.info, static_cast<int>(left), static_cast<int>(right))) *
              im.emScale;
    it = im.kern.emplace(key, k).first;
  }
  return it->second * size;
}

bool Font::HasGlyph(char32_t codepoint) const {
  if (!_impl) return true;
  // Glyph index 0 is the font's missing-glyph entry.
  return stbtt_FindGlyphIndex(&_impl->info, static_cast<int>(codepoint)) != 0;
}

glm::vec2 Font::Measure(std::string_view text, float size) const {
  float widest = 0.0f, width = 0.0f;
  int lines = 1;
  char32_t prev = 0;
  for (size_t i = 0; i < text.size();) {
    char32_t cp = Utf8::Next(text, i);
    if (cp == '\n') {
      widest = std::max(widest, width);
      width = 0.0f;
      // Stops kerning between the last character of one line and the first of the next.
      prev = 0;
      ++lines;
      continue;
    }
    if (prev) width += Kerning(prev, cp, size);
    width += Advance(cp, size);
    prev = cp;
  }
  widest = std::max(widest, width);
  return glm::vec2(widest, static_cast<float>(lines) * LineHeight(size));
}

}  // namespace engine
