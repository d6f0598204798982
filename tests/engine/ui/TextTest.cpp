/*
 * Checks text from markup to laid-out lines. RichText::Parse is compared with tables of expected
 * runs, the font's metrics with numbers worked out from its design units, and
 * TextGenerator::Generate with positions built from those same metrics. Because the layout tests
 * compute their expectations through Font::Measure, LineHeight and Ascent, a fault in the metrics
 * would shift both sides, and only the metrics test holds absolute values. The last test joins the
 * parts: a Text component and a ContentSizeFitter on one object, run through the layout.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Font.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"

using namespace engine;

namespace {

class TextTest : public uitest::UiFixture {};

// ---------------------------------------------------------------- rich text

struct RunSpec {
  std::string text;  // "\n" for a break
  float size;
  // Empty also means that the run must report colorTag as false, so a tag that happens to name the
  // base colour still has to be written out here.
  std::string color;  // hex, "" for the base colour
  bool bold;
};

// An empty runs list means that the input must give no run, not one empty run.
struct RichCase {
  const char* input;
  std::vector<RunSpec> runs;
};

TEST(RichTextTest, ParsesTagsIntoRuns) {
  RichText::Style base;
  base.size = 40;
  base.color = Color::Black();
  // Percent sizes are taken from the enclosing size: 50% of 40 is 20, and 50% inside that is 10. A
  // closing tag ends its own kind of style even when the tags overlap, so "</b>" leaves size 60 in
  // force for "y". Malformed tags stay in the text and do not split it, hence the single run for
  // each of them.
  const RichCase cases[] = {
      {"plain", {{"plain", 40, "", false}}},
      {"a <b>bold</b> word", {{"a ", 40, "", false}, {"bold", 40, "", true}, {" word", 40, "", false}}},
      {"<size=20>small</size> big", {{"small", 20, "", false}, {" big", 40, "", false}}},
      {"<size=50%>half<size=50%>quarter</size></size>",
       {{"half", 20, "", false}, {"quarter", 10, "", false}}},
      {"<color=#FF0000>red</color>", {{"red", 40, "#FF0000FF", false}}},
      {"<color=#00FF0080>green</color>", {{"green", 40, "#00FF0080", false}}},
      {"<color=yellow>Y</color><color=\"Navy\">N</color>",
       {{"Y", 40, "#FFFF00FF", false}, {"N", 40, "#000080FF", false}}},
      {"<B>caps</B>", {{"caps", 40, "", true}}},
      {"one\ntwo<br>three",
       {{"one", 40, "", false},
        {"\n", 40, "", false},
        {"two", 40, "", false},
        {"\n", 40, "", false},
        {"three", 40, "", false}}},
      {"<b>open to the end", {{"open to the end", 40, "", true}}},
      {"<b><size=60>x</b>y</size>", {{"x", 60, "", true}, {"y", 60, "", false}}},
      // Malformed: shown as they are.
      {"1 < 2 > 0", {{"1 < 2 > 0", 40, "", false}}},
      {"<unknown>tag", {{"<unknown>tag", 40, "", false}}},
      {"<size=abc>x", {{"<size=abc>x", 40, "", false}}},
      {"<size=-5>x", {{"<size=-5>x", 40, "", false}}},
      {"<size=0>x", {{"<size=0>x", 40, "", false}}},
      {"<color=#12>x", {{"<color=#12>x", 40, "", false}}},
      {"<color=notacolor>x", {{"<color=notacolor>x", 40, "", false}}},
      {"</b>stray", {{"</b>stray", 40, "", false}}},
      {"<b", {{"<b", 40, "", false}}},
      {"<<b>>", {{"<", 40, "", false}, {">", 40, "", true}}},
      {"<>", {{"<>", 40, "", false}}},
      {"", {}},
  };
  for (const RichCase& c : cases) {
    SCOPED_TRACE(c.input);
    std::vector<TextRun> runs = RichText::Parse(c.input, base);
    // Stops here on a mismatch, because the loop below indexes c.runs by the position in runs.
    ASSERT_EQ(runs.size(), c.runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
      SCOPED_TRACE(i);
      const RunSpec& want = c.runs[i];
      EXPECT_EQ(runs[i].lineBreak, want.text == "\n");
      // A break run is known by its lineBreak flag; its text is left unchecked.
      if (want.text != "\n") {
        EXPECT_EQ(runs[i].text, want.text);
      }
      EXPECT_FLOAT_EQ(runs[i].size, want.size);
      EXPECT_EQ(runs[i].bold, want.bold);
      EXPECT_EQ(runs[i].colorTag, !want.color.empty());
      // ToHex writes the alpha too, so "#FF0000" in the input is expected back as "#FF0000FF", and
      // untagged text as the opaque black of the base style.
      EXPECT_EQ(runs[i].color.ToHex(), want.color.empty() ? std::string("#000000FF") : want.color);
    }
  }
  // Stripping keeps the line structure: "<br>" becomes a newline while the other tags vanish.
  EXPECT_EQ(RichText::StripTags("<b>Hi</b> <color=red>there</color><br>x"), "Hi there\nx");
}

TEST(RichTextTest, NeverCrashesOnGarbage) {
  const std::string alphabet = "<>/=#%b\n\xff\xc3 size color";
  std::string junk;
  for (size_t i = 0; i < 600; ++i) junk += alphabet[(i * 7) % alphabet.size()];
  RichText::Style base;
  EXPECT_NO_THROW(RichText::Parse(junk, base));
  TextGenerationSettings s;
  s.rect = Rect(0, 0, 200, 100);
  TextLayout layout = TextGenerator::Generate(junk, s);
  // With the vertical overflow left at its default, lines that do not fit are dropped, so the
  // height must stay within the 100 of the rectangle; 0.01 allows for float rounding.
  EXPECT_LE(layout.height, 100.0f + 0.01f);
}

// ---------------------------------------------------------------- font metrics

TEST_F(TextTest, BundledFontMetrics) {
  const Font* font = Font::Default();
  // The constants below belong to the bundled face, so there is no use going on with the fallback
  // font.
  ASSERT_FALSE(font->isFallback());
  EXPECT_TRUE(font->hasBoldFace());
  // DejaVu Sans: 2048 units per em, ascender 1901, descender -483, no line gap, space 651 units.
  EXPECT_NEAR(font->Ascent(100), 1901.0f / 2048.0f * 100.0f, 1e-3f);
  EXPECT_NEAR(font->Descent(100), -483.0f / 2048.0f * 100.0f, 1e-3f);
  // The descender is negative and therefore adds to the height: 1901 + 483 = 2384 units.
  EXPECT_NEAR(font->LineHeight(100), 2384.0f / 2048.0f * 100.0f, 1e-3f);
  EXPECT_NEAR(font->Advance(' ', 100), 651.0f / 2048.0f * 100.0f, 1e-3f);
  EXPECT_TRUE(font->HasGlyph(U'é'));
  // Kerning pulls "AV" together; Measure adds advances and kerning.
  EXPECT_LT(font->Kerning('A', 'V', 100), 0.0f);
  glm::vec2 av = font->Measure("AV", 100);
  EXPECT_NEAR(av.x, font->Advance('A', 100) + font->Advance('V', 100) + font->Kerning('A', 'V', 100), 1e-3f);
  // For several lines Measure gives the widest line as x and the number of lines times the line
  // height as y.
  glm::vec2 two = font->Measure("ab\nabc", 50);
  EXPECT_NEAR(two.x, font->Measure("abc", 50).x, 1e-3f);
  EXPECT_NEAR(two.y, 2 * font->LineHeight(50), 1e-3f);
  // Bold is wider.
  EXPECT_GT(font->bold()->Measure("Salvage", 40).x, font->Measure("Salvage", 40).x);
}

TEST_F(TextTest, MissingFontFallsBackWithOneError) {
  LogCapture log;
  const Font* font = Font::Get("NoSuchFont");
  EXPECT_TRUE(font->isFallback());
  // The fallback advances 0.55 of the size per character: 5.5 at size 10, so 22 for four.
  EXPECT_NEAR(font->Measure("abcd", 10).x, 4 * 5.5f, 1e-4f);
  Font::Get("NoSuchFont");
  // The second Get of the same name must stay silent. The name with a path in it is asked for only
  // after this count, so whatever it logs cannot disturb the expected 1.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(Font::Get("../secrets")->isFallback());
}

// ---------------------------------------------------------------- layout of text

TEST_F(TextTest, WrapsByWordsAtTheRectWidth) {
  const Font* font = Font::Default();
  const float size = 40;
  const std::string words = "Collect bricks to rebuild it";
  // Wide enough for "Collect bricks to" but not for "Collect bricks to rebuild".
  const float width = font->Measure("Collect bricks to", size).x + 5.0f;
  ASSERT_LT(width, font->Measure("Collect bricks to rebuild", size).x);
  TextGenerationSettings s;
  s.fontSize = size;
  s.rect = Rect(-width / 2, -300, width, 600);
  // Keeps the height of the rectangle from cutting lines, so that only the width shapes the
  // result.
  s.verticalOverflow = VerticalWrapMode::Overflow;
  TextLayout layout = TextGenerator::Generate(words, s);
  std::vector<std::string> lines;
  for (const TextLine& l : layout.lines) {
    std::string text;
    for (int g = l.firstGlyph; g < l.firstGlyph + l.glyphCount; ++g)
      text += static_cast<char>(layout.glyphs[static_cast<size_t>(g)].codepoint);
    lines.push_back(text);
  }
  // The space at the break belongs to neither line: it is missing from the glyphs here and from
  // the widths checked next.
  EXPECT_EQ(lines, (std::vector<std::string>{"Collect bricks to", "rebuild it"}));
  EXPECT_NEAR(layout.lines[0].width, font->Measure("Collect bricks to", size).x, 1e-3f);
  EXPECT_NEAR(layout.lines[1].width, font->Measure("rebuild it", size).x, 1e-3f);
  EXPECT_NEAR(layout.height, 2 * font->LineHeight(size), 1e-3f);
  // Upper left: the first baseline is one ascent below the top, lines start at the left edge.
  EXPECT_NEAR(layout.lines[0].baseline, 300 - font->Ascent(size), 1e-3f);
  EXPECT_NEAR(layout.glyphs[0].position.x, -width / 2, 1e-3f);

  // A word longer than the line breaks between characters; nothing is lost.
  s.rect = Rect(0, 0, font->Measure("Sal", size).x + 1.0f, 600);
  TextLayout narrow = TextGenerator::Generate("Salvage", s);
  // "Sal" fills the first line and the other four letters need two more. The total of seven glyphs
  // shows that a break inside a word drops no character.
  ASSERT_EQ(narrow.lines.size(), 3u);
  EXPECT_EQ(narrow.lines[0].glyphCount, 3);
  EXPECT_EQ(narrow.glyphs.size(), 7u);

  // Overflow keeps one line.
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_EQ(TextGenerator::Generate(words, s).lines.size(), 1u);
}

TEST_F(TextTest, AlignmentTruncationAndBestFit) {
  const Font* font = Font::Default();
  TextGenerationSettings s;
  s.fontSize = 40;
  // The line height at 40 is 2384 / 2048 * 40 = 46.56, so two lines take 93.1 of the 100 and a
  // third would need 139.7.
  s.rect = Rect(0, 0, 400, 100);  // room for two lines of 46.6
  s.alignment = TextAnchor::MiddleCenter;
  TextLayout one = TextGenerator::Generate("Hi", s);
  float w = font->Measure("Hi", 40).x;
  EXPECT_NEAR(one.lines[0].x, (400 - w) / 2, 1e-3f);
  // y grows upwards, so the baseline is counted down from the top at 100: half the free height
  // (26.72), then the ascent (37.13), which gives about 36.15.
  EXPECT_NEAR(one.lines[0].baseline, 100 - (100 - font->LineHeight(40)) / 2 - font->Ascent(40), 1e-3f);
  s.alignment = TextAnchor::LowerRight;
  one = TextGenerator::Generate("Hi", s);
  EXPECT_NEAR(one.lines[0].x, 400 - w, 1e-3f);
  // Baseline plus ascent is the top of the line; taking off its height gives the bottom, which
  // must rest on the rectangle's lower edge at 0.
  EXPECT_NEAR(one.lines[0].baseline + one.lines[0].ascent - one.lines[0].height, 0.0f, 1e-3f);

  TextLayout three = TextGenerator::Generate("a\nb\nc", s);
  EXPECT_EQ(three.lines.size(), 2u);
  EXPECT_TRUE(three.truncated);
  s.verticalOverflow = VerticalWrapMode::Overflow;
  EXPECT_EQ(TextGenerator::Generate("a\nb\nc", s).lines.size(), 3u);

  // Best fit: the largest whole size at which the text fits the rectangle.
  s.verticalOverflow = VerticalWrapMode::Truncate;
  // Without wrapping, a size that is too large cannot pass by breaking the word, so the single
  // line has to fit the 400.
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  s.bestFit = true;
  s.minSize = 10;
  s.maxSize = 300;
  s.rect = Rect(0, 0, 400, 200);  // the width decides
  TextLayout fit = TextGenerator::Generate("Upgrade", s);
  float best = fit.fontSize;
  EXPECT_LE(font->Measure("Upgrade", best).x, 400.01f);
  // One whole size more must be too wide. Together with the check above this pins the largest
  // fitting size without naming it.
  EXPECT_GT(font->Measure("Upgrade", best + 1).x, 400.0f);
  EXPECT_FALSE(fit.truncated);
}

TEST_F(TextTest, ContentSizeFitterSizesToTheText) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* rt = MakeRect("Label", canvas, {10, 10});
  auto* text = rt->gameObject()->AddComponent<Text>();
  text->text = "Salvage <b>Isles</b>";
  text->fontSize = 50;
  auto* fitter = rt->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = FitMode::PreferredSize;
  fitter->verticalFit = FitMode::PreferredSize;
  LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
  const Font* font = Font::Default();
  // Each run is measured with its own face. The space stays with the regular part, and no kerning
  // is counted across the change of face.
  float expected = font->Measure("Salvage ", 50).x + font->bold()->Measure("Isles", 50).x;
  EXPECT_NEAR(rt->sizeDelta.x, expected, 1e-2f);
  EXPECT_NEAR(rt->sizeDelta.y, font->LineHeight(50), 1e-2f);
  EXPECT_NEAR(text->preferredWidth(), expected, 1e-2f);

  // Fixed width, fitted height: the text wraps and the height follows.
  fitter->horizontalFit = FitMode::Unconstrained;
  // Leaves room for "Salvage" but not for the bold word after it, so the text needs two lines.
  // Only x is written; y must come from the fitter, 2 * 58.2 = 116.4.
  rt->sizeDelta.x = font->Measure("Salvage", 50).x + 2.0f;
  ui.Update();
  EXPECT_NEAR(rt->sizeDelta.y, 2 * font->LineHeight(50), 1e-2f);
  EXPECT_EQ(text->layout().lines.size(), 2u);

  // A disabled fitter leaves the size alone.
  fitter->SetEnabled(false);
  // Four lines would need twice the present height, so a fitter that still ran would show in
  // sizeDelta.y.
  text->text = "a\nb\nc\nd";
  ui.Update();
  EXPECT_NEAR(rt->sizeDelta.y, 2 * font->LineHeight(50), 1e-2f);
}

}  // namespace
