#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Image.h"

namespace game {

// One heart of the HUD's heart bar: its outline image (the bar reaches hearts through their
// objects: the outline on the object, the filling as its first child).
class HeartUnit : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(HeartUnit, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<HeartUnit>& t) { t.Field("imgHeart", &HeartUnit::imgHeart); }

  engine::Ref<engine::Image> imgHeart;
};

}  // namespace game
