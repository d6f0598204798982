/*
 * Finds the authored rate for a currency pair and turns a held amount into the amount received.
 * OnLoaded vets the rows at load, so the lookup returns a rate as it stands, while ExchangedAmount
 * guards its own product because it accepts any float.
 */
#include "game/screens/boards/TraderExchangeRate.h"

#include <cmath>
#include <limits>

namespace game {

float TraderExchangeRate::GetExchangeRate(CURRENCY_TYPE from, CURRENCY_TYPE to) const {
  for (const CurrencyExchangeRate& row : listAllRateExchange)
    if (row.fromCu == from && row.toCu == to) return row.rate;
  return 1.0f;
}

int TraderExchangeRate::ExchangedAmount(int held, float rate) {
  // In single precision, as the rates are authored: 10 at 0.7 gives 7, not 6.
  const float product = static_cast<float>(held) * rate;
  if (!std::isfinite(product) || product <= 0.0f) return 0;
  // As a float the int maximum rounds up to 2147483648, so this comparison stops each product too
  // large for the cast below, where overflow would be undefined behaviour.
  if (product >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(product);  // toward zero
}

bool TraderExchangeRate::OnLoaded(std::string& error) {
  for (size_t i = 0; i < listAllRateExchange.size(); ++i) {
    const CurrencyExchangeRate& row = listAllRateExchange[i];
    if (!IsValidCurrency(row.fromCu) || !IsValidCurrency(row.toCu)) {
      error = "exchange row " + std::to_string(i) + " names a currency that does not exist";
      return false;
    }
    if (!std::isfinite(row.rate) || row.rate < 0.0f) {
      error = "exchange row " + std::to_string(i) + " (" + ToString(row.fromCu) + " to " +
              ToString(row.toCu) + ") has rate " + std::to_string(row.rate) +
              "; a rate must be a number of at least 0";
      return false;
    }
  }
  return true;
}

}  // namespace game
