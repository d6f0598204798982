#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/DataAsset.h"
#include "engine/data/Reflection.h"
#include "game/boosters/BoosterTalent.h"

namespace game {

// Where a booster is offered.
enum class BoosterPositionType : std::int32_t {
  UI_BUTTON = 0,  // the fixed booster button of the HUD
  ON_MAP = 1,     // dropped on an island as a pick-up
};

// One row of the booster table.
struct BoosterData {
  ENGINE_STRUCT(BoosterData)
  int id = 0;                            // unique in the table; on-map boosters use 2..5
  std::string nameBooster;               // title on the watch-an-ad board
  int activeAfterLevelMainBuilding = 1;  // an on-map booster drops from this main-building level
  BoosterPositionType boosterPositionType = BoosterPositionType::UI_BUTTON;
  std::vector<BoosterTalent> allTalent;  // granted while it runs
  int activeLivingTimeBySecond = 120;    // length of one activation

  static void Reflect(engine::TypeBuilder<BoosterData>& t) {
    t.Field("id", &BoosterData::id)
        .Field("nameBooster", &BoosterData::nameBooster)
        .Field("activeAfterLevelMainBuilding", &BoosterData::activeAfterLevelMainBuilding)
        .Field("boosterPositionType", &BoosterData::boosterPositionType)
        .Field("allTalent", &BoosterData::allTalent)
        .Field("activeLivingTimeBySecond", &BoosterData::activeLivingTimeBySecond);
  }
};

// The booster table (data/tables/AllBoosterData.json).
class AllBoosterData : public engine::DataAsset {
 public:
  ENGINE_ASSET(AllBoosterData, engine::DataAsset)
  std::vector<BoosterData> allBooster;
  static void Reflect(engine::TypeBuilder<AllBoosterData>& t) {
    t.Field("allBooster", &AllBoosterData::allBooster);
  }

  // The lowest and highest id an on-map booster may have (the pick-up icons are mapped for these).
  static constexpr int kFirstOnMapId = 2;
  static constexpr int kLastOnMapId = 5;

  // The first row with that id, or nullptr.
  const BoosterData* GetById(int id) const;

  // Refuses a table with a repeated id, a duration below one second, or an on-map row outside
  // the on-map ids.
  bool OnLoaded(std::string& error) override;
};

// Registers the booster types (enums, assets, components).
void RegisterBoosterTypes();

}  // namespace game
