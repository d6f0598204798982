#pragma once

#include <vector>

namespace game {

class ProfileSetup;
class RegionData;

// What loading the profile needs from the game's authored tables. The root object builds it from
// its data container: the region tables in region order (entry i describes region index i) and the
// skin item ids in table order (every hat, then every weapon), and the profile setup (starter
// items, play-time buckets, upgrade steps). The tables must outlive the load only; nothing keeps
// pointers to them.
struct ProfileTables {
  std::vector<const RegionData*> allRegion;
  std::vector<int> skinItemIds;
  const ProfileSetup* setup = nullptr;
};

}  // namespace game
