/*
 * Answers four types straight from the player record and hands the others to the profile's
 * GetBaseItem. A missing profile reads as 0, just like a missing DataManager, so a label can ask
 * before either exists.
 */
#include "game/ui/widgets/ProfileValue.h"

#include "game/foundation/DataManager.h"

namespace game {

int GetProfileValue(USER_DATA_BASIC type) {
  const DataManager* root = DataManager::Instance();
  const UserProfileController* profile = root ? root->userProfile.Get() : nullptr;
  if (!profile) return 0;
  const DataPlayer& record = profile->dataPlayer;
  switch (type) {
    case USER_DATA_BASIC::TIME_PLAY_SAVED: return record.counterTimePlay;
    case USER_DATA_BASIC::INDEX_DAILY_GIFT: return record.indexDayDailyGift;
    case USER_DATA_BASIC::CURRENT_REGION: return record.currentRegion;
    case USER_DATA_BASIC::LAST_REGION_REACHED: return record.lastRegionReached;
    default: return profile->GetBaseItem(type);
  }
}

}  // namespace game
