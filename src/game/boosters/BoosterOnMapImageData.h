#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/data/AssetRef.h"
#include "engine/data/DataAsset.h"
#include "engine/data/Prefab.h"
#include "engine/data/Reflection.h"

namespace game {

// The look of each on-map booster: one icon (a sprite name in the game's atlas) and one effect
// template per on-map id, in id order (data/tables/BoosterOnMapImageData.json).
class BoosterOnMapImageData : public engine::DataAsset {
 public:
  ENGINE_ASSET(BoosterOnMapImageData, engine::DataAsset)
  std::vector<std::string> listAllIcon;
  std::vector<engine::AssetRef<engine::Prefab>> listFx;
  // Booster id -> list index; fixed, not authored.
  std::map<int, int> mappingIdtoIndex{{2, 0}, {3, 1}, {4, 2}, {5, 3}};

  static void Reflect(engine::TypeBuilder<BoosterOnMapImageData>& t) {
    t.Field("listAllIcon", &BoosterOnMapImageData::listAllIcon)
        .Field("listFx", &BoosterOnMapImageData::listFx);
  }

  // The icon for `id`; empty (no sprite) for an id that is not mapped or has no entry.
  std::string GetSpriteById(int id) const;
  // The effect template for `id`; none for an id that is not mapped or has no entry.
  engine::AssetRef<engine::Prefab> GetFxById(int id) const;
};

}  // namespace game
