#pragma once

#include <string>
#include <vector>

#include "engine/data/Reflection.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Font;

// A label: text in a font at a size, laid out in the object's rectangle (TextGenerator). With
// richText, <b>, <i>, <size>, <color> and <br> tags style it (RichText). Its preferred width is
// the unwrapped text's, its preferred height that of the text wrapped at the current width, so a
// ContentSizeFitter can size the rectangle to the text.
class Text final : public Graphic {
 public:
  ENGINE_COMPONENT(Text, Graphic)
  static void Reflect(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("bold", &Text::bold)
        .Field("italic", &Text::italic)
        .Field("alignment", &Text::alignment)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("richText", &Text::richText)
        .Field("bestFit", &Text::bestFit)
        .Field("minSize", &Text::minSize)
        .Field("maxSize", &Text::maxSize);
  }

  Text();

  // ---- authored fields
  std::string text;
  std::string font;  // a font name (data/fonts/<name>.ttf); empty: the default, DejaVuSans
  int fontSize = 40;
  bool bold = false;  // the whole text (as if inside <b>)
  bool italic = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1.0f;
  bool richText = true;
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;

  const Font* GetFont() const;
  // The text laid out in the current rectangle (cached until the text, a setting or the size
  // changes). Glyph positions are in local space.
  const TextLayout& layout() const;
  // Runs after parsing the markup (cached).
  const std::vector<TextRun>& runs() const;
  TextGenerationSettings settings() const;

  float preferredWidth() const override;
  float preferredHeightForWidth(float width) const override;
  // Preferred height at the current width.
  float preferredHeight() const;

  void HashState(UiHash& h) const override;

 private:
  uint64_t InputKey() const;
  void HashFields(UiHash& h) const;

  mutable uint64_t _keyPass = 0;
  mutable uint64_t _key = 0;
  mutable uint64_t _runsKey = 0;
  mutable std::vector<TextRun> _runs;
  mutable uint64_t _layoutKey = 0;
  mutable TextLayout _layout;
  mutable uint64_t _widthKey = 0;
  mutable float _preferredWidth = 0.0f;
  mutable uint64_t _heightKey = 0;
  mutable float _preferredHeight = 0.0f;
};

}  // namespace engine
