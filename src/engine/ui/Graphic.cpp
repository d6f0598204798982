/*
 * Looks up a graphic's RectTransform and canvas through its GameObject on each call, giving null
 * when either is out of reach, and marks the layouts dirty when the graphic is switched on or off.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiHash.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
  return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* Graphic::canvas() const {
  RectTransform* rt = rectTransform();
  return rt ? rt->canvas() : nullptr;
}

Color Graphic::drawColor() const {
  Color c = color * tintColor;
  c.a *= rendererAlpha;
  return c;
}

void Graphic::Awake() {
  if (gameObject() && !gameObject()->GetComponent<RectTransform>())
    gameObject()->AddComponent<RectTransform>();
}

void Graphic::OnEnable() { LayoutRebuilder::MarkDirty(); }
void Graphic::OnDisable() { LayoutRebuilder::MarkDirty(); }

// Adds nothing, so for a graphic without its own override a change of colour leaves the layout
// hash as it was.
void Graphic::HashState(UiHash& h) const { (void)h; }

}  // namespace engine
