#pragma once

#include <cstdint>

namespace game {

// Which tween a layer of transition type Tween plays (AbsUICanvas::PlayTween). Random is replaced
// once, when the instance is built, by one of Zoom, LeftToRight, RightToLeft, UptoBottom and
// BottomToUp, and keeps that for its whole life.
enum class PopupDisplayType : std::int32_t {
  None = 0,
  Zoom = 1,
  LeftToRight = 2,
  RightToLeft = 3,
  UptoBottom = 4,
  BottomToUp = 5,
  Fade = 6,
  Special = 7,  // the layer's own SpecialMoveIn / SpecialMoveOut
  Random = 8,
};

}  // namespace game
