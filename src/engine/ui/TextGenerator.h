#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Font;

// What a Text asks the generator for.
struct TextGenerationSettings {
  const Font* font = nullptr;  // null: the default font
  float fontSize = 14.0f;
  Color color = Color::Black();
  bool bold = false;
  bool italic = false;
  bool richText = true;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1.0f;  // multiplies every line's height
  bool bestFit = false;      // largest whole size in minSize..maxSize that fits the rectangle
  int minSize = 10;
  int maxSize = 40;
  Rect rect;  // where the text goes (local space of the Text)
};

// One laid-out character: where its pen starts on the baseline (local space), its style.
struct TextGlyph {
  char32_t codepoint = 0;
  glm::vec2 position{0.0f};
  float size = 0.0f;
  float advance = 0.0f;   // including kerning with the next glyph of the line
  Color color;            // the run's colour
  bool colorTag = false;  // from a <color> tag; otherwise draw with the Text's current colour
  bool bold = false;
  bool italic = false;
  int line = 0;
};

struct TextLine {
  int firstGlyph = 0;
  int glyphCount = 0;   // trailing spaces are dropped
  float width = 0.0f;   // without trailing spaces
  float height = 0.0f;  // line height of its largest size, times lineSpacing
  float ascent = 0.0f;
  float baseline = 0.0f;  // local y
  float x = 0.0f;         // local x of the line's start
};

struct TextLayout {
  std::vector<TextLine> lines;
  std::vector<TextGlyph> glyphs;
  float width = 0.0f;      // the widest line
  float height = 0.0f;     // all lines kept
  float fontSize = 0.0f;   // the size used (bestFit's choice, else the setting)
  bool truncated = false;  // lines were dropped (vertical Truncate)
};

// Lays text out into lines inside a rectangle: words wrap at spaces when a line would pass the
// rectangle's width (a word longer than a whole line breaks between characters); '\n' and <br>
// break lines; lines are aligned by the nine anchors; with vertical Truncate, lines that would
// end below the rectangle are dropped.
class TextGenerator {
 public:
  static TextLayout Generate(std::string_view text, const TextGenerationSettings& settings);
  static TextLayout Generate(const std::vector<TextRun>& runs, const TextGenerationSettings& settings);
  // Width of the widest line without wrapping.
  static float PreferredWidth(const std::vector<TextRun>& runs, const TextGenerationSettings& settings);
  // Height of all lines wrapped at `width` (no truncation).
  static float PreferredHeight(const std::vector<TextRun>& runs, const TextGenerationSettings& settings,
                               float width);
  static std::vector<TextRun> Runs(std::string_view text, const TextGenerationSettings& settings);
};

}  // namespace engine
