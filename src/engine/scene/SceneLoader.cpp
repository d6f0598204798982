/*
 * Turns a parsed JSON document into live objects in two passes. The checking pass flattens the
 * nested entries into _entries, a list in which a parent stands before its children, and records
 * each declared id in _ids. The building pass walks that list with the cursor _next, so it can
 * stop after some entries and go on in a later call, and fills in the object behind each id.
 * Fields that hold references are queued in _deferred and read last, when ResolveRef can look up
 * their ids. The first error stays in _error and makes later Build and ResolveReferences calls
 * return false.
 */
#include "engine/scene/SceneLoader.h"

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/FieldTraits.h"
#include "engine/data/JsonError.h"
#include "engine/data/ObjectCloner.h"
#include "engine/data/Prefab.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace {

// Roots have depth 0, so an entry at depth 128 still passes and one at 129 fails. PrepareEntry
// calls itself for each level, so this also bounds its use of the stack.
constexpr int kMaxDepth = 128;

// These two lists only feed the error text; the test itself is in IsObjectKey. A new key has to be
// added in both places, or the message misleads.
const char* const kObjectKeys = "name, id, tag, layer, active, transform, components, children";
const char* const kInstanceKeys = "prefab, name, id, tag, layer, active, transform, components, children";

// "prefab" is left out on purpose: PrepareEntry accepts it separately, and its presence is what
// makes an entry a prefab instance.
bool IsObjectKey(const std::string& k) {
  return k == "name" || k == "id" || k == "tag" || k == "layer" || k == "active" || k == "transform" ||
         k == "components" || k == "children";
}

// The index-th component of `go` whose type is `type` or derived from it.
Component* NthComponent(const GameObject* go, const TypeInfo* type, int index) {
  // Accepting null lets callers pass the result of ObjectAt straight in.
  if (!go) return nullptr;
  const auto& components = go->components();
  for (size_t i = 1; i < components.size(); ++i) {
    Component* c = components[i].get();
    // Destroyed components are passed over before counting, so they do not shift the index of
    // those behind them.
    if (c->IsDestroyed()) continue;
    const TypeInfo* t = TypeRegistry::Of(c);
    // index-- is reached only when the type matches, so it counts matches and not slots: with
    // index 1 the first match lowers it to 0 and the second match is returned.
    if (t && t->IsA(type) && index-- == 0) return c;
  }
  return nullptr;
}

// Finds the object at `path` below `root`; an empty path means the root itself. The const_cast
// lets one helper serve both the shared prefab template, which callers must only read, and a fresh
// instance, which they may change.
GameObject* ObjectAt(const GameObject* root, const std::string& path) {
  if (!root) return nullptr;
  if (path.empty()) return const_cast<GameObject*>(root);
  Transform* t = root->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

// The loader keeps ids and not pointers, because a load can span frames and game code may destroy
// objects in between. An id whose object is gone, or is of another type, gives nullptr, so test
// each result.
template <class T>
T* Live(ObjectId id) {
  return dynamic_cast<T*>(ObjectRegistry::Resolve(id));
}

}  // namespace

// Takes over the document and checks nothing yet. Component entries will point into _doc, so it
// must not be modified once Prepare has run.
SceneLoader::SceneLoader(World& world, std::string file, nlohmann::json document, FileKind kind)
    : _world(world), _file(std::move(file)), _doc(std::move(document)), _kind(kind) {}

SceneLoader::~SceneLoader() = default;

// Keeps the first error and drops later ones, as those are often consequences of it. The result is
// false in every case, so a caller can write `return Fail(...)`.
bool SceneLoader::Fail(const std::string& pointer, const std::string& what) {
  if (_error.empty()) _error = JsonError::Format(_file, pointer, what);
  return false;
}

// ---------------------------------------------------------------- prepare

// Code of other modules runs while a file loads (constructors, field readers); an exception from
// it fails the load like a bad value does.
template <class F>
bool SceneLoader::Guarded(F&& step) {
  // _where is set by BuildEntry and ResolveDeferred before they run foreign code, so the message
  // names the entry at fault. While preparing it is still empty.
  try {
    return step();
  } catch (...) {
    return Fail(_where, "loading stopped by an exception: " + CurrentExceptionMessage());
  }
}

