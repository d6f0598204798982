/*
 * Takes a rewarded-ad request from readiness check to log entry, then to either a popup or the ad,
 * and wraps the caller's callback so that it depends on the owner's lifetime.
 */
#include "game/services/RewardedAdRequest.h"

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticHelper.h"
#include "game/ui/UICanvasPopup.h"
#include "game/ui/text/Localization.h"

namespace game {

bool RewardedAdRequest::Request(const engine::Component* owner, const std::string& placementText,
                                RewardPlacement placement, Callback callback) {
  AdManager* ads = AdManager::Instance();
  const bool has = ads && ads->IsRewardVideoLoaded();
  // Logged before the branch, so requests that found no ad are counted too.
  AnalyticHelper::LogEventShowReward(true, has, placementText);
  if (!has) {
    UICanvasPopup::OpenPopup(Localization::TextOr("popup.adFailed.title", "Oops!"),
                             Localization::TextOr("popup.adFailed.info", "Can't load video"), true);
    return false;
  }
  engine::Ref<engine::Component> guard(const_cast<engine::Component*>(owner));
  // An empty guard alone could not tell a destroyed owner from a request made without one; only
  // the former drops the callback.
  const bool guarded = owner != nullptr;
  ads->ShowRewardVideo(
      [guard, guarded, callback = std::move(callback)](bool rewarded) {
        if (guarded && !guard.Get()) return;
        if (callback) callback(rewarded);
      },
      placement);
  return true;
}

}  // namespace game
