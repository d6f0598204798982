#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {
class Image;
}

namespace game {

class CurrencyAvatarData;
class UserProfileController;
class RegionManager;
struct UpgradeCostData;

// What the building boards share: the profile and region lookups, the pay-at-press check and the
// small widget chores.
namespace boards {

UserProfileController* Profile();
RegionManager* Region();

// Pays `cost` when the wallet holds all of it now; otherwise opens the not-enough-currency popup
// (the shortfall of the first missing entry, the coins and gems held) and pays nothing. A missing
// cost or profile pays nothing and answers false.
bool PayNow(const UpgradeCostData* cost);
// The popup a refused payment opens.
void ShowNotEnough(const UpgradeCostData& cost);
// Whether the profile can pay the whole cost now (false without a cost or profile).
bool CanPay(const UpgradeCostData* cost);
// The quantity of the cost's first entry as a plain integer ("0" for an empty cost).
std::string FirstQuantityText(const UpgradeCostData& cost);

// The icon of the cost's first currency; the icon's object hides when there is none.
void SetCostIcon(engine::Image* icon, const CurrencyAvatarData* avatars, const UpgradeCostData& cost);

void SetText(engine::Text* label, const std::string& text);
void SetActive(engine::GameObject* go, bool on);
// The button's interactable flag and its faded cover (shown exactly when not interactable).
void SetButton(engine::Button* button, engine::GameObject* cover, bool interactable);

}  // namespace boards
}  // namespace game
