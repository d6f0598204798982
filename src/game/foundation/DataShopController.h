#pragma once

#include <string>
#include <vector>

#include "engine/data/AssetRef.h"
#include "engine/data/DataAsset.h"
#include "engine/data/Reflection.h"
#include "game/foundation/ProfileTables.h"
#include "game/world/RegionData.h"

namespace game {

// The root data container of the game's authored tables (data/tables/DataShopController.json),
// reached as DataManager::instance->dataShop. Entry i of allRegion describes region index i.
// The skin table and the challenge chain join this container when those features land.
class DataShopController : public engine::DataAsset {
 public:
  ENGINE_ASSET(DataShopController, engine::DataAsset)
  static void Reflect(engine::TypeBuilder<DataShopController>& t) {
    t.Field("allRegion", &DataShopController::allRegion);
  }

  std::vector<engine::AssetRef<RegionData>> allRegion;

  // The region table of a region index, or nullptr outside the table.
  const RegionData* GetRegion(int index) const;
  // What the profile load needs from these tables: the regions in order (and, once the skin
  // table is here, its item ids).
  ProfileTables MakeProfileTables() const;

  // Refuses a container with no region or with an empty entry (the profile needs region 0).
  bool OnLoaded(std::string& error) override;
};

}  // namespace game
