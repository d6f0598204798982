#pragma once

#include <string>
#include <vector>

#include "engine/data/AssetRef.h"
#include "engine/data/DataAsset.h"
#include "engine/data/Reflection.h"
#include "game/features/challenges/ChallengeData.h"
#include "game/features/skinshop/SkinShopData.h"
#include "game/foundation/ProfileTables.h"
#include "game/world/RegionData.h"

namespace game {

// The root data container of the game's authored tables (data/tables/DataShopController.json),
// reached as DataManager::instance->dataShop. Entry i of allRegion describes region index i;
// skinShopData is the skin-shop item table and challengeData the challenge chain.
class DataShopController : public engine::DataAsset {
 public:
  ENGINE_ASSET(DataShopController, engine::DataAsset)
  static void Reflect(engine::TypeBuilder<DataShopController>& t) {
    t.Field("allRegion", &DataShopController::allRegion)
        .Field("skinShopData", &DataShopController::skinShopData)
        .Field("challengeData", &DataShopController::challengeData);
  }

  std::vector<engine::AssetRef<RegionData>> allRegion;
  engine::AssetRef<SkinShopData> skinShopData;
  engine::AssetRef<ChallengeData> challengeData;

  // The region table of a region index, or nullptr outside the table.
  const RegionData* GetRegion(int index) const;
  // What the profile load needs from these tables: the regions in order and the skin item ids
  // in table order (all hats, then all weapons; none without a skin table).
  ProfileTables MakeProfileTables() const;

  // Refuses a container with no region or with an empty entry (the profile needs region 0),
  // without the skin table or the challenge chain, or with a challenge reward that is no item of
  // the skin table.
  bool OnLoaded(std::string& error) override;
};

}  // namespace game
