/*
 * Writes live objects as JSON. Each Dumper works in three steps over one set of roots: it numbers
 * what can be referenced, collects which of those are referenced, then writes the entries. The
 * order matters, since an entry gets its id from the results of the first two. DumpWorld uses a
 * separate Dumper per scene, so ids start again at 0 in each, and a reference into another scene
 * is written as "outside".
 */
#include "engine/data/StateDump.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/DataAsset.h"
#include "engine/data/FieldTraits.h"
#include "engine/data/JsonWriter.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace {

// Numbers every object and component of the dumped roots (depth first, each object before its
// components); notes which of them are referenced.
class Dumper final : public JsonWriter {
 public:
  // Both passes finish here. The tree must stay unchanged until Entry has run, as Entry relies on
  // these numbers.
  explicit Dumper(const std::vector<const GameObject*>& roots) {
    for (const GameObject* root : roots) Number(root);
    // A first pass over the fields that hold references finds which targets need an "id".
    _collecting = true;
    for (const GameObject* root : roots) CollectRefs(root);
    _collecting = false;
  }

  nlohmann::json WriteRef(const Object* target) override {
    auto it = _ids.find(target);
    // A target without a number lies outside the dumped roots or was left out of the numbering, so
    // it is written as a path.
    if (it == _ids.end()) return JsonWriter::WriteRef(target);
    if (_collecting) _used.insert(target);
    return {{"ref", it->second}};
  }

  nlohmann::json Entry(const GameObject* go) {
    nlohmann::json e = nlohmann::json::object();
    e["name"] = go->name();
    WriteId(e, go);
    if (go->tag() != "Untagged") e["tag"] = go->tag();
    if (go->layer() != 0) e["layer"] = go->layer();
    if (!go->activeSelf()) e["active"] = false;
    const Transform* t = go->transform();
    e["transform"] = {{"position", FieldTraits<glm::vec3>::Write(t->localPosition(), *this)},
                      {"rotation", FieldTraits<glm::quat>::Write(t->localRotation(), *this)},
                      {"scale", FieldTraits<glm::vec3>::Write(t->localScale(), *this)}};
    nlohmann::json components = nlohmann::json::array();
    const auto& list = go->components();
    // Index 0 is the Transform, already written above as "transform".
    for (size_t i = 1; i < list.size(); ++i) {
      const Component* c = list[i].get();
      const TypeInfo* type = Dumpable(c);
      if (!type) continue;
      nlohmann::json ce = {{"type", type->name()}};
      WriteId(ce, c);
      if (!c->enabled()) ce["enabled"] = false;
      ce["fields"] = type->WriteFields(TypeInfo::Self(c), *this);
      components.push_back(std::move(ce));
    }
    if (!components.empty()) e["components"] = std::move(components);
    nlohmann::json children = nlohmann::json::array();
    for (const Transform* child : t->children())
      if (!child->gameObject()->IsDestroyed()) children.push_back(Entry(child->gameObject()));
    if (!children.empty()) e["children"] = std::move(children);
    return e;
  }

 private:
  static const TypeInfo* Dumpable(const Component* c) {
    if (c->IsDestroyed()) return nullptr;
    const TypeInfo* type = TypeRegistry::Of(c);
    // A registered type of another kind is treated like an unregistered one.
    return type && type->kind() == TypeKind::Component ? type : nullptr;
  }

  void Number(const GameObject* go) {
    if (go->IsDestroyed()) return;
    const auto& list = go->components();
    // The object and its Transform share a number. An object with one dumpable component takes 0,
    // the component 1, and the first child 2.
    _ids.emplace(go, _next);
    _ids.emplace(list[0].get(), _next++);  // a Ref<Transform> names its object
    // Left-out components use up no number, so ids do not depend on them.
    for (size_t i = 1; i < list.size(); ++i)
      if (Dumpable(list[i].get())) _ids.emplace(list[i].get(), _next++);
    for (const Transform* child : go->transform()->children()) Number(child->gameObject());
  }

  void CollectRefs(const GameObject* go) {
    if (go->IsDestroyed()) return;
    const auto& list = go->components();
    for (size_t i = 1; i < list.size(); ++i) {
      const TypeInfo* type = Dumpable(list[i].get());
      if (!type || !type->HasRefs()) continue;
      // The written JSON is dropped; the call matters only because it reaches WriteRef, which
      // marks the target as used.
      for (const FieldInfo* f : type->fields())
        if (f->HasRefs()) (void)f->Write(TypeInfo::Self(list[i].get()), *this);
    }
    for (const Transform* child : go->transform()->children()) CollectRefs(child->gameObject());
  }

  void WriteId(nlohmann::json& entry, const Object* o) {
    bool used = _used.count(o) > 0;
    // A reference may name only the Transform. It is written with the shared number, so the
    // object's entry must carry that id as well.
    if (const auto* go = dynamic_cast<const GameObject*>(o)) used = used || _used.count(go->transform()) > 0;
    if (used) entry["id"] = _ids.at(o);
  }

  // Both containers are only searched, never iterated, so their order, which depends on addresses,
  // does not reach the output.
  std::unordered_map<const Object*, int64_t> _ids;
  std::unordered_set<const Object*> _used;
  int64_t _next = 0;
  bool _collecting = false;
};

nlohmann::json DumpRoots(const std::vector<GameObject*>& roots) {
  // Null and destroyed roots are dropped before numbering, so they leave no gap in the ids.
  std::vector<const GameObject*> live;
  for (const GameObject* go : roots)
    if (go && !go->IsDestroyed()) live.push_back(go);
  Dumper dumper(live);
  nlohmann::json objects = nlohmann::json::array();
  for (const GameObject* go : live) objects.push_back(dumper.Entry(go));
  return objects;
}

}  // namespace

nlohmann::json DumpObject(const GameObject* object) {
  // Gives a JSON null, not an empty object.
  if (!object || object->IsDestroyed()) return nullptr;
  // The object is the only root, so references to its parent or siblings are written as "outside".
  Dumper dumper({object});
  return dumper.Entry(object);
}

nlohmann::json DumpScene(const SceneInfo& scene) { return {{"objects", DumpRoots(scene.roots)}}; }

nlohmann::json DumpWorld(const World& world) {
  nlohmann::json scenes = nlohmann::json::array();
  for (int handle : world.LoadedSceneHandles()) {
    const SceneInfo* s = world.GetScene(handle);
    // A handle that yields no scene is skipped.
    if (s) scenes.push_back({{"name", s->name}, {"objects", DumpRoots(s->roots)}});
  }
  const SceneInfo* kept = world.GetScene(World::kDontDestroyOnLoadScene);
  return {{"scenes", std::move(scenes)},
          {"dontDestroyOnLoad", kept ? DumpRoots(kept->roots) : nlohmann::json::array()}};
}

nlohmann::json DumpAsset(const DataAsset& asset) {
  const TypeInfo* type = TypeRegistry::Of(&asset);
  if (!type) return nullptr;
  // The plain writer has no ids, so each object reference it is asked to write becomes an
  // "outside" path.
  JsonWriter writer;
  nlohmann::json out = type->WriteFields(TypeInfo::Self(&asset), writer);
  out["type"] = type->name();
  return out;
}

}  // namespace engine
