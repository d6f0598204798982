#pragma once

#include <string>

#include "engine/data/Reflection.h"
#include "engine/math/Color.h"

namespace engine {

// What a renderer draws with. The renderer has one lit shader; `shader` names a variant for later.
struct Material {
  ENGINE_STRUCT(Material)
  static void Reflect(TypeBuilder<Material>& t) {
    t.Field("name", &Material::name)
        .Field("shader", &Material::shader)
        .Field("baseColor", &Material::baseColor);
  }

  std::string name = "Default";
  std::string shader = "Standard";
  Color baseColor = Color::White();  // "_Color"
};

}  // namespace engine
