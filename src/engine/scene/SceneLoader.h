#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/data/JsonReader.h"

namespace engine {

class World;
class GameObject;
class Component;
class Prefab;
class TypeInfo;

// Builds the objects of one scene file ({"objects": [...]}) or prefab file (one object entry)
// into a world, in steps so that a load can spread over frames:
//
//   Prepare()            checks the whole layout, the component types and field names, collects
//                        the ids and loads the prefabs it uses. Creates nothing.
//   Build(n)             creates the next n object entries (a prefab instance is one entry) and
//                        reads their fields, except those holding references. Call it inside a
//                        batch of the world. Roots are held inactive meanwhile.
//   ResolveReferences()  reads the fields that hold {"ref": id}, once every object exists.
//   ActivateRoots()      gives the roots their authored active flags (inside the final batch,
//                        so Awake/OnEnable run at its end).
//
// Any failure stops the load with error() set; DestroyCreated() then removes what was made (none
// of it has woken, so no callbacks run).
class SceneLoader final : public RefResolver {
 public:
  enum class FileKind { Scene, Prefab };

  SceneLoader(World& world, std::string file, nlohmann::json document, FileKind kind);
  ~SceneLoader() override;
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  // Roots go into this scene (0: wherever the world puts new objects, its active scene).
  void SetTargetScene(int handle) { _targetScene = handle; }

  bool Prepare();
  // Object entries in the file and how many are built.
  size_t entryCount() const { return _entries.size(); }
  size_t builtCount() const { return _next; }
  bool built() const { return _next >= _entries.size(); }
  bool Build(size_t maxEntries);
  bool ResolveReferences();
  void ActivateRoots();
  // Hands every object made so far to the world's open batch (for loads built over frames).
  void AddCreatedToBatch();
  void DestroyCreated();
  std::vector<GameObject*> Roots() const;

  const std::string& error() const { return _error; }

  Object* ResolveRef(const nlohmann::json& id, JsonReader& reader) override;

 private:
  struct ComponentEntry {
    const TypeInfo* type = nullptr;
    const nlohmann::json* fields = nullptr;
    std::string pointer;
    std::optional<std::string> id;
    std::optional<bool> enabled;
    // Overrides of a prefab instance: which component of the instance.
    std::string path;
    int index = 0;
  };
  struct Entry {
    std::string pointer;
    int parent = -1;
    std::shared_ptr<const Prefab> prefab;
    std::optional<std::string> name;
    std::optional<std::string> id;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<glm::vec3> position;
    std::optional<glm::quat> rotation;
    std::optional<glm::vec3> scale;
    std::vector<ComponentEntry> components;
    ObjectId created;
  };
  struct IdSlot {
    std::string declaredAt;
    ObjectId object;
  };
  struct Deferred {
    ObjectId component;
    const TypeInfo* type;
    const nlohmann::json* fields;
    std::string pointer;
  };

  template <class F>
  bool Guarded(F&& step);
  bool PrepareFile();
  bool ResolveDeferred();
  bool PrepareEntry(JsonReader& r, const nlohmann::json& entry, int parent, int depth);
  bool PrepareTransform(JsonReader& r, const nlohmann::json& value, Entry& entry);
  bool PrepareComponent(JsonReader& r, const nlohmann::json& value, Entry& entry);
  bool DeclareId(JsonReader& r, const nlohmann::json& value, std::optional<std::string>& out);
  bool BuildEntry(Entry& entry);
  bool Fail(const std::string& pointer, const std::string& what);

  World& _world;
  std::string _file;
  nlohmann::json _doc;
  FileKind _kind;
  int _targetScene = 0;
  bool _prepared = false;

  std::vector<Entry> _entries;
  size_t _next = 0;
  std::unordered_map<std::string, IdSlot> _ids;
  std::vector<Deferred> _deferred;
  std::vector<std::pair<ObjectId, bool>> _roots;  // and their authored active flags
  std::string _where;  // the entry being built, for errors without a place of their own
  std::string _error;
};

}  // namespace engine