bool SceneLoader::Prepare() {
  // Set before the work starts, so that Build does not prepare again after a failure but stops at
  // _error. Run Prepare once per loader: a second run would append the entries again and trip over
  // its own ids.
  _prepared = true;
  return Guarded([&] { return PrepareFile(); });
}

bool SceneLoader::PrepareFile() {
  JsonReader r(_file, this);
  bool ok = true;
  if (_kind == FileKind::Scene) {
    if (!_doc.is_object()) {
      ok = r.Expected("a scene {\"objects\": [...]}", _doc);
    } else {
      for (auto it = _doc.begin(); ok && it != _doc.end(); ++it) {
        if (it.key() == "objects") continue;
        JsonReader::Scope at(r, it.key());
        ok = r.Fail("unknown key \"" + it.key() + "\" (a scene file has \"objects\")");
      }
      // A scene without "objects" is valid: it yields no entries, and built() is true straight
      // away.
      if (ok && _doc.contains("objects")) {
        const nlohmann::json& objects = _doc["objects"];
        JsonReader::Scope at(r, "objects");
        if (!objects.is_array()) ok = r.Expected("an array of object entries", objects);
        for (size_t i = 0; ok && i < objects.size(); ++i) {
          JsonReader::Scope item(r, i);
          ok = PrepareEntry(r, objects[i], -1, 0);
        }
      }
    }
  } else {
    ok = PrepareEntry(r, _doc, -1, 0);
  }
  // The reader is local to this method, so its message is copied out here; without that, Build
  // would see an empty _error and go ahead with a partly filled list.
  if (!ok && _error.empty()) _error = r.error();
  return ok;
}

// Numbers are keyed by their JSON text, so 7 and "7" are the same id and cannot both be declared
// in one file. Objects and components share this one set of ids.
bool SceneLoader::DeclareId(JsonReader& r, const nlohmann::json& value, std::optional<std::string>& out) {
  JsonReader::Scope at(r, "id");
  std::string key;
  if (value.is_number_integer() || value.is_number_unsigned())
    key = value.dump();
  else if (value.is_string() && !value.get_ref<const std::string&>().empty())
    key = value.get<std::string>();
  else
    return r.Expected("an id (a whole number or a non-empty string)", value);
  // On a duplicate, emplace leaves the first slot as it was, which is how the message can tell
  // where the id was first used. The slot's object stays unset until BuildEntry has made it.
  auto [it, inserted] = _ids.emplace(key, IdSlot{r.Pointer(), ObjectId{}});
  if (!inserted)
    return r.Fail("the id " + value.dump() + " is used twice (first at " + it->second.declaredAt + ")");
  out = key;
  return true;
}

