#pragma once

#include <functional>
#include <string>

#include "game/services/RewardPlacement.h"

namespace engine {
class Component;
}

namespace game {

// The rewarded-ad call contract. A feature that offers a reward for watching an ad calls
//
//   RewardedAdRequest::Request(this, "UpgradeLoot", RewardPlacement::UpgradePlayerLoot,
//                              [this](bool rewarded) { if (rewarded) GrantLoot(); });
//
// which, in this order: asks AdManager whether a rewarded ad is ready (a load is asked for when
// not); logs "show_rewarded_ads" with that answer and the placement text; when none is ready opens
// the "Oops!" / "Can't load video" popup and stops (the callback is never called); otherwise shows
// the ad. The callback later gets true when the ad played to its end, false when it failed. It is
// dropped without a call when `owner` has been destroyed by then, when another rewarded ad was
// asked for meanwhile, or when the gameplay scene (and with it the AdManager) went away.
// Returns whether the ad is being shown.
class RewardedAdRequest {
 public:
  using Callback = std::function<void(bool rewarded)>;
  static bool Request(const engine::Component* owner, const std::string& placementText,
                      RewardPlacement placement, Callback callback);
};

}  // namespace game
