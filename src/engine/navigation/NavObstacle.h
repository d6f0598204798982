#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/navigation/NavObstacleBox.h"
#include "engine/navigation/NavigationTypes.h"

namespace engine {

class NavigationWorld;

// A box that agents walk around (a building). The box is given in the object's local space
// (centre and size, scaled by the Transform) and only its footprint on the XZ plane matters: it
// carves the surface with a margin of the agent radius, at every height. While enabled and active
// in the hierarchy it is part of its world's navigation surface; moving, resizing, enabling or
// disabling it rebuilds the surface at the next frame.
class NavObstacle : public Behaviour {
 public:
  ENGINE_COMPONENT(NavObstacle, Behaviour)
  static void Reflect(engine::TypeBuilder<NavObstacle>& t) {
    t.Field("center", &NavObstacle::center).Field("size", &NavObstacle::size);
  }

  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};

  // The footprint in world space now.
  NavObstacleBox WorldBox() const;

  NavObstacle() = default;
  ~NavObstacle() override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationWorld;
  NavigationWorld* _nav = nullptr;
};

}  // namespace engine