// Checks one entry, appends it to _entries and then recurses into its children. Reading stops at
// the first problem, and false travels up through all levels.
bool SceneLoader::PrepareEntry(JsonReader& r, const nlohmann::json& value, int parent, int depth) {
  if (depth > kMaxDepth)
    return r.Fail("objects are nested more than " + std::to_string(kMaxDepth) + " levels deep");
  if (!value.is_object()) return r.Expected("an object entry {\"name\": ..., \"components\": [...]}", value);
  Entry entry;
  entry.pointer = r.Pointer();
  entry.parent = parent;
  const bool instance = value.contains("prefab");
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (IsObjectKey(it.key()) || (instance && it.key() == "prefab")) continue;
    JsonReader::Scope at(r, it.key());
    return r.Fail("unknown key \"" + it.key() + "\" of " +
                  (instance ? "a prefab instance" : "an object entry") + " (expected " +
                  (instance ? kInstanceKeys : kObjectKeys) + ")");
  }
  // The prefab has to be loaded before the components are looked at, because PrepareComponent
  // checks overrides against its template. The entry's shared pointer keeps the template alive
  // until the instance is cloned.
  if (instance) {
    const nlohmann::json& path = value["prefab"];
    JsonReader::Scope at(r, "prefab");
    if (!path.is_string()) return r.Expected("a prefab path (\"prefabs/Example.json\")", path);
    std::string error;
    entry.prefab = Assets::TryLoadPrefab(path.get<std::string>(), error);
    if (!entry.prefab) return r.Fail("cannot load prefab \"" + path.get<std::string>() + "\": " + error);
  }
  // Here and below, an absent key leaves the optional empty, and BuildEntry then does not touch
  // that property. In a prefab instance the template's own value therefore survives.
  if (value.contains("name")) {
    JsonReader::Scope at(r, "name");
    std::string name;
    if (!FieldTraits<std::string>::Read(name, value["name"], r)) return false;
    entry.name = std::move(name);
  }
  if (value.contains("id") && !DeclareId(r, value["id"], entry.id)) return false;
  if (value.contains("tag")) {
    JsonReader::Scope at(r, "tag");
    std::string tag;
    if (!FieldTraits<std::string>::Read(tag, value["tag"], r)) return false;
    if (tag.empty()) return r.Fail("expected a tag name, found an empty string");
    entry.tag = std::move(tag);
  }
  if (value.contains("layer")) {
    JsonReader::Scope at(r, "layer");
    int layer = 0;
    if (!FieldTraits<int>::Read(layer, value["layer"], r)) return false;
    if (layer < 0 || layer > 31)
      return r.Fail("expected a layer from 0 to 31, found " + std::to_string(layer));
    entry.layer = layer;
  }
  if (value.contains("active")) {
    JsonReader::Scope at(r, "active");
    bool active = true;
    if (!FieldTraits<bool>::Read(active, value["active"], r)) return false;
    entry.active = active;
  }
  if (value.contains("transform")) {
    JsonReader::Scope at(r, "transform");
    if (!PrepareTransform(r, value["transform"], entry)) return false;
  }
  if (value.contains("components")) {
    const nlohmann::json& list = value["components"];
    JsonReader::Scope at(r, "components");
    if (!list.is_array()) return r.Expected("an array of component entries", list);
    for (size_t i = 0; i < list.size(); ++i) {
      JsonReader::Scope item(r, i);
      if (!PrepareComponent(r, list[i], entry)) return false;
    }
  }
  // The index is taken before the push and handed to the children, since a reference into _entries
  // could dangle when the vector grows. A root with children A and C, where A has a child B, gives
  // the order root 0, A 1, B 2, C 3 with the parents -1, 0, 1, 0.
  const int index = static_cast<int>(_entries.size());
  _entries.push_back(std::move(entry));
  if (value.contains("children")) {
    const nlohmann::json& list = value["children"];
    JsonReader::Scope at(r, "children");
    if (!list.is_array()) return r.Expected("an array of object entries", list);
    for (size_t i = 0; i < list.size(); ++i) {
      JsonReader::Scope item(r, i);
      if (!PrepareEntry(r, list[i], index, depth + 1)) return false;
    }
  }
  return true;
}

// Each of the three keys is optional, and those left out stay unset in the entry.
bool SceneLoader::PrepareTransform(JsonReader& r, const nlohmann::json& value, Entry& entry) {
  if (!value.is_object()) return r.Expected("an object {\"position\", \"rotation\", \"scale\"}", value);
  for (auto it = value.begin(); it != value.end(); ++it) {
    const std::string& key = it.key();
    JsonReader::Scope at(r, key);
    if (key == "position") {
      glm::vec3 p;
      if (!FieldTraits<glm::vec3>::Read(p, it.value(), r)) return false;
      entry.position = p;
    } else if (key == "rotation") {
      glm::quat q;
      if (!FieldTraits<glm::quat>::Read(q, it.value(), r)) return false;
      entry.rotation = q;
    } else if (key == "scale") {
      // A single number scales all axes alike: 2 becomes (2, 2, 2).
      if (it.value().is_number()) {
        float s = 1.0f;
        if (!FieldTraits<float>::Read(s, it.value(), r)) return false;
        entry.scale = glm::vec3(s);
      } else {
        glm::vec3 s;
        if (!FieldTraits<glm::vec3>::Read(s, it.value(), r)) return false;
        entry.scale = s;
      }
    } else {
      return r.Fail("unknown key \"" + key + "\" of a transform (expected position, rotation, scale)");
    }
  }
  return true;
}

