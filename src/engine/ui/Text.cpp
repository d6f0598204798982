/*
 * Feeds a label's fields to TextGenerator and caches the runs, the layout and the preferred sizes.
 * Each cache stores the hash of the inputs it was built from and is rebuilt when that hash
 * differs. The hashes all start from InputKey(), to which layout() adds the rectangle and the
 * height adds its width. A stored key of 0 means nothing is cached yet.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/Font.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiHash.h"

namespace engine {

Text::Text() { color = Color(0.196f, 0.196f, 0.196f, 1.0f); }

const Font* Text::GetFont() const { return Font::Get(font); }

TextGenerationSettings Text::settings() const {
  TextGenerationSettings s;
  s.font = GetFont();
  s.fontSize = static_cast<float>(std::max(0, fontSize));
  s.color = color;
  s.bold = bold;
  s.italic = italic;
  s.richText = richText;
  s.alignment = alignment;
  s.horizontalOverflow = horizontalOverflow;
  s.verticalOverflow = verticalOverflow;
  s.lineSpacing = lineSpacing;
  s.bestFit = bestFit;
  s.minSize = minSize;
  s.maxSize = maxSize;
  RectTransform* rt = rectTransform();
  s.rect = rt ? rt->rect() : Rect();
  return s;
}

uint64_t Text::InputKey() const {
  const uint64_t pass = LayoutRebuilder::currentPass();
  // Within one non-zero pass the fields are hashed once and the key is reused, so a field changed
  // later in that pass goes unnoticed until the pass number changes. With pass 0 each call hashes
  // again.
  if (pass != 0 && pass == _keyPass) return _key;
  UiHash h;
  HashFields(h);
  _key = h.value();
  _keyPass = pass;
  return _key;
}

void Text::HashState(UiHash& h) const { h.Add(InputKey()); }

void Text::HashFields(UiHash& h) const {
  h.Add(std::string_view(text)).Add(std::string_view(font)).Add(fontSize).Add(bold).Add(italic);
  h.AddEnum(alignment).AddEnum(horizontalOverflow).AddEnum(verticalOverflow).Add(lineSpacing);
  h.Add(richText).Add(bestFit).Add(minSize).Add(maxSize);
}

const std::vector<TextRun>& Text::runs() const {
  uint64_t key = InputKey();
  if (key != _runsKey || _runsKey == 0) {
    _runs = TextGenerator::Runs(text, settings());
    _runsKey = key;
  }
  return _runs;
}

const TextLayout& Text::layout() const {
  TextGenerationSettings s = settings();
  UiHash h;
  // The position counts as well as the size, because glyph positions are computed from the
  // rectangle's edges.
  h.Add(InputKey()).Add(s.rect.x).Add(s.rect.y).Add(s.rect.width).Add(s.rect.height);
  if (h.value() != _layoutKey || _layoutKey == 0) {
    _layout = TextGenerator::Generate(runs(), s);
    _layoutKey = h.value();
  }
  return _layout;
}

float Text::preferredWidth() const {
  uint64_t key = InputKey();
  // The rectangle is left out of the key because this width is measured without wrapping.
  if (key != _widthKey || _widthKey == 0) {
    _preferredWidth = TextGenerator::PreferredWidth(runs(), settings());
    _widthKey = key;
  }
  return _preferredWidth;
}

float Text::preferredHeightForWidth(float width) const {
  UiHash h;
  h.Add(InputKey()).Add(width);
  // Only the last width is remembered, so alternating between two widths measures again on each
  // call.
  if (h.value() != _heightKey || _heightKey == 0) {
    TextGenerationSettings s = settings();
    _preferredHeight = TextGenerator::PreferredHeight(runs(), s, width);
    _heightKey = h.value();
  }
  return _preferredHeight;
}

float Text::preferredHeight() const {
  RectTransform* rt = rectTransform();
  return preferredHeightForWidth(rt ? rt->rect().width : 0.0f);
}

}  // namespace engine
