#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// A piece of text in one style, or a line break.
struct TextRun {
  std::string text;  // UTF-8, never holds '\n' (breaks are runs of their own)
  float size = 0.0f;
  Color color;
  bool bold = false;
  bool italic = false;
  bool lineBreak = false;
  bool colorTag = false;  // the colour comes from a <color> tag (else it is the text's own colour)

  friend bool operator==(const TextRun& a, const TextRun& b) {
    return a.text == b.text && a.size == b.size && a.color == b.color && a.bold == b.bold &&
           a.italic == b.italic && a.lineBreak == b.lineBreak && a.colorTag == b.colorTag;
  }
};

// Splits rich text into runs. Tags (never shown):
//   <b>...</b>  <i>...</i>
//   <size=40>...</size>  absolute size;  <size=50%>...</size>  percent of the enclosing size
//   <color=#RRGGBB> / <color=#RRGGBBAA> / <color=red> ...</color>  (value may be quoted)
//   <br>  (also <br/>) and '\n': line breaks
// Tag names and colour names ignore case. A closing tag ends the latest open tag of its kind; an
// opening tag left open lasts to the end. Anything else that looks like a tag — unknown names,
// bad values, a closing tag with nothing open, a '<' without '>' — is kept as plain text.
// Named colours: aqua, black, blue, brown, cyan, darkblue, fuchsia, green, grey, gray, lightblue,
// lime, magenta, maroon, navy, olive, orange, purple, red, silver, teal, white, yellow.
class RichText {
 public:
  struct Style {
    float size = 14.0f;
    Color color = Color::Black();
    bool bold = false;
    bool italic = false;
    bool colorTag = false;
  };

  // Adjacent runs of the same style are merged; empty runs are dropped.
  static std::vector<TextRun> Parse(std::string_view text, const Style& base);
  // The same for text without markup: only '\n' breaks lines.
  static std::vector<TextRun> Plain(std::string_view text, const Style& base);
  // The visible text of rich text ('\n' for breaks).
  static std::string StripTags(std::string_view text);
  // A colour name from the list above (any case) or #RRGGBB / #RRGGBBAA.
  static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace engine
