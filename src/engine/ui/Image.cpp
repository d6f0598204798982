/*
 * Resolves an image's sprite name through the atlas and derives its sizes from the result.
 * GetSprite is the one place that does the lookup, and it caches the answer; native size,
 * preferred size and the aspect-corrected rectangle all go through it and fall back when it
 * returns null.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiHash.h"

namespace engine {

namespace {
// Anything not finite gives 0, so positive infinity becomes 0 rather than 1.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
}  // namespace

void Image::SetFillAmount(float value) { fillAmount = Clamp01(value); }
float Image::clampedFillAmount() const { return Clamp01(fillAmount); }

const Sprite* Image::GetSprite() const {
  if (sprite.empty()) return nullptr;
  // The cache holds for one name and one atlas generation. A failed lookup is kept as well, so an
  // unknown name isn't searched for again on every call.
  if (_cachedGeneration == SpriteAtlas::generation() && _cachedName == sprite) return _cachedSprite;
  const Sprite* s = SpriteAtlas::Default().Find(sprite);
  _cachedGeneration = SpriteAtlas::generation();
  _cachedName = sprite;
  _cachedSprite = s;
  if (!s) {
    static std::set<std::string> reported;
    if (reported.insert(sprite).second) Log::Warning("Unknown UI sprite: " + sprite);
  }
  return s;
}

void Image::SetNativeSize() {
  const Sprite* s = GetSprite();
  RectTransform* rt = rectTransform();
  if (!s || !rt) return;
  rt->sizeDelta = s->nativeSize;
}

Rect Image::drawRect() const {
  RectTransform* rt = rectTransform();
  if (!rt) return Rect();
  Rect r = rt->rect();
  const Sprite* s = preserveAspect && type != ImageType::Sliced ? GetSprite() : nullptr;
  if (!s || s->nativeSize.x <= 0.0f || s->nativeSize.y <= 0.0f || r.width <= 0.0f || r.height <= 0.0f)
    return r;
  const float spriteRatio = s->nativeSize.x / s->nativeSize.y;
  const float rectRatio = r.width / r.height;
  const glm::vec2 pivot = rt->pivot;
  // The rectangle is wider than the sprite, so the height stays and the width shrinks, with the
  // freed space split by the pivot. A 100 by 50 sprite in a 300 by 100 rectangle becomes 200 wide,
  // and x moves by 100 * pivot.x.
  if (rectRatio > spriteRatio) {
    float old = r.width;
    r.width = r.height * spriteRatio;
    r.x += (old - r.width) * pivot.x;
  } else {
    float old = r.height;
    r.height = r.width / spriteRatio;
    r.y += (old - r.height) * pivot.y;
  }
  return r;
}

float Image::preferredWidth() const {
  const Sprite* s = GetSprite();
  return s ? s->nativeSize.x : 0.0f;
}

float Image::preferredHeightForWidth(float width) const {
  (void)width;
  const Sprite* s = GetSprite();
  return s ? s->nativeSize.y : 0.0f;
}

// Brings a loaded fillAmount into range, then lets the base add a missing RectTransform.
void Image::Awake() {
  fillAmount = Clamp01(fillAmount);
  Graphic::Awake();
}

// The sprite name decides the preferred size, so a new name has to change the hash.
void Image::HashState(UiHash& h) const { h.Add(std::string_view(sprite)); }

}  // namespace engine
