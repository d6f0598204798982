#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/DataAsset.h"

namespace engine {

class World;
class GameObject;

// A prefab file (data/prefabs/<Name>.json) built once into a template object tree. The template
// lives in a world of its own that never runs, so its objects never wake and are never found by
// scene queries; Instantiate copies it into the current world. Load prefabs through
// engine::Assets (Assets::Load<Prefab>("prefabs/Zombie.json"), or an AssetRef<Prefab> field).
class Prefab final : public DataAsset {
 public:
  Prefab();
  ~Prefab() override;

  const char* TypeName() const override { return "Prefab"; }

  // The template's root. Read it (DumpObject, GetComponent); do not change it.
  const GameObject* root() const { return _root; }

  // True for the private worlds that hold prefab templates.
  static bool IsTemplateWorld(const World* world);

  // Builds a prefab from a parsed prefab file; `file` names it in messages. Null with `error`
  // set when the file is bad.
  static std::shared_ptr<Prefab> Build(nlohmann::json document, const std::string& file, std::string& error);

 private:
  std::unique_ptr<World> _world;
  GameObject* _root = nullptr;
};

}  // namespace engine
