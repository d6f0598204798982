#pragma once

#include <string>
#include <vector>

#include "engine/data/DataAsset.h"
#include "engine/data/Reflection.h"
#include "game/foundation/UserDataBasic.h"

namespace game {

// One bucket of the play-time report: a play time below belowSeconds is reported as minutes.
struct PlayTimeBucket {
  ENGINE_STRUCT(PlayTimeBucket)
  int belowSeconds = 0;
  int minutes = 0;

  static void Reflect(engine::TypeBuilder<PlayTimeBucket>& t) {
    t.Field("belowSeconds", &PlayTimeBucket::belowSeconds).Field("minutes", &PlayTimeBucket::minutes);
  }
};

// A profile field and the value an upgrade step stores in it.
struct ProfileFieldValue {
  ENGINE_STRUCT(ProfileFieldValue)
  USER_DATA_BASIC field = USER_DATA_BASIC::DIAMOND;
  int value = 0;

  static void Reflect(engine::TypeBuilder<ProfileFieldValue>& t) {
    t.Field("field", &ProfileFieldValue::field).Field("value", &ProfileFieldValue::value);
  }
};

// A profile upgrade step: run once for a profile made before the version that introduced it.
struct ProfileUpgradeStep {
  ENGINE_STRUCT(ProfileUpgradeStep)
  std::string version;
  // Stored in this order when the step runs; a step may change nothing.
  std::vector<ProfileFieldValue> setFields;

  static void Reflect(engine::TypeBuilder<ProfileUpgradeStep>& t) {
    t.Field("version", &ProfileUpgradeStep::version).Field("setFields", &ProfileUpgradeStep::setFields);
  }
};

// What a new profile starts with and how an older one is brought up to date
// (data/tables/ProfileSetup.json, held by the root data container): the items every new player
// owns and wears, the play-time buckets of the analytics report, and the upgrade steps in the
// order they are applied. Whether the starter items are in the skin table is checked by the root
// data container, which holds both tables.
class ProfileSetup : public engine::DataAsset {
 public:
  ENGINE_ASSET(ProfileSetup, engine::DataAsset)
  static void Reflect(engine::TypeBuilder<ProfileSetup>& t) {
    t.Field("starterItems", &ProfileSetup::starterItems)
        .Field("starterHatId", &ProfileSetup::starterHatId)
        .Field("starterWeaponId", &ProfileSetup::starterWeaponId)
        .Field("playTimeBuckets", &ProfileSetup::playTimeBuckets)
        .Field("playTimeLastMinutes", &ProfileSetup::playTimeLastMinutes)
        .Field("upgradeSteps", &ProfileSetup::upgradeSteps);
  }

  // Owned by every new player, in this order.
  std::vector<int> starterItems;
  // Worn by every new player; both are starter items.
  int starterHatId = 0;
  int starterWeaponId = 0;
  // By rising belowSeconds; a play time past the last bucket is playTimeLastMinutes.
  std::vector<PlayTimeBucket> playTimeBuckets;
  int playTimeLastMinutes = 0;
  std::vector<ProfileUpgradeStep> upgradeSteps;

  // The bucket (in minutes) of a play time in seconds.
  static int PlayTimeMinutes(const std::vector<PlayTimeBucket>& buckets, int lastMinutes, int seconds);

  // Refuses buckets that do not rise or have no minutes, worn items that are not starter items, and
  // upgrade steps without a version, with a version used twice or with an unknown field.
  bool OnLoaded(std::string& error) override;
};

}  // namespace game