// An entry means two things here. In a plain object it describes a component to add; in a prefab
// instance it picks one that the template already has, by type, path and index, and overrides its
// settings.
bool SceneLoader::PrepareComponent(JsonReader& r, const nlohmann::json& value, Entry& entry) {
  const bool overrides = entry.prefab != nullptr;
  if (!value.is_object()) return r.Expected("a component entry {\"type\": ..., \"fields\": {...}}", value);
  for (auto it = value.begin(); it != value.end(); ++it) {
    const std::string& k = it.key();
    if (k == "type" || k == "id" || k == "enabled" || k == "fields") continue;
    if (overrides && (k == "path" || k == "index")) continue;
    JsonReader::Scope at(r, k);
    return r.Fail("unknown key \"" + k + "\" of a component entry (expected type, id, enabled, fields" +
                  (overrides ? ", path, index)" : ")"));
  }
  ComponentEntry ce;
  ce.pointer = r.Pointer();
  if (!value.contains("type")) return r.Fail("missing \"type\" (the component type name)");
  {
    const nlohmann::json& type = value["type"];
    JsonReader::Scope at(r, "type");
    if (!type.is_string()) return r.Expected("a component type name", type);
    const std::string& name = type.get_ref<const std::string&>();
    ce.type = TypeRegistry::Find(name);
    if (!ce.type) return r.Fail("unknown component type \"" + name + "\"");
    if (ce.type->kind() != TypeKind::Component) return r.Fail("\"" + name + "\" is not a component type");
    if (name == "Transform" && !overrides)
      return r.Fail("the Transform is given by the object's \"transform\" entry, not as a component");
    // An override creates nothing, so there it may name a type that cannot be created.
    if (!overrides && !ce.type->CanCreate())
      return r.Fail("\"" + name +
                    "\" cannot be made from data (it is abstract or has no default constructor)");
  }
  if (overrides) {
    if (value.contains("path")) {
      JsonReader::Scope at(r, "path");
      if (!FieldTraits<std::string>::Read(ce.path, value["path"], r)) return false;
    }
    if (value.contains("index")) {
      JsonReader::Scope at(r, "index");
      if (!FieldTraits<int>::Read(ce.index, value["index"], r)) return false;
      if (ce.index < 0) return r.Fail("expected an index from 0, found " + std::to_string(ce.index));
    }
    // Check the target against the template now; the instance is a copy of it.
    const GameObject* target = ObjectAt(entry.prefab->root(), ce.path);
    if (!target) {
      JsonReader::Scope at(r, "path");
      return r.Fail("the prefab has no object at \"" + ce.path + "\"");
    }
    Component* c = NthComponent(target, ce.type, ce.index);
    if (!c)
      return r.Fail("the prefab's object \"" + (ce.path.empty() ? target->name() : ce.path) + "\" has no " +
                    ce.type->name() + (ce.index > 0 ? " number " + std::to_string(ce.index) : std::string()));
    ce.type = TypeRegistry::Of(c);
  }
  if (value.contains("id") && !DeclareId(r, value["id"], ce.id)) return false;
  if (value.contains("enabled")) {
    JsonReader::Scope at(r, "enabled");
    bool enabled = true;
    if (!FieldTraits<bool>::Read(enabled, value["enabled"], r)) return false;
    ce.enabled = enabled;
  }
  if (value.contains("fields")) {
    const nlohmann::json& fields = value["fields"];
    JsonReader::Scope at(r, "fields");
    if (!fields.is_object()) return r.Expected("an object with the fields of " + ce.type->name(), fields);
    // Only the names are checked here; the values are read in BuildEntry, when there is a
    // component to read them into.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
      if (ce.type->FindField(it.key())) continue;
      JsonReader::Scope field(r, it.key());
      std::string known = ce.type->FieldNames();
      return r.Fail("unknown field \"" + it.key() + "\" of " + ce.type->name() +
                    (known.empty() ? std::string(" (it has no fields)") : " (its fields: " + known + ")"));
    }
    // This points into _doc and is used again by BuildEntry and ResolveDeferred.
    ce.fields = &fields;
  }
  entry.components.push_back(std::move(ce));
  return true;
}

