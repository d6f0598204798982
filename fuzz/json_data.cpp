// The data-file loader: any bytes as a scene, a prefab or a data asset (the first byte chooses),
// with every engine and game type registered and the game's data folder behind asset and prefab
// paths. A bad file must give one located error and leave nothing behind; nothing may crash.
// Scene objects are built, resolved and destroyed without waking, as a failed load leaves them.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzTarget.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/JsonError.h"
#include "engine/data/Prefab.h"
#include "engine/scene/SceneLoader.h"
#include "game/GameTypes.h"

namespace {

void Setup() {
  static const bool done = [] {
    fuzz::QuietLog();
    game::RegisterGameTypes();
    engine::Assets::SetDataRoot(SALVAGE_DATA_DIR);
    return true;
  }();
  (void)done;
}

void CheckError(bool ok, const std::string& error, const char* what) {
  if (ok) return;
  FUZZ_CHECK(error.rfind("Bad data file ", 0) == 0 || error.rfind("Data ", 0) == 0,
             std::string(what) + " failed without a located message: " + error);
}

void LoadScene(nlohmann::json document) {
  engine::World* previous = engine::World::Current();
  auto world = std::make_unique<engine::World>();
  engine::World::SetCurrent(world.get());
  world->BeginBatch();
  {
    engine::SceneLoader loader(*world, "scenes/Fuzz.json", std::move(document),
                               engine::SceneLoader::FileKind::Scene);
    const bool ok = loader.Prepare() && loader.Build(loader.entryCount()) && loader.ResolveReferences();
    CheckError(ok, loader.error(), "a scene");
    loader.DestroyCreated();
  }
  engine::World::SetCurrent(previous);
  world.reset();
}

}  // namespace

FUZZ_TARGET(json_data) {
  Setup();
  fuzz::Input input(data, size);
  const int kind = input.Byte() % 3;
  const std::string_view text = input.Rest();
  nlohmann::json document;
  std::string error;
  if (!engine::JsonError::Parse(text, "Fuzz.json", document, error)) {
    CheckError(false, error, "parsing");
    return;
  }
  switch (kind) {
    case 0: LoadScene(std::move(document)); break;
    case 1: {
      const std::shared_ptr<engine::Prefab> prefab =
          engine::Prefab::Build(std::move(document), "prefabs/Fuzz.json", error);
      CheckError(prefab != nullptr, error, "a prefab");
      break;
    }
    default: {
      const auto asset = engine::Assets::ReadAsset(document, "tables/Fuzz.json", nullptr, error);
      CheckError(asset != nullptr, error, "a data asset");
      break;
    }
  }
}
