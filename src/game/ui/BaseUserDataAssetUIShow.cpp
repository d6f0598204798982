/*
 * Keeps a label subscribed to profile-value changes while it is enabled, and draws through
 * ShowData, which subclasses override.
 */
#include "game/ui/BaseUserDataAssetUIShow.h"

#include "game/foundation/DataManager.h"

namespace game {

void BaseUserDataAssetUIShow::Init() {}

void BaseUserDataAssetUIShow::OnShowData() {
  // The old subscription goes first, so calling this twice does not leave two listeners.
  _subscription.Reset();
  _subscription = DataManager::RegisterDataAssetUpdate([this](USER_DATA_BASIC type) { ShowData(type); });
  ShowData(userDataType);
}

void BaseUserDataAssetUIShow::OnHideData() { DataManager::RemoveDataAssetUpdate(_subscription); }

void BaseUserDataAssetUIShow::ShowData(USER_DATA_BASIC type) { (void)type; }

void BaseUserDataAssetUIShow::OnEnable() {
  if (!isInited) {
    // Set before Init, so enabling again from inside Init cannot run it twice.
    isInited = true;
    Init();
  }
  OnShowData();
}

void BaseUserDataAssetUIShow::OnDisable() { OnHideData(); }

void BaseUserDataAssetUIShow::OnDestroy() { _subscription.Reset(); }

}  // namespace game
