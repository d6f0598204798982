#pragma once

#include <string>

#include "engine/data/Reflection.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"

namespace engine {

struct Sprite;

// A sprite from the UI atlas (by name) drawn in the object's rectangle, tinted by its colour; no
// sprite draws a plain rectangle of the colour.
//   Simple  the sprite stretched over the rectangle (aspect kept with preserveAspect)
//   Sliced  9-slice: corners at their pixel size, edges and centre stretched
//   Filled  a part of the sprite: fillAmount (0..1) of it, along fillMethod from fillOrigin
//           (Horizontal: Left/Right; Vertical: Bottom/Top; Radial360: Bottom/Right/Top/Left, turning
//           clockwise when fillClockwise)
// Its preferred size (for layout groups and fitters) is the sprite's native size.
class Image final : public Graphic {
 public:
  ENGINE_COMPONENT(Image, Graphic)
  static void Reflect(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect);
  }

  // ---- authored fields
  std::string sprite;  // a name in the UI atlas; empty: a plain rectangle
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1.0f;  // kept within 0..1 (SetFillAmount, loading; readers clamp too)
  bool fillClockwise = true;
  bool preserveAspect = false;

  // Clamps to 0..1 (NaN gives 0).
  void SetFillAmount(float value);
  float clampedFillAmount() const;

  // The atlas sprite named by `sprite`, or null (unknown names are logged once per name).
  const Sprite* GetSprite() const;
  // sizeDelta = the sprite's native size (nothing without a sprite).
  void SetNativeSize();
  // The part of the rectangle the sprite covers (local space): the whole rectangle, or with
  // preserveAspect (Simple and Filled) the largest centred one with the sprite's aspect.
  Rect drawRect() const;

  float preferredWidth() const override;
  float preferredHeightForWidth(float width) const override;

  void Awake() override;
  void HashState(UiHash& h) const override;

 private:
  mutable std::string _cachedName;
  mutable const Sprite* _cachedSprite = nullptr;
  mutable uint64_t _cachedGeneration = 0;
};

}  // namespace engine
