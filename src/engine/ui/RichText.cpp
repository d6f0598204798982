/*
 * Turns marked-up text into a flat list of styled runs in one left-to-right scan. Parse looks for
 * a '<' with its '>', has ParseTag interpret what lies between, and on a usable tag hands the
 * pending text to RunBuilder in the old style before changing the open-tag state. Bold and italic
 * are counted, while sizes and colours are stacks whose last entry applies. Text that is no usable
 * tag stays pending and comes out with the next flush.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

struct NamedColor {
  const char* name;
  const char* hex;
};
constexpr NamedColor kNamed[] = {
    {"aqua", "#00FFFF"},    {"black", "#000000"},    {"blue", "#0000FF"},      {"brown", "#A52A2A"},
    {"cyan", "#00FFFF"},    {"darkblue", "#0000A0"}, {"fuchsia", "#FF00FF"},   {"green", "#008000"},
    {"grey", "#808080"},    {"gray", "#808080"},     {"lightblue", "#ADD8E6"}, {"lime", "#00FF00"},
    {"magenta", "#FF00FF"}, {"maroon", "#800000"},   {"navy", "#000080"},      {"olive", "#808000"},
    {"orange", "#FFA500"},  {"purple", "#800080"},   {"red", "#FF0000"},       {"silver", "#C0C0C0"},
    {"teal", "#008080"},    {"white", "#FFFFFF"},    {"yellow", "#FFFF00"},
};

// An absolute size above this makes the tag plain text, while a percent result is cut down to it:
// 10000% of 40 is 4000 and becomes 1000.
constexpr float kMaxSize = 1000.0f;

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The unsigned char cast is needed because tolower on a negative char, as UTF-8 bytes can be, is
  // undefined.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Removes one pair of equal quotes; a lone quote character or a mismatched pair is left in place.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// A positive number written plainly ("40", "12.5"); false for anything else.
bool ParseNumber(std::string_view v, float& out) {
  // Signs, exponents and spaces fail in the loop below, and the length limit keeps the value far
  // within float range.
  if (v.empty() || v.size() > 12) return false;
  bool dot = false, digit = false;
  for (char c : v) {
    if (c == '.') {
      if (dot) return false;
      dot = true;
    } else if (c >= '0' && c <= '9') {
      digit = true;
    } else {
      return false;
    }
  }
  if (!digit) return false;
  // strtof needs a terminating null, which a string_view does not promise.
  std::string s(v);
  out = std::strtof(s.c_str(), nullptr);
  return std::isfinite(out);
}

enum class TagKind { None, Bold, Italic, Size, Color, Break };

struct Tag {
  TagKind kind = TagKind::None;
  bool closing = false;
  float size = 0.0f;
  bool percent = false;
  Color color;
};

// Reads the tag body between '<' and '>'. False when it is not a tag we know (shown as text).
bool ParseTag(std::string_view body, Tag& tag) {
  if (body.empty()) return false;
  if (body.front() == '/') {
    tag.closing = true;
    body.remove_prefix(1);
  }
  std::string_view name = body, value;
  size_t eq = body.find('=');
  if (eq != std::string_view::npos) {
    name = body.substr(0, eq);
    value = Unquote(body.substr(eq + 1));
  }
  if (tag.closing) {
    // A closing tag with a value, such as /size=40, stays visible as text.
    if (eq != std::string_view::npos) return false;
    if (EqualsIgnoreCase(name, "b"))
      tag.kind = TagKind::Bold;
    else if (EqualsIgnoreCase(name, "i"))
      tag.kind = TagKind::Italic;
    else if (EqualsIgnoreCase(name, "size"))
      tag.kind = TagKind::Size;
    else if (EqualsIgnoreCase(name, "color"))
      tag.kind = TagKind::Color;
    else
      return false;
    return true;
  }
  if (eq == std::string_view::npos) {
    if (EqualsIgnoreCase(name, "b"))
      tag.kind = TagKind::Bold;
    else if (EqualsIgnoreCase(name, "i"))
      tag.kind = TagKind::Italic;
    else if (EqualsIgnoreCase(name, "br") || EqualsIgnoreCase(name, "br/") || EqualsIgnoreCase(name, "br /"))
      tag.kind = TagKind::Break;
    else
      return false;
    return true;
  }
  if (EqualsIgnoreCase(name, "size")) {
    if (!value.empty() && value.back() == '%') {
      tag.percent = true;
      value.remove_suffix(1);
    }
    if (!ParseNumber(value, tag.size) || tag.size <= 0.0f || tag.size > (tag.percent ? 10000.0f : kMaxSize))
      return false;
    tag.kind = TagKind::Size;
    return true;
  }
  if (EqualsIgnoreCase(name, "color")) {
    if (!RichText::ParseColor(value, tag.color)) return false;
    tag.kind = TagKind::Color;
    return true;
  }
  return false;
}

class RunBuilder {
 public:
  explicit RunBuilder(std::vector<TextRun>& out) : _out(out) {}
  void Text(std::string_view text, const RichText::Style& s) {
    if (text.empty()) return;
    if (!_out.empty()) {
      TextRun& last = _out.back();
      // Tags around nothing leave no seam: for a, bold on, bold off, b, the empty bold text is
      // dropped and b is appended to a. A break run is never extended, so its text stays empty.
      if (!last.lineBreak && last.size == s.size && last.color == s.color && last.bold == s.bold &&
          last.italic == s.italic && last.colorTag == s.colorTag) {
        last.text.append(text);
        return;
      }
    }
    TextRun run;
    run.text = std::string(text);
    run.size = s.size;
    run.color = s.color;
    run.bold = s.bold;
    run.italic = s.italic;
    run.colorTag = s.colorTag;
    _out.push_back(std::move(run));
  }
  // Breaks are never merged, so two in a row give two runs and the blank line between them
  // survives.
  void Break(const RichText::Style& s) {
    TextRun run;
    run.size = s.size;
    run.color = s.color;
    run.bold = s.bold;
    run.italic = s.italic;
    run.colorTag = s.colorTag;
    run.lineBreak = true;
    _out.push_back(std::move(run));
  }
  // Text that may hold '\n'.
  void TextWithBreaks(std::string_view text, const RichText::Style& s) {
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '\n') continue;
      Text(text.substr(start, i - start), s);
      Break(s);
      start = i + 1;
    }
    // When the input ends in a newline this rest is empty and Text drops it.
    Text(text.substr(start), s);
  }

 private:
  std::vector<TextRun>& _out;
};

}  // namespace

bool RichText::ParseColor(std::string_view value, Color& out) {
  value = Unquote(value);
  if (!value.empty() && value.front() == '#') return Color::FromHex(value, out);
  for (const NamedColor& n : kNamed)
    if (EqualsIgnoreCase(value, n.name)) return Color::FromHex(n.hex, out);
  return false;
}

std::vector<TextRun> RichText::Plain(std::string_view text, const Style& base) {
  std::vector<TextRun> runs;
  RunBuilder(runs).TextWithBreaks(text, base);
  return runs;
}

std::vector<TextRun> RichText::Parse(std::string_view text, const Style& base) {
  std::vector<TextRun> runs;
  RunBuilder builder(runs);
  // Counts rather than flags, so with two bolds open the first closing tag leaves the text bold.
  int bold = 0, italic = 0;
  std::vector<float> sizes;
  std::vector<Color> colors;
  auto style = [&]() {
    Style s = base;
    s.bold = base.bold || bold > 0;
    s.italic = base.italic || italic > 0;
    if (!sizes.empty()) s.size = sizes.back();
    if (!colors.empty()) {
      s.color = colors.back();
      s.colorTag = true;
    }
    return s;
  };
  size_t plainStart = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    size_t close = text.find('>', i + 1);
    size_t nextOpen = text.find('<', i + 1);
    // Another '<' before the '>' means this one opens nothing. In "a < b" followed by a bold tag,
    // the scan moves on and still finds the tag.
    if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
      ++i;  // a lone '<' is text
      continue;
    }
    Tag tag;
    bool known = ParseTag(text.substr(i + 1, close - i - 1), tag);
    // Without this check an unmatched closing tag would pop an empty vector or drive a counter
    // below zero.
    if (known && tag.closing) {
      // A closing tag with nothing of its kind open is shown as it is.
      switch (tag.kind) {
        case TagKind::Bold: known = bold > 0; break;
        case TagKind::Italic: known = italic > 0; break;
        case TagKind::Size: known = !sizes.empty(); break;
        case TagKind::Color: known = !colors.empty(); break;
        default: known = false; break;
      }
    }
    // plainStart stays where it is, so the unrecognised tag is later output together with the text
    // around it.
    if (!known) {
      i = close + 1;
      continue;
    }
    // Must run before the switch: this text precedes the tag and belongs to the old style.
    builder.TextWithBreaks(text.substr(plainStart, i - plainStart), style());
    // Percentages nest: 50% inside 40 gives 20, and another 50% inside that gives 10.
    const float current = style().size;
    switch (tag.kind) {
      case TagKind::Bold: bold += tag.closing ? -1 : 1; break;
      case TagKind::Italic: italic += tag.closing ? -1 : 1; break;
      case TagKind::Size:
        if (tag.closing)
          sizes.pop_back();
        else
          sizes.push_back(std::min(kMaxSize, tag.percent ? current * tag.size / 100.0f : tag.size));
        break;
      case TagKind::Color:
        if (tag.closing)
          colors.pop_back();
        else
          colors.push_back(tag.color);
        break;
      case TagKind::Break: builder.Break(style()); break;
      default: break;
    }
    i = close + 1;
    plainStart = i;
  }
  // Tags still open apply to this tail.
  builder.TextWithBreaks(text.substr(plainStart), style());
  return runs;
}

std::string RichText::StripTags(std::string_view text) {
  std::string out;
  // Break runs hold no text, so the newline is put back here. The default style is enough because
  // style never affects which characters come out.
  for (const TextRun& run : Parse(text, Style{})) out += run.lineBreak ? std::string("\n") : run.text;
  return out;
}

}  // namespace engine
