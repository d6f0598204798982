/*
 * Copies an object tree in two passes that share one CloneState. CloneNode walks the tree, creates
 * the objects and components, fills the map and queues each component pair. CloneTree then copies
 * the fields of the queued pairs, using the finished map.
 */
#include "engine/data/ObjectCloner.h"

#include <set>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace {

// A component pair whose fields are still to be copied. The pointers are borrowed for the length
// of one CloneTree call.
struct Pending {
  const TypeInfo* type;
  const Component* original;
  Component* copy;
};

// Once per type and clone.
void WarnUnregistered(const Component* c, std::set<std::type_index>& warned) {
  if (!warned.insert(std::type_index(typeid(*c))).second) return;
  const char* name = c->TypeName();
  Log::Warning(std::string("Cloning left out a component of a type that is not registered: ") +
               ((name && *name) ? name : typeid(*c).name()));
}

struct CloneState {
  std::vector<Pending> pending;
  std::set<std::type_index> warned;
};

GameObject* CloneNode(World& world, const GameObject* original, Transform* parent, CloneMap& map,
                      CloneState& state, GameObject** made) {
  GameObject* go = world.CreateGameObject(original->name(), parent);
  // Handed out before the steps below can throw, because the return value would not arrive then
  // and CloneTree needs the root to remove the partial copy. Child calls pass null.
  if (made) *made = go;
  if (!original->activeSelf()) go->SetActive(false);
  go->SetTag(original->tag());
  if (original->layer() != go->layer()) go->SetLayer(original->layer());
  const Transform* from = original->transform();
  Transform* to = go->transform();
  to->SetLocalPosition(from->localPosition());
  to->SetLocalRotation(from->localRotation());
  to->SetLocalScale(from->localScale());
  map.Add(original, go);
  // The Transform is mapped here because the component loop starts after it.
  map.Add(from, to);

  const auto& components = original->components();
  for (size_t i = 1; i < components.size(); ++i) {  // [0] is the Transform
    const Component* c = components[i].get();
    if (c->IsDestroyed()) continue;
    const TypeInfo* type = TypeRegistry::Of(c);
    // A registered type that cannot be created is left out in the same way, with the same warning.
    if (!type || !type->CanCreate()) {
      WarnUnregistered(c, state.warned);
      continue;
    }
    Component* copy = go->AddComponentInstance(type->CreateComponent());
    // Without a copy there is neither a map entry nor a queued field copy.
    if (!copy) continue;
    if (!c->enabled())
      if (auto* b = dynamic_cast<Behaviour*>(copy)) b->SetEnabled(false);
    map.Add(c, copy);
    state.pending.push_back({type, c, copy});
  }
  // Children append to the same queue, so a parent's components get their fields before those of
  // its children.
  for (const Transform* child : from->children()) {
    if (child->gameObject()->IsDestroyed()) continue;
    CloneNode(world, child->gameObject(), to, map, state, nullptr);
  }
  return go;
}

}  // namespace

GameObject* ObjectCloner::CloneTree(World& world, const GameObject* original, Transform* parent,
                                    CloneMap& map) {
  if (!original) return nullptr;
  CloneState state;
  GameObject* root = nullptr;
  try {
    root = CloneNode(world, original, parent, map, state, &root);
    // Fields last: every copy exists, so references into the subtree can be remapped.
    for (const Pending& p : state.pending)
      p.type->CopyFields(TypeInfo::Self(p.copy), TypeInfo::Self(p.original), map);
  } catch (...) {
    // A constructor or a field copy threw: the half-made copy goes (it never woke).
    if (root) world.Destroy(root);
    throw;
  }
  return root;
}

}  // namespace engine