// ---------------------------------------------------------------- build

bool SceneLoader::Build(size_t maxEntries) {
  // Prepares first if the caller has not. With maxEntries 0 nothing is built and the result is
  // still true.
  if (!_prepared && !Prepare()) return false;
  if (!_error.empty()) return false;
  return Guarded([&] {
    for (size_t n = 0; n < maxEntries && _next < _entries.size(); ++n) {
      // The cursor moves on only after success, so builtCount() leaves out an entry that failed
      // halfway.
      if (!BuildEntry(_entries[_next])) return false;
      ++_next;
    }
    return true;
  });
}

bool SceneLoader::BuildEntry(Entry& e) {
  // Must come before anything that can throw, or Guarded would blame the previous entry.
  _where = e.pointer;
  Transform* parent = nullptr;
  // The parent has a lower index and so was built earlier, perhaps in an earlier frame, which is
  // why it is looked up afresh and may be gone.
  if (e.parent >= 0) {
    auto* p = Live<GameObject>(_entries[static_cast<size_t>(e.parent)].created);
    if (!p) return Fail(e.pointer, "its parent object was destroyed while the file loaded");
    parent = p->transform();
  }
  GameObject* go = nullptr;
  if (e.prefab) {
    CloneMap map;
    go = ObjectCloner::CloneTree(_world, e.prefab->root(), parent, map);
    if (e.name) go->SetName(*e.name);
  } else {
    go = _world.CreateGameObject(e.name.value_or("GameObject"), parent);
  }
  // Recorded for the child entries, which find their parent through it. For a prefab instance this
  // is the root of the clone, so extra children hang beside those from the template.
  e.created = go->GetInstanceId();
  if (e.parent < 0) {
    if (_targetScene != 0 && go->sceneHandle() != _targetScene) _world.MoveToScene(go, _targetScene);
    // Roots stay inactive until the whole file is built, so nothing half-made is found or woken.
    _roots.emplace_back(go->GetInstanceId(), e.active.value_or(go->activeSelf()));
    // Has to follow the line that stores the authored flag: that one falls back on activeSelf(),
    // which would read false if the root were switched off first, and ActivateRoots would then
    // leave it off.
    go->SetActive(false);
  } else if (e.active) {
    // A child can take its flag at once, because its inactive root holds it back anyway.
    go->SetActive(*e.active);
  }
  if (e.tag) go->SetTag(*e.tag);
  if (e.layer) go->SetLayer(*e.layer);
  Transform* t = go->transform();
  if (e.position) t->SetLocalPosition(*e.position);
  if (e.rotation) t->SetLocalRotation(*e.rotation);
  if (e.scale) t->SetLocalScale(*e.scale);
  if (e.id) _ids[*e.id].object = go->GetInstanceId();

  for (ComponentEntry& ce : e.components) {
    Component* c = nullptr;
    if (e.prefab) {
      c = NthComponent(ObjectAt(go, ce.path), ce.type, ce.index);
      if (!c) return Fail(ce.pointer, "the prefab instance has no such component");
    } else {
      c = go->AddComponentInstance(ce.type->CreateComponent());
      if (!c) return Fail(ce.pointer, "the component could not be added");
    }
    // This can be checked only on the real component. An "enabled" key on anything but a Behaviour
    // fails the load, even if its value is true.
    if (ce.enabled) {
      auto* b = dynamic_cast<Behaviour*>(c);
      if (!b)
        return Fail(ce.pointer + "/enabled",
                    "only behaviours can be switched off; " + ce.type->name() + " is no Behaviour");
      b->SetEnabled(*ce.enabled);
    }
    // The id stands for the component itself and not for its object, so a reference can aim at
    // either.
    if (ce.id) _ids[*ce.id].object = c->GetInstanceId();
    if (ce.fields) {
      JsonReader r(_file, this, ce.pointer + "/fields");
      // References are left out in this reading because they may name an entry further down the
      // file, which does not exist yet.
      if (!ce.type->ReadFields(TypeInfo::Self(c), *ce.fields, r, TypeInfo::Fields::WithoutRefs)) {
        _error = r.error();
        return false;
      }
      // The same JSON fields are queued for a second reading that takes just the references. Types
      // without reference fields are spared it.
      if (ce.type->HasRefs())
        _deferred.push_back({c->GetInstanceId(), ce.type, ce.fields, ce.pointer + "/fields"});
    }
  }
  return true;
}

