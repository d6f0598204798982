/*
 * Helpers that pay an upgrade cost from the player's profile and show that cost on labels, icons
 * and buttons. PayNow tests the cost first, then either spends it or hands over to ShowNotEnough
 * for the popup. Helpers that take pointers accept null, and without a profile nothing can be
 * paid.
 */
#include "game/screens/boards/BoardCommon.h"

#include <string>

#include "engine/ui/Image.h"
#include "game/foundation/CurrencyAvatarData.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/UserDataBasic.h"
#include "game/foundation/UserProfileController.h"
#include "game/ui/UI_NotEnoughCurrencyPopUp.h"
#include "game/world/RegionManager.h"
#include "game/world/UpgradeCostData.h"

namespace game::boards {

UserProfileController* Profile() {
  DataManager* data = DataManager::Instance();
  return data ? data->userProfile.Get() : nullptr;
}

RegionManager* Region() { return RegionManager::Instance(); }

bool CanPay(const UpgradeCostData* cost) {
  const UserProfileController* profile = Profile();
  // A null cost counts as not payable, rather than as free.
  return cost && profile && profile->IsEnoughForCost(*cost);
}

void ShowNotEnough(const UpgradeCostData& cost) {
  const UserProfileController* profile = Profile();
  if (!profile) return;
  int missing = 0;
  // Reports only the first currency that falls short: a cost of 50 and 20 against 30 and 5 held
  // gives 20, not 35. If none is short, the amount stays 0.
  for (const CurrencyQuantityData& entry : cost.allCostToUpgrade) {
    const int held = profile->GetCurrency(entry.type);
    if (held < entry.quantity) {
      missing = entry.quantity - held;
      break;
    }
  }
  UI_NotEnoughCurrencyPopUp::OpenNotEnoughCurrencyPopUp(missing, profile->GetCurrency(CURRENCY_TYPE::COIN),
                                                        profile->GetBaseItem(USER_DATA_BASIC::DIAMOND),
                                                        nullptr);
}

bool PayNow(const UpgradeCostData* cost) {
  UserProfileController* profile = Profile();
  if (!cost || !profile) return false;
  // Testing before UseForCost means that a false result has spent nothing.
  if (!profile->IsEnoughForCost(*cost)) {
    ShowNotEnough(*cost);
    return false;
  }
  profile->UseForCost(*cost);
  return true;
}

std::string FirstQuantityText(const UpgradeCostData& cost) {
  // An empty cost reads as "0"; entries after the first are left out of the text.
  return std::to_string(cost.allCostToUpgrade.empty() ? 0 : cost.allCostToUpgrade.front().quantity);
}

void SetCostIcon(engine::Image* icon, const CurrencyAvatarData* avatars, const UpgradeCostData& cost) {
  if (!icon) return;
  // The first entry's currency type, as a number, is the avatar id. Without avatars or entries the
  // sprite is emptied, which also hides the icon below.
  icon->sprite = avatars && !cost.allCostToUpgrade.empty()
                     ? avatars->GetAvatarById(static_cast<int>(cost.allCostToUpgrade.front().type))
                     : std::string();
  icon->gameObject()->SetActive(!icon->sprite.empty());  // no sprite would draw a plain box
}

void SetText(engine::Text* label, const std::string& text) {
  if (label) label->text = text;
}

void SetActive(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

void SetButton(engine::Button* button, engine::GameObject* cover, bool interactable) {
  if (button) button->interactable = interactable;
  // The cover is shown exactly when the button is not interactable, and it is updated even if the
  // button is null.
  SetActive(cover, !interactable);
}

}  // namespace game::boards
