/*
 * Turns every non-template Instantiate overload into one InstantiateRequest and runs it through
 * detail::InstantiateWith, which checks it, picks the destination world, clones inside a batch and
 * places the copy. The prefab, asset and path forms first pass through FromPrefab, which swaps the
 * prefab for its template root. Each call uses its own CloneMap, so nothing is shared between
 * calls.
 */
#include "engine/data/Instantiate.h"

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/ObjectCloner.h"
#include "engine/data/Prefab.h"

namespace engine {

namespace detail {

GameObject* InstantiateWith(const InstantiateRequest& request, CloneMap& map) {
  const GameObject* original = request.original;
  if (!original) {
    Log::Error("Instantiate of a null object");
    return nullptr;
  }
  if (original->IsDestroyed()) {
    Log::Error("Instantiate of a destroyed object: " + original->name());
    return nullptr;
  }
  if (request.parent && request.parent->IsDestroyed()) {
    Log::Error("Instantiate under a destroyed parent: " + original->name());
    return nullptr;
  }
  // A parent decides the world, since a child has to live in its parent's world. Without one, an
  // object that sits in a template world counts as a prefab even if fromPrefab is false, so its
  // copy goes to the current world and not among the templates.
  World* world = request.parent ? request.parent->gameObject()->world() : nullptr;
  if (!world) {
    bool fromTemplate = request.fromPrefab || Prefab::IsTemplateWorld(original->world());
    world = fromTemplate ? World::Current() : original->world();
  }
  // Also refuses a parent that is itself part of a template, and a current world that is a
  // template, as it is while Prefab::Build runs.
  if (!world || Prefab::IsTemplateWorld(world)) {
    Log::Error("Instantiate needs a world to put the copy in (none is current): " + original->name());
    return nullptr;
  }

  // The batch ends however the copy goes, so the world is never left building.
  struct Batch {
    World& w;
    explicit Batch(World& world) : w(world) { w.BeginBatch(); }
    ~Batch() { w.EndBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
  } batch(*world);
  GameObject* copy = nullptr;
  try {
    // CloneTree removes its partial copy before the exception gets here, so returning null leaves
    // nothing behind.
    copy = ObjectCloner::CloneTree(*world, original, request.parent, map);
  } catch (...) {
    Log::Error("Instantiate stopped by an exception: " + original->name() + ": " + CurrentExceptionMessage());
    return nullptr;
  }
  Transform* t = copy->transform();
  if (request.hasPose) {
    t->SetPositionAndRotation(request.position, request.rotation);
  } else if (!request.parent) {
    // The copy is now a root carrying the original's local values. For a root original these
    // already are its world values; for a child they are not: local (1, 0, 0) under an unrotated,
    // unscaled parent at (10, 0, 0) has to become (11, 0, 0).
    const Transform* from = original->transform();
    if (from->parent()) {
      t->SetLocalPosition(from->position());
      t->SetLocalRotation(from->rotation());
      t->SetLocalScale(from->lossyScale());
    }
  }
  return copy;
}

}  // namespace detail

namespace {

GameObject* FromPrefab(const Prefab* prefab, Transform* parent, const glm::vec3* position,
                       const glm::quat* rotation) {
  if (!prefab || !prefab->root()) {
    Log::Error("Instantiate of a null prefab");
    return nullptr;
  }
  CloneMap map;
  detail::InstantiateRequest request;
  request.original = prefab->root();
  request.parent = parent;
  request.fromPrefab = true;
  // A pose needs both pointers; with either one null the copy is placed by the default rules.
  if (position && rotation) {
    request.hasPose = true;
    request.position = *position;
    request.rotation = *rotation;
  }
  return detail::InstantiateWith(request, map);
}

}  // namespace

GameObject* Instantiate(GameObject* original, Transform* parent) {
  CloneMap map;
  detail::InstantiateRequest request;
  request.original = original;
  request.parent = parent;
  return detail::InstantiateWith(request, map);
}

GameObject* Instantiate(GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
  CloneMap map;
  detail::InstantiateRequest request;
  request.original = original;
  request.parent = parent;
  request.hasPose = true;
  request.position = position;
  request.rotation = rotation;
  return detail::InstantiateWith(request, map);
}

GameObject* Instantiate(const Prefab* prefab, Transform* parent) {
  return FromPrefab(prefab, parent, nullptr, nullptr);
}

GameObject* Instantiate(const Prefab* prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
  return FromPrefab(prefab, parent, &position, &rotation);
}

GameObject* Instantiate(const AssetRef<Prefab>& prefab, Transform* parent) {
  return FromPrefab(prefab.Get(), parent, nullptr, nullptr);
}

GameObject* Instantiate(const AssetRef<Prefab>& prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
  return FromPrefab(prefab.Get(), parent, &position, &rotation);
}

GameObject* Instantiate(std::string_view prefabPath, Transform* parent) {
  AssetRef<Prefab> prefab = Assets::Load<Prefab>(prefabPath);
  // A failed load returns here, before FromPrefab could add its own null prefab message.
  return prefab ? FromPrefab(prefab.Get(), parent, nullptr, nullptr) : nullptr;
}

GameObject* Instantiate(std::string_view prefabPath, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
  AssetRef<Prefab> prefab = Assets::Load<Prefab>(prefabPath);
  return prefab ? FromPrefab(prefab.Get(), parent, &position, &rotation) : nullptr;
}

}  // namespace engine
