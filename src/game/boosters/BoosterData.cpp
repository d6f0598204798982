/*
 * Holds the lookups and load checks for the booster table and its on-map looks, and registers the
 * booster types. OnLoaded guards the rules the other booster code relies on: ids are unique, so an
 * id is enough to name a running booster, and on-map ids stay within the range that has icons and
 * effects. The lookups answer an unknown id with an empty result instead of an error.
 */
#include "game/boosters/BoosterData.h"

#include <set>

#include "engine/data/TypeRegistry.h"
#include "game/boosters/BoosterButton.h"
#include "game/boosters/BoosterItem.h"
#include "game/boosters/BoosterManager.h"
#include "game/boosters/BoosterOnMapImageData.h"
#include "game/boosters/UIBoosterItem.h"
#include "game/boosters/UIBoosterRunning.h"
#include "game/boosters/UI_WatchAdsForBooster.h"

namespace game {

const BoosterData* AllBoosterData::GetById(int id) const {
  for (const BoosterData& row : allBooster)
    if (row.id == id) return &row;
  return nullptr;
}

bool AllBoosterData::OnLoaded(std::string& error) {
  std::set<int> seen;
  // Stops at the first bad row and names it by zero-based index, so a fault in the third row reads
  // "/allBooster/2: ...". An empty table passes.
  for (size_t i = 0; i < allBooster.size(); ++i) {
    const BoosterData& row = allBooster[i];
    const std::string at = "/allBooster/" + std::to_string(i) + ": ";
    if (!seen.insert(row.id).second) {
      error = at + "booster id " + std::to_string(row.id) + " is used by an earlier row";
      return false;
    }
    // With 0 seconds the end time would equal the start time, and the next heartbeat would end the
    // booster at once.
    if (row.activeLivingTimeBySecond < 1) {
      error = at + "activeLivingTimeBySecond must be at least 1 second";
      return false;
    }
    // Ids 2 to 5 are the keys of mappingIdtoIndex, so an on-map booster with id 6 would have
    // neither icon nor effect. UI_BUTTON rows are not held to this range.
    if (row.boosterPositionType == BoosterPositionType::ON_MAP &&
        (row.id < kFirstOnMapId || row.id > kLastOnMapId)) {
      error = at + "an ON_MAP booster needs an id from 2 to 5, not " + std::to_string(row.id);
      return false;
    }
  }
  return true;
}

std::string BoosterOnMapImageData::GetSpriteById(int id) const {
  const auto found = mappingIdtoIndex.find(id);
  // The list is authored and may be shorter than the fixed mapping: id 4 maps to index 2, so a
  // list of two icons gives an empty name.
  if (found == mappingIdtoIndex.end() || found->second >= static_cast<int>(listAllIcon.size())) return {};
  return listAllIcon[static_cast<size_t>(found->second)];
}

engine::AssetRef<engine::Prefab> BoosterOnMapImageData::GetFxById(int id) const {
  const auto found = mappingIdtoIndex.find(id);
  if (found == mappingIdtoIndex.end() || found->second >= static_cast<int>(listFx.size())) return {};
  return listFx[static_cast<size_t>(found->second)];
}

void RegisterBoosterTypes() {
  using engine::TypeRegistry;
  // Both enums are registered ahead of AllBoosterData, whose rows have fields of these types.
  TypeRegistry::RegisterEnum<BoosterTalent>({{"X2_RESOURCE", BoosterTalent::X2_RESOURCE},
                                             {"SPEED_UP", BoosterTalent::SPEED_UP},
                                             {"X2_ATK_SPEED", BoosterTalent::X2_ATK_SPEED},
                                             {"SUPER_WEAPON", BoosterTalent::SUPER_WEAPON}});
  TypeRegistry::RegisterEnum<BoosterPositionType>(
      {{"UI_BUTTON", BoosterPositionType::UI_BUTTON}, {"ON_MAP", BoosterPositionType::ON_MAP}});
  TypeRegistry::Register<AllBoosterData>();
  TypeRegistry::Register<BoosterOnMapImageData>();
  TypeRegistry::Register<BoosterItem>();
  TypeRegistry::Register<BoosterManager>();
  TypeRegistry::Register<UIBoosterItem>();
  TypeRegistry::Register<UIBoosterRunning>();
  TypeRegistry::Register<BoosterButton>();
  TypeRegistry::Register<UI_WatchAdsForBooster>();
}

}  // namespace game
