#pragma once

#include <cstdint>
#include <typeinfo>
#include <unordered_map>

namespace engine {
class Component;
}

namespace render {

// What the scene walk does with a component. Colliders, behaviours and the rest are None.
enum class RenderableKind : uint8_t { None, MeshFilter, MeshRenderer, Sprite, Particles, Trail };

// The kind of a component, decided once per concrete class (its dynamic type, so classes derived
// from a renderer draw as that renderer) and looked up by type afterwards: the walk asks for every
// component of every visible object each frame.
class RenderableKinds {
 public:
  RenderableKind Of(const engine::Component& component);

 private:
  // Keyed by the address of the class's type_info: a class seen through two type_info objects
  // (as across shared libraries) only costs a second entry.
  std::unordered_map<const std::type_info*, RenderableKind> _kinds;
};

}  // namespace render
