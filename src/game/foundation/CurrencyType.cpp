/*
 * Gives currencies a text form and a range check.
 */
#include "game/foundation/CurrencyType.h"

namespace game {

std::string ToString(CURRENCY_TYPE type) {
  switch (type) {
    case CURRENCY_TYPE::COIN: return "COIN";
    case CURRENCY_TYPE::BRICK: return "BRICK";
    case CURRENCY_TYPE::SILVER: return "SILVER";
    case CURRENCY_TYPE::GOLD: return "GOLD";
  }
  // Reached when the value matches no case, so 7 becomes "7".
  return std::to_string(static_cast<std::int32_t>(type));
}

bool IsValidCurrency(CURRENCY_TYPE type) {
  const auto value = static_cast<std::int32_t>(type);
  // The array has four entries, so 0 to 3 pass.
  return value >= 0 && value < static_cast<std::int32_t>(kAllCurrencyTypes.size());
}

}  // namespace game
