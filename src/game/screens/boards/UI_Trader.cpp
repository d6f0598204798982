/*
 * Swaps the whole held amount of one currency for another, once or doubled after a rewarded ad.
 * SetCurrencyType fixes the pair and its pictures, and LoadExchange shows what the wallet would
 * give now. Both buttons end in Exchange, which works the amounts out again from the wallet
 * instead of trusting the labels. A doubled exchange is signalled by setting multiple to 2 just
 * before that call.
 */
#include "game/screens/boards/UI_Trader.h"

#include <algorithm>
#include <limits>
#include <string>

#include "game/foundation/DataManager.h"
#include "game/foundation/StringFormat.h"
#include "game/foundation/UserProfileController.h"
#include "game/screens/boards/BoardCommon.h"
#include "game/screens/boards/BoardTexts.h"
#include "game/services/AdShelterManager.h"
#include "game/services/AttributionEventNames.h"
#include "game/services/RewardedAdRequest.h"
#include "game/ui/text/Localization.h"

namespace game {
namespace {

int Held(CURRENCY_TYPE type) {
  const UserProfileController* profile = boards::Profile();
  return profile ? profile->GetCurrency(type) : 0;
}

// The second attribution service's event for spending `type` at the trader; none for COIN.
const char* SpentEventOf(CURRENCY_TYPE type) {
  switch (type) {
    case CURRENCY_TYPE::BRICK: return AttributionEventNames::kBrickSpent;
    case CURRENCY_TYPE::SILVER: return AttributionEventNames::kSilverSpent;
    case CURRENCY_TYPE::GOLD: return AttributionEventNames::kGoldSpent;
    case CURRENCY_TYPE::COIN: break;
  }
  return nullptr;
}

}  // namespace

void UI_Trader::StartLayer(UI_InGame* manager) {
  BaseInGameBoard::StartLayer(manager);
  if (engine::Button* b = btnTrade.Get()) _trade = b->onClick.Subscribe([this] { OnClickTrader(); });
  if (engine::Button* b = btnWatchVideo.Get()) _watch = b->onClick.Subscribe([this] { OnClickWatchVideo(); });
  if (engine::Button* b = btnClose.Get()) _close = b->onClick.Subscribe([this] { Close(); });
}

void UI_Trader::ShowLayer() {
  BaseInGameBoard::ShowLayer();
  // OnDisable drops this subscription, so it is taken at each show and not once in StartLayer;
  // otherwise the amounts would stop following the wallet after the first disable.
  _currencyChange =
      DataManager::RegisterDataCurrencyUpdate([this](CURRENCY_TYPE type) { OnValueChange(type); });
}

void UI_Trader::OnDisable() { _currencyChange = {}; }

void UI_Trader::OnOpenedByBuilding(const BuildingBoardRequest& request) {
  SetCurrencyType(request.from, request.to);
}

float UI_Trader::Rate(CURRENCY_TYPE from, CURRENCY_TYPE to) const {
  const TraderExchangeRate* table = _exchangeRate.Get();
  return table ? table->GetExchangeRate(from, to) : 1.0f;
}

void UI_Trader::SetCurrencyType(CURRENCY_TYPE from, CURRENCY_TYPE to) {
  typeFrom = from;
  typeTo = to;
  const CurrencyAvatarData* avatars = _currencyAvatarData.Get();
  if (engine::Image* unit = imgUnit.Get())
    unit->sprite = avatars ? avatars->GetAvatarById(static_cast<int>(from)) : "";
  for (const auto& ref : imgsTo)
    if (engine::Image* image = ref.Get())
      image->sprite = avatars ? avatars->GetAvatarById(static_cast<int>(to)) : "";
  boards::SetText(txtTitle.Get(),
                  Localization::TextOr("board.traderTitle", BoardTexts::kTraderTitle, ToString(from)));
  LoadExchange();
}

void UI_Trader::LoadExchange() {
  const int held = Held(typeFrom);
  const int get = TraderExchangeRate::ExchangedAmount(held, Rate(typeFrom, typeTo));
  boards::SetText(txtHeld.Get(), std::to_string(held));
  boards::SetText(txtGet.Get(), std::to_string(get));
  // The 2LL widens the product first: ExchangedAmount can return the int maximum, and doubling
  // that as an int would overflow.
  boards::SetText(txtGetDouble.Get(), std::to_string(2LL * get));
  if (engine::Button* b = btnTrade.Get()) b->interactable = get > 0;
  if (engine::Button* b = btnWatchVideo.Get()) b->interactable = get > 0;
}

void UI_Trader::OnValueChange(CURRENCY_TYPE type) {
  // Both amounts derive from the currency given away, so a change in another one needs no redraw.
  if (type == typeFrom) LoadExchange();
}

void UI_Trader::OnClickTrader() { Exchange(typeFrom, typeTo); }

void UI_Trader::Exchange(CURRENCY_TYPE from, CURRENCY_TYPE to) {
  UserProfileController* profile = boards::Profile();
  const int held = Held(from);
  const int get = TraderExchangeRate::ExchangedAmount(held, Rate(from, to));
  // The multiplier is used up before the early return below, so a refused doubled exchange cannot
  // leave a 2 behind for the next plain one.
  const int times = multiple;
  multiple = 1;
  // What is held now decides: an exchange that would get nothing takes nothing.
  if (!profile || get <= 0) {
    LoadExchange();
    return;
  }
  // Everything held is taken, including what truncation gives nothing for. Doubling comes after
  // truncation: 5 held at a rate of 0.5 takes 5 and gives 2, or 4 when doubled.
  profile->AddCurrency(from, -held);
  const long long given = static_cast<long long>(times) * get;
  // The product is formed as a long long and capped, since twice a large amount may not fit the
  // int that AddCurrency is given here.
  profile->AddCurrency(to, static_cast<int>(std::min<long long>(given, std::numeric_limits<int>::max())));
  // A multiplier of 2 follows a rewarded ad, so the interstitial is left to plain exchanges.
  if (times == 1) AdShelterManager::TryShowInterstitial(BoardPlacements::kExchangeInter);
  if (const char* event = SpentEventOf(from))
    SendAttributionEvent(event, {{"value", std::to_string(held)}, {"position", "Trader"}});
  LoadExchange();
}

void UI_Trader::OnClickWatchVideo() {
  // The pair is copied at the press but the amount is not: Exchange reads the wallet when the
  // result arrives, so anything gained or spent during the ad counts.
  RewardedAdRequest::Request(this, BoardPlacements::kExchangeVideo, RewardPlacement::Trader2x,
                             [this, from = typeFrom, to = typeTo](bool isDone) {
                               if (!isDone) return;
                               multiple = 2;
                               Exchange(from, to);
                             });
}

// This entry uses the pair shown when it is called, unlike the callback above, which keeps the
// pair from the press.
void UI_Trader::OnWatchVideoDone(bool isDone) {
  if (!isDone) return;
  multiple = 2;
  OnClickTrader();
}

}  // namespace game
