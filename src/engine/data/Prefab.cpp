#include "engine/data/Prefab.h"

#include <algorithm>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

namespace {

// Never destroyed: cached prefabs may go during static destruction, after a static list would.
std::vector<const World*>& TemplateWorlds() {
  static auto* worlds = new std::vector<const World*>();
  return *worlds;
}

}  // namespace

Prefab::Prefab() = default;

Prefab::~Prefab() {
  auto& worlds = TemplateWorlds();
  worlds.erase(std::remove(worlds.begin(), worlds.end(), _world.get()), worlds.end());
  _world.reset();
}

bool Prefab::IsTemplateWorld(const World* world) {
  if (!world) return false;
  const auto& worlds = TemplateWorlds();
  return std::find(worlds.begin(), worlds.end(), world) != worlds.end();
}

std::shared_ptr<Prefab> Prefab::Build(nlohmann::json document, const std::string& file, std::string& error) {
  auto prefab = std::make_shared<Prefab>();
  World* previous = World::Current();
  prefab->_world = std::make_unique<World>();
  TemplateWorlds().push_back(prefab->_world.get());
  // Constructors that look at the current world while the template is built see the template's.
  World::SetCurrent(prefab->_world.get());
  // The batch is never ended: template objects never wake.
  prefab->_world->BeginBatch();
  SceneLoader loader(*prefab->_world, file, std::move(document), SceneLoader::FileKind::Prefab);
  bool ok = loader.Prepare() && loader.Build(loader.entryCount()) && loader.ResolveReferences();
  if (ok) {
    loader.ActivateRoots();
    std::vector<GameObject*> roots = loader.Roots();
    prefab->_root = roots.empty() ? nullptr : roots.front();
  }
  World::SetCurrent(previous);
  if (!ok || !prefab->_root) {
    error = loader.error().empty() ? "Bad data file " + file + ": the prefab has no object" : loader.error();
    return nullptr;
  }
  return prefab;
}

}  // namespace engine
