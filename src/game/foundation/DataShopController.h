#pragma once

#include <string>
#include <vector>

#include "engine/data/AssetRef.h"
#include "engine/data/DataAsset.h"
#include "engine/data/Reflection.h"
#include "game/features/challenges/ChallengeData.h"
#include "game/features/skinshop/SkinShopData.h"
#include "game/foundation/ProfileSetup.h"
#include "game/foundation/ProfileTables.h"
#include "game/world/RegionData.h"

namespace game {

// The root data container of the game's authored tables (data/tables/DataShopController.json),
// reached as DataManager::Instance()->dataShop. Entry i of allRegion describes region index i;
// skinShopData is the skin-shop item table, challengeData the challenge chain and profileSetup what a
// new profile starts with.
class DataShopController : public engine::DataAsset {
 public:
  ENGINE_ASSET(DataShopController, engine::DataAsset)
  static void Reflect(engine::TypeBuilder<DataShopController>& t) {
    t.Field("allRegion", &DataShopController::allRegion)
        .Field("skinShopData", &DataShopController::skinShopData)
        .Field("challengeData", &DataShopController::challengeData)
        .Field("profileSetup", &DataShopController::profileSetup);
  }

  std::vector<engine::AssetRef<RegionData>> allRegion;
  engine::AssetRef<SkinShopData> skinShopData;
  engine::AssetRef<ChallengeData> challengeData;
  engine::AssetRef<ProfileSetup> profileSetup;

  // The region table of a region index, or nullptr outside the table.
  const RegionData* GetRegion(int index) const;
  // What the profile load needs from these tables: the regions in order, the skin item ids in
  // table order (all hats, then all weapons; none without a skin table) and the profile setup.
  ProfileTables MakeProfileTables() const;

  // Refuses a container with no region or with an empty entry (the profile needs region 0),
  // without the skin table, the challenge chain or the profile setup, with a challenge reward that
  // is no item of the skin table, or with a starter item that is not in it (the worn hat and weapon
  // must be a hat and a weapon).
  bool OnLoaded(std::string& error) override;
};

}  // namespace game
