#pragma once

#include <functional>

#include "engine/core/MulticastDelegate.h"
#include "engine/core/WeakHandle.h"
#include "game/foundation/CurrencyType.h"
#include "game/foundation/UserDataBasic.h"

namespace game {

// The event hub through which the profile service announces its changes. Events carry only the
// kind of change: listeners read the new value from the profile service, which has already changed
// it when the event runs. One hub lives as long as the application (the root object owns it).
//
// Listeners subscribe when their component starts and unsubscribe when it is destroyed: keep the
// engine::EventSubscription from Subscribe (or the id from Add and call Remove).
class EventManager {
 public:
  // Listener types.
  using OnUserAssetDataChange = std::function<void(USER_DATA_BASIC rewardType)>;
  using OnUserCurrencyDataChange = std::function<void(CURRENCY_TYPE currencyType)>;
  // Building id, new level.
  using OnOTwoIntDelegate = std::function<void(int input1, int input2)>;
  // For the gameplay scene driver's reload-region and input on/off events.
  using OnVoidDelegate = std::function<void()>;
  using OnBoolDelegate = std::function<void(bool isTrue)>;

  // A simple profile field changed (raised by UserProfileController::UpdateBaseItem).
  engine::MulticastDelegate<USER_DATA_BASIC> OnUserDataAssetChange;
  // A currency of the wallet changed (UserProfileController::AddCurrency).
  engine::MulticastDelegate<CURRENCY_TYPE> OnUserCurrencyChange;
  // A building of the current region reached a level above 1 (building id, new level).
  engine::MulticastDelegate<int, int> OnBuildingLevelUp;

  void UpdateData(USER_DATA_BASIC type) { OnUserDataAssetChange.Invoke(type); }
  void UpdateCurrency(CURRENCY_TYPE type) { OnUserCurrencyChange.Invoke(type); }
  void UpdateBuildingLevel(int id, int level) { OnBuildingLevelUp.Invoke(id, level); }

  // What the profile service keeps: null once this hub is gone.
  engine::WeakHandle<EventManager> handle() const { return _anchor.handle(); }

 private:
  engine::HandleAnchor<EventManager> _anchor{this};
};

}  // namespace game
