#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/navigation/NavGroundShape.h"
#include "engine/navigation/NavigationTypes.h"

namespace engine {

class NavigationWorld;

// Walkable ground authored on an object (an island, a bridge). The shape is given in the
// object's local space and follows its Transform: position, yaw and the X/Z scale (radius and
// width scale with the larger of the two). While enabled and active in the hierarchy it is part
// of its world's navigation surface; opening an island is activating its object. Changes to the
// fields or the Transform are picked up at the next frame (or NavigationWorld::Rebuild()).
class NavGround : public Behaviour {
 public:
  ENGINE_COMPONENT(NavGround, Behaviour)
  static void Reflect(engine::TypeBuilder<NavGround>& t) {
    t.Field("shape", &NavGround::shape)
        .Field("center", &NavGround::center)
        .Field("size", &NavGround::size)
        .Field("radius", &NavGround::radius)
        .Field("points", &NavGround::points)
        .Field("start", &NavGround::start)
        .Field("end", &NavGround::end)
        .Field("width", &NavGround::width);
  }

  NavGroundKind shape = NavGroundKind::Box;
  glm::vec3 center{0.0f};              // box, disc and polygon: local centre (its y is the height)
  glm::vec2 size{10.0f, 10.0f};        // box: local size along X (x) and Z (y)
  float radius = 5.0f;                 // disc
  std::vector<glm::vec2> points;       // polygon: local (x, z) outline
  glm::vec3 start{0.0f, 0.0f, -5.0f};  // bridge: local ends
  glm::vec3 end{0.0f, 0.0f, 5.0f};
  float width = 2.0f;  // bridge

  // The shape in world space now.
  NavGroundShape WorldShape() const;
  void WorldShape(NavGroundShape& out) const;  // reuses out's storage

  NavGround() = default;
  ~NavGround() override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationWorld;
  NavigationWorld* _nav = nullptr;
};

}  // namespace engine
