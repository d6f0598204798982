/*
 * Shows the wallet amount of one currency and follows its changes while enabled. OnEnable leads
 * through OnShowData to a subscription and a first draw; each currency event then lands in
 * ShowData, which filters by type, and OnDisable ends the subscription.
 */
#include "game/ui/widgets/CurrencyShowElement.h"

#include "engine/core/GameObject.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/StringHelper.h"

namespace game {

void CurrencyShowElement::Init() {
  if (!_txtQuantity) _txtQuantity = gameObject()->GetComponentInChildren<engine::Text>(true);
}

void CurrencyShowElement::OnEnable() {
  if (!_isInited) {
    Init();
    _isInited = true;
  }
  OnShowData();
}

void CurrencyShowElement::OnDisable() { OnHideData(); }

void CurrencyShowElement::OnShowData() {
  engine::Ref<CurrencyShowElement> self = this;
  _subscription = DataManager::RegisterDataCurrencyUpdate([self](CURRENCY_TYPE type) {
    if (CurrencyShowElement* counter = self.Get()) counter->ShowData(type);
  });
  // Changes made while the counter was disabled did not reach it, so the amount is read afresh
  // here.
  ShowData(_type);
}

void CurrencyShowElement::OnHideData() { DataManager::RemoveDataCurrencyUpdate(_subscription); }

void CurrencyShowElement::ShowData(CURRENCY_TYPE type) {
  if (type != _type) return;
  const DataManager* root = DataManager::Instance();
  const UserProfileController* profile = root ? root->userProfile.Get() : nullptr;
  // Without a hub or a profile the amount counts as zero.
  const int amount = profile ? profile->GetCurrency(_type) : 0;
  if (engine::Text* label = _txtQuantity.Get()) label->text = StringHelper::FormatNumber(amount);
}

void CurrencyShowElement::SetData(const std::string& icon, CURRENCY_TYPE type) {
  if (engine::Image* image = imgAvatar.Get()) {
    image->sprite = icon;
    image->SetNativeSize();
  }
  // Set before the redraw, because ShowData returns early for a type other than _type.
  _type = type;
  ShowData(type);
}

void CurrencyShowElement::SetActive(bool value) { gameObject()->SetActive(value); }

}  // namespace game
