#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/data/Reflection.h"
#include "engine/math/Color.h"

namespace engine {

// A world-space icon (a named sprite from the game's atlas), drawn as a quad at the object's
// position; data only.
class SpriteRenderer : public Behaviour {
 public:
  ENGINE_COMPONENT(SpriteRenderer, Behaviour)
  static void Reflect(TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("size", &SpriteRenderer::size)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("billboard", &SpriteRenderer::billboard)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder);
  }

  // ---- authored fields
  std::string sprite;
  Color color = Color::White();
  glm::vec2 size{1.0f, 1.0f};  // world units, before the transform's scale
  bool flipX = false;
  bool flipY = false;
  bool billboard = true;  // faces the camera; otherwise lies in the object's XY plane
  int sortingOrder = 0;
};

}  // namespace engine
