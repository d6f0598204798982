// The rich-text parser of UI texts (and the plain-text splitter): any bytes as markup. Runs keep
// their documented shape: no line break inside a run's text, no empty text run, adjacent runs of
// one style merged, sizes within the tag limit.
#include <cmath>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "engine/ui/RichText.h"

namespace {

bool SameStyle(const engine::TextRun& a, const engine::TextRun& b) {
  return a.size == b.size && a.color == b.color && a.bold == b.bold && a.italic == b.italic &&
         a.colorTag == b.colorTag;
}

void CheckRuns(const std::vector<engine::TextRun>& runs, std::string_view text) {
  std::size_t shown = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const engine::TextRun& run = runs[i];
    FUZZ_CHECK(run.text.find('\n') == std::string::npos, "a run holds a line break");
    FUZZ_CHECK(run.lineBreak ? run.text.empty() : !run.text.empty(),
               "an empty text run, or a break with text");
    FUZZ_CHECK(std::isfinite(run.size) && run.size >= 0.0f && run.size <= 1000.0f, "a size beyond the limit");
    if (i > 0 && !run.lineBreak && !runs[i - 1].lineBreak)
      FUZZ_CHECK(!SameStyle(run, runs[i - 1]), "adjacent runs of one style were not merged");
    shown += run.text.size();
  }
  FUZZ_CHECK(shown <= text.size(), "more text shown than given");
}

}  // namespace

FUZZ_TARGET(rich_text) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::RichText::Style base;
  if (size > 0) {
    base.bold = (data[0] & 1) != 0;
    base.italic = (data[0] & 2) != 0;
  }
  CheckRuns(engine::RichText::Parse(text, base), text);

  const std::vector<engine::TextRun> plain = engine::RichText::Plain(text, base);
  CheckRuns(plain, text);
  std::string joined;
  for (const engine::TextRun& run : plain) joined += run.lineBreak ? std::string("\n") : run.text;
  FUZZ_CHECK(joined == text, "plain text does not come back whole");

  engine::Color color;
  (void)engine::RichText::ParseColor(text, color);
}