// Called back through the RefResolver interface while reference fields are read. It forms the key
// as DeclareId does, so {"ref": 7} finds an object declared with "7". An unknown id and an object
// that is gone get different messages, and both return nullptr with the reader failed.
Object* SceneLoader::ResolveRef(const nlohmann::json& id, JsonReader& reader) {
  std::string key;
  if (id.is_number_integer() || id.is_number_unsigned())
    key = id.dump();
  else if (id.is_string())
    key = id.get<std::string>();
  else {
    reader.Expected("an id (a whole number or a string)", id);
    return nullptr;
  }
  auto it = _ids.find(key);
  if (it == _ids.end()) {
    reader.Fail("no object or component in this file has the id " + id.dump());
    return nullptr;
  }
  Object* target = ObjectRegistry::Resolve(it->second.object);
  if (!target) reader.Fail("the object with the id " + id.dump() + " was destroyed while the file loaded");
  return target;
}

// Call this after built() is true; the slots of entries not yet built hold no object, and
// references to them would fail.
bool SceneLoader::ResolveReferences() {
  if (!_error.empty()) return false;
  return Guarded([&] { return ResolveDeferred(); });
}

bool SceneLoader::ResolveDeferred() {
  for (const Deferred& d : _deferred) {
    _where = d.pointer;
    auto* c = Live<Component>(d.component);
    if (!c) continue;  // destroyed meanwhile: nothing left to set
    JsonReader r(_file, this, d.pointer);
    if (!d.type->ReadFields(TypeInfo::Self(c), *d.fields, r, TypeInfo::Fields::OnlyRefs)) {
      _error = r.error();
      return false;
    }
  }
  // Emptied on success, so calling ResolveReferences again does nothing.
  _deferred.clear();
  return true;
}

// Roots destroyed in the meantime are skipped. A root authored as inactive is simply set to false
// again.
void SceneLoader::ActivateRoots() {
  for (const auto& [id, active] : _roots)
    if (auto* go = Live<GameObject>(id)) go->SetActive(active);
}

void SceneLoader::AddCreatedToBatch() {
  // A std::function, because the lambda has to call itself. It walks the live hierarchy and not
  // _entries, so the objects cloned from inside a prefab are included too.
  std::function<void(GameObject*)> add = [&](GameObject* go) {
    _world.AddToBatch(go);
    for (Transform* child : go->transform()->children())
      if (!child->gameObject()->IsDestroyed()) add(child->gameObject());
  };
  for (GameObject* root : Roots()) add(root);
}

// Roots() returns its own vector, so destroying objects does not disturb the loop. Clearing _roots
// makes a second call do nothing; the error text stays readable.
void SceneLoader::DestroyCreated() {
  for (GameObject* root : Roots()) _world.Destroy(root);
  _roots.clear();
}

// Gives the roots that are still alive, in file order; the list is empty after DestroyCreated().
std::vector<GameObject*> SceneLoader::Roots() const {
  std::vector<GameObject*> out;
  for (const auto& [id, active] : _roots)
    if (auto* go = Live<GameObject>(id)) out.push_back(go);
  return out;
}

}  // namespace engine
