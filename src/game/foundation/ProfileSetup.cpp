/*
 * Checks the profile setup table when it is loaded and turns a play time into its reported
 * minutes. OnLoaded stops at the first broken rule and names the entry in the error, and
 * PlayTimeMinutes relies on the rising bucket order enforced there.
 */
#include "game/foundation/ProfileSetup.h"

#include <algorithm>
#include <set>

namespace game {

// The first bucket whose limit lies above the time wins, and the limit itself belongs to the next
// one. With limits 60 and 300 for 1 and 5 minutes and a last value of 10, 59 seconds gives 1, 60
// gives 5 and 300 gives 10.
int ProfileSetup::PlayTimeMinutes(const std::vector<PlayTimeBucket>& buckets, int lastMinutes, int seconds) {
  for (const PlayTimeBucket& bucket : buckets)
    if (seconds < bucket.belowSeconds) return bucket.minutes;
  return lastMinutes;
}

bool ProfileSetup::OnLoaded(std::string& error) {
  for (size_t i = 0; i < playTimeBuckets.size(); ++i) {
    const PlayTimeBucket& bucket = playTimeBuckets[i];
    const std::string where = "playTimeBuckets/" + std::to_string(i);
    if (bucket.minutes < 1) {
      error = where + ": minutes must be 1 or more";
      return false;
    }
    // With 300 followed by 60 the second bucket could never be chosen, as a time below 60 already
    // matches the first.
    if (i > 0 && bucket.belowSeconds <= playTimeBuckets[i - 1].belowSeconds) {
      error = where + ": belowSeconds " + std::to_string(bucket.belowSeconds) +
              " must be above the previous bucket's " + std::to_string(playTimeBuckets[i - 1].belowSeconds);
      return false;
    }
  }
  if (playTimeLastMinutes < 1) {
    error = "playTimeLastMinutes must be 1 or more";
    return false;
  }
  for (const auto& [name, id] : {std::pair<const char*, int>{"starterHatId", starterHatId},
                                 std::pair<const char*, int>{"starterWeaponId", starterWeaponId}}) {
    // First-run setup grants starterItems and wears these two ids, so an id outside the list would
    // be worn without being owned.
    if (std::find(starterItems.begin(), starterItems.end(), id) == starterItems.end()) {
      error = std::string(name) + " " + std::to_string(id) + " is not one of starterItems";
      return false;
    }
  }
  std::set<std::string> versions;
  for (size_t i = 0; i < upgradeSteps.size(); ++i) {
    const ProfileUpgradeStep& step = upgradeSteps[i];
    const std::string where = "upgradeSteps/" + std::to_string(i);
    if (step.version.empty()) {
      error = where + ": the version is empty";
      return false;
    }
    // The version forms the key that marks a step as done, so a second step with the same version
    // would be skipped once the first had run.
    if (!versions.insert(step.version).second) {
      error = where + ": version \"" + step.version + "\" is used by another step";
      return false;
    }
    for (size_t k = 0; k < step.setFields.size(); ++k) {
      const USER_DATA_BASIC field = step.setFields[k].field;
      // Looked up in the member list, not by range, because 4 and 7 are unassigned inside 1..12.
      if (std::find(kAllUserDataBasic.begin(), kAllUserDataBasic.end(), field) == kAllUserDataBasic.end()) {
        error = where + "/setFields/" + std::to_string(k) + ": unknown field " +
                std::to_string(static_cast<int>(field));
        return false;
      }
    }
  }
  return true;
}

}  // namespace game
