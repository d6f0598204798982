/*
 * Breaks styled runs into lines and places their glyphs in a rectangle. BuildAtoms turns the runs
 * into measured characters, Lines gives each an x and groups them into lines, and Measure runs
 * both at a given scale. Generate may measure several times to find the best size, then drops
 * lines that do not fit and aligns the rest. The preferred sizes use the same Measure at scale 1,
 * with neither best fit nor truncation.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

// Slack for float rounding, so text in a rectangle sized to its own measured width or height does
// not wrap or lose a line.
constexpr float kEpsilon = 0.01f;

// One character or forced break with the style it is measured in. run indexes the source runs,
// where Generate later finds the colour and tags.
struct Atom {
  char32_t cp;
  const Font* font;
  float size;
  float advance;
  int run;
  bool space;
  bool brk;
};

struct LineSpan {
  size_t begin;
  size_t end;  // trailing spaces dropped
  float width;
  float height;
  float ascent;
};

// xs runs parallel to atoms and holds each character's offset from the start of its line.
struct Measured {
  std::vector<Atom> atoms;
  std::vector<float> xs;
  std::vector<LineSpan> lines;
  float width = 0.0f;
  float height = 0.0f;
};

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

void BuildAtoms(const std::vector<TextRun>& runs, const Font* font, float scale, std::vector<Atom>& atoms) {
  atoms.clear();
  const Font* boldFont = font->bold();
  for (size_t r = 0; r < runs.size(); ++r) {
    const TextRun& run = runs[r];
    // The scale applies to each run's own size, so sizes set by tags shrink or grow in proportion.
    const float size = std::max(0.0f, run.size * scale);
    const Font* f = run.bold ? boldFont : font;
    if (run.lineBreak) {
      atoms.push_back({'\n', f, size, 0.0f, static_cast<int>(r), false, true});
      continue;
    }
    const std::string& text = run.text;
    for (size_t i = 0; i < text.size();) {
      char32_t cp = Utf8::Next(text, i);
      // Dropped so that "\r\n" makes one break, not two.
      if (cp == '\r') continue;
      if (cp == '\n') {
        atoms.push_back({'\n', f, size, 0.0f, static_cast<int>(r), false, true});
        continue;
      }
      float advance = cp == '\t' ? f->Advance(' ', size) * 4.0f : f->Advance(cp, size);
      atoms.push_back({cp, f, size, advance, static_cast<int>(r), IsSpace(cp), false});
    }
  }
}

void Lines(Measured& m, bool wrap, float maxWidth, float lineSpacing, float emptySize, const Font* font) {
  std::vector<Atom>& atoms = m.atoms;
  const size_t n = atoms.size();
  m.xs.assign(n, 0.0f);
  m.lines.clear();
  // Closes the line [begin, end). breakAtom is the forced break that ended it, or n for a wrap or
  // the end of the text. Trailing spaces lose their width and glyphs but still count towards the
  // line's height.
  auto emit = [&](size_t begin, size_t end, size_t breakAtom) {
    LineSpan line{begin, end, 0.0f, 0.0f, 0.0f};
    while (line.end > line.begin && atoms[line.end - 1].space) --line.end;
    if (line.end > line.begin) line.width = m.xs[line.end - 1] + atoms[line.end - 1].advance;
    float height = 0.0f, ascent = 0.0f;
    bool any = false;
    for (size_t i = begin; i < end; ++i) {
      height = std::max(height, atoms[i].font->LineHeight(atoms[i].size));
      ascent = std::max(ascent, atoms[i].font->Ascent(atoms[i].size));
      any = true;
    }
    if (!any) {
      // An empty line is as tall as the style where it is.
      const Atom* a = breakAtom < n ? &atoms[breakAtom] : (begin > 0 ? &atoms[begin - 1] : nullptr);
      const Font* f = a ? a->font : font;
      float size = a ? a->size : emptySize;
      height = f->LineHeight(size);
      ascent = f->Ascent(size);
    }
    line.height = height * lineSpacing;
    // Spacing scales the height but not the ascent, so the baseline keeps its distance from the
    // line's top and extra room falls below it.
    line.ascent = ascent;
    m.lines.push_back(line);
  };
  size_t lineStart = 0, wordStart = 0;
  bool hasWordStart = false;
  float x = 0.0f;
  size_t prev = n;
  size_t i = 0;
  while (i < n) {
    const Atom& a = atoms[i];
    if (a.brk) {
      emit(lineStart, i, i);
      lineStart = i + 1;
      x = 0.0f;
      prev = n;
      hasWordStart = false;
      ++i;
      continue;
    }
    float k = 0.0f;
    // Kerning needs a neighbour in the same font and size. prev is n at the start of a line, which
    // means there is none.
    if (prev < n && atoms[prev].font == a.font && atoms[prev].size == a.size)
      k = a.font->Kerning(atoms[prev].cp, a.cp, a.size);
    // Spaces never wrap; they hang past the edge and are trimmed by emit. Requiring i > lineStart
    // keeps at least one character on each line, so the loop advances even when the width is 0.
    if (wrap && !a.space && i > lineStart && x + k + a.advance > maxWidth + kEpsilon) {
      if (atoms[i - 1].space) {
        // This character starts a word: the line ends before it.
        emit(lineStart, i, n);
        lineStart = i;
      } else if (hasWordStart && wordStart > lineStart) {
        // Goes back to the start of the current word and places it again on the next line. With
        // 10-wide characters and width 50, "aaa bbb" overflows at the second b, so the line
        // becomes "aaa" and i returns to the first b.
        emit(lineStart, wordStart, n);
        lineStart = i = wordStart;
      } else {
        // The word began the line and is too long for it, so it is split before this character.
        emit(lineStart, i, n);
        lineStart = i;
      }
      x = 0.0f;
      prev = n;
      hasWordStart = false;
      // i is not advanced past the break: the loop places the character again at x = 0 without
      // kerning.
      continue;
    }
    m.xs[i] = x + k;
    x += k + a.advance;
    if (!a.space && i > lineStart && atoms[i - 1].space) {
      wordStart = i;
      hasWordStart = true;
    }
    prev = i;
    ++i;
  }
  // Runs even when nothing is left, so empty text gives one line and a final newline adds an empty
  // one.
  emit(lineStart, n, n);
  m.width = 0.0f;
  m.height = 0.0f;
  for (const LineSpan& l : m.lines) {
    m.width = std::max(m.width, l.width);
    m.height += l.height;
  }
}

void Measure(Measured& m, const std::vector<TextRun>& runs, const TextGenerationSettings& s, float scale,
             bool wrap, float width) {
  const Font* font = s.font ? s.font : Font::Default();
  BuildAtoms(runs, font, scale, m.atoms);
  Lines(m, wrap, width, std::isfinite(s.lineSpacing) ? s.lineSpacing : 1.0f, s.fontSize * scale, font);
}

bool Fits(const Measured& m, const TextGenerationSettings& s) {
  if (m.height > s.rect.height + kEpsilon) return false;
  if (s.horizontalOverflow == HorizontalWrapMode::Overflow && m.width > s.rect.width + kEpsilon) return false;
  // A word broken between characters does not fit either.
  return true;
}

}  // namespace

std::vector<TextRun> TextGenerator::Runs(std::string_view text, const TextGenerationSettings& s) {
  RichText::Style style;
  style.size = s.fontSize;
  style.color = s.color;
  style.bold = s.bold;
  style.italic = s.italic;
  return s.richText ? RichText::Parse(text, style) : RichText::Plain(text, style);
}

TextLayout TextGenerator::Generate(std::string_view text, const TextGenerationSettings& settings) {
  return Generate(Runs(text, settings), settings);
}

TextLayout TextGenerator::Generate(const std::vector<TextRun>& runs, const TextGenerationSettings& s) {
  TextLayout out;
  const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
  const float width = s.rect.width;
  float scale = 1.0f;
  out.fontSize = s.fontSize;
  Measured m;
  // The size is a divisor below, so a size of 0 skips best fit.
  if (s.bestFit && s.fontSize > 0.0f) {
    int lo = std::max(1, std::min(s.minSize, s.maxSize));
    int hi = std::max(1, std::max(s.minSize, s.maxSize));
    int best = lo;
    // Binary search for the largest whole size that Fits accepts. From 10 to 40 it tries 25, then
    // 33 if that fits or 17 if not. If none fits, best stays at the smaller limit.
    while (lo <= hi) {
      int mid = lo + (hi - lo) / 2;
      Measure(m, runs, s, static_cast<float>(mid) / s.fontSize, wrap, width);
      if (Fits(m, s)) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    scale = static_cast<float>(best) / s.fontSize;
    out.fontSize = static_cast<float>(best);
  }
  // Needed after the search too, since m holds the last size tried, which need not be the best
  // one.
  Measure(m, runs, s, scale, wrap, width);

  // Lines that end below the rectangle go with vertical Truncate.
  size_t kept = m.lines.size();
  float keptHeight = m.height;
  if (s.verticalOverflow == VerticalWrapMode::Truncate) {
    float h = 0.0f;
    kept = 0;
    for (const LineSpan& l : m.lines) {
      // Lines are kept whole and in order. If the first is already too tall, none is kept and the
      // layout has no glyphs.
      if (h + l.height > s.rect.height + kEpsilon) break;
      h += l.height;
      ++kept;
    }
    keptHeight = h;
    out.truncated = kept < m.lines.size();
  }
  const int anchor = std::clamp(static_cast<int>(s.alignment), 0, 8);
  // The anchor counts three columns per row from the top left: 5 gives column 2 and row 1, so
  // hAlign = 1 (right) and vAlign = 0.5 (middle).
  const float hAlign = static_cast<float>(anchor % 3) * 0.5f;
  const float vAlign = static_cast<float>(anchor / 3) * 0.5f;
  // y grows upwards. With a height of 100 and 40 kept, middle alignment starts 30 below the top
  // edge; text taller than the rectangle gives a negative rest and sticks out equally at both
  // ends.
  float top = s.rect.yMax() - (s.rect.height - keptHeight) * vAlign;
  out.height = keptHeight;
  for (size_t li = 0; li < kept; ++li) {
    const LineSpan& span = m.lines[li];
    TextLine line;
    line.firstGlyph = static_cast<int>(out.glyphs.size());
    line.width = span.width;
    line.height = span.height;
    line.ascent = span.ascent;
    line.baseline = top - span.ascent;
    line.x = s.rect.xMin() + (s.rect.width - span.width) * hAlign;
    for (size_t i = span.begin; i < span.end; ++i) {
      const Atom& a = m.atoms[i];
      TextGlyph g;
      g.codepoint = a.cp;
      g.position = glm::vec2(line.x + m.xs[i], line.baseline);
      g.size = a.size;
      // The distance to the next glyph, so kerning is included: an advance of 10 with kerning -1
      // gives 9. The last glyph has no neighbour and uses its own advance.
      g.advance = (i + 1 < span.end ? m.xs[i + 1] : m.xs[i] + a.advance) - m.xs[i];
      const TextRun& run = runs[static_cast<size_t>(a.run)];
      g.color = run.color;
      g.colorTag = run.colorTag;
      g.bold = run.bold;
      g.italic = run.italic;
      g.line = static_cast<int>(li);
      out.glyphs.push_back(g);
    }
    line.glyphCount = static_cast<int>(out.glyphs.size()) - line.firstGlyph;
    out.width = std::max(out.width, span.width);
    out.lines.push_back(line);
    top -= span.height;
  }
  return out;
}

float TextGenerator::PreferredWidth(const std::vector<TextRun>& runs, const TextGenerationSettings& s) {
  Measured m;
  // Without wrapping only forced breaks end a line, so this is the width of the longest such line.
  Measure(m, runs, s, 1.0f, false, std::numeric_limits<float>::infinity());
  return m.width;
}

float TextGenerator::PreferredHeight(const std::vector<TextRun>& runs, const TextGenerationSettings& s,
                                     float width) {
  Measured m;
  Measure(m, runs, s, 1.0f, s.horizontalOverflow == HorizontalWrapMode::Wrap, width);
  return m.height;
}

}  // namespace engine
