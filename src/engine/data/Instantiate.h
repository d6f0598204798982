#pragma once

#include <string_view>
#include <type_traits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/AssetRef.h"
#include "engine/data/CloneMap.h"
#include "engine/data/Prefab.h"

namespace engine {

class Transform;

// Clones of live objects and instances of prefabs. A clone copies the whole subtree: names,
// tags, layers, active flags, local transforms, enabled flags and every reflected field of every
// registered component. References that point inside the copied subtree point to the copy's
// objects; references to anything outside stay as they are. Awake and OnEnable of the copy run
// before Instantiate returns, after every field is set, and only for objects active in the
// hierarchy (a copy of an inactive original is inactive and wakes when activated).
//
// Placement: with a parent the copy keeps the original's local position, rotation and scale
// under that parent; without one it becomes a root of the active scene at the original's world
// position, rotation and scale. The forms with position and rotation set the copy's world pose.
// The copy lands in the parent's world, else the original's (prefabs: the current world).
//
// Null, destroyed or unloadable originals give nullptr and an error in the log.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

GameObject* Instantiate(const Prefab* prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab* prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const AssetRef<Prefab>& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const AssetRef<Prefab>& prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
// Loads the prefab through engine::Assets ("prefabs/Zombie.json").
GameObject* Instantiate(std::string_view prefabPath, Transform* parent = nullptr);
GameObject* Instantiate(std::string_view prefabPath, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

namespace detail {
struct InstantiateRequest {
  const GameObject* original = nullptr;
  Transform* parent = nullptr;
  bool hasPose = false;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool fromPrefab = false;
};
// Clones and wakes; `map` receives original -> copy.
GameObject* InstantiateWith(const InstantiateRequest& request, CloneMap& map);
}  // namespace detail

// Clones the component's whole object and returns the matching component of the copy.
template <class T>
requires std::is_convertible_v<T*, const Component*> T* Instantiate(T* original,
                                                                    Transform* parent = nullptr) {
  if (!original) return static_cast<T*>(nullptr);
  CloneMap map;
  detail::InstantiateRequest request;
  request.original = original->gameObject();
  request.parent = parent;
  if (!detail::InstantiateWith(request, map)) return nullptr;
  return dynamic_cast<T*>(map.CopyOf(original));
}
template <class T>
requires std::is_convertible_v<T*, const Component*> T* Instantiate(T* original, const glm::vec3& position,
                                                                    const glm::quat& rotation,
                                                                    Transform* parent = nullptr) {
  if (!original) return static_cast<T*>(nullptr);
  CloneMap map;
  detail::InstantiateRequest request;
  request.original = original->gameObject();
  request.parent = parent;
  request.hasPose = true;
  request.position = position;
  request.rotation = rotation;
  if (!detail::InstantiateWith(request, map)) return nullptr;
  return dynamic_cast<T*>(map.CopyOf(original));
}

}  // namespace engine
