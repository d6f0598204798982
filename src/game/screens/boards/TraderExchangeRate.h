#pragma once

#include <string>
#include <vector>

#include "engine/data/DataAsset.h"
#include "engine/data/Reflection.h"
#include "game/foundation/CurrencyType.h"

namespace game {

// One authored exchange: `rate` units of toCu for each unit of fromCu.
struct CurrencyExchangeRate {
  ENGINE_STRUCT(CurrencyExchangeRate)
  CURRENCY_TYPE fromCu = CURRENCY_TYPE::COIN;
  CURRENCY_TYPE toCu = CURRENCY_TYPE::COIN;
  float rate = 1.0f;
  static void Reflect(engine::TypeBuilder<CurrencyExchangeRate>& t) {
    t.Field("fromCu", &CurrencyExchangeRate::fromCu)
        .Field("toCu", &CurrencyExchangeRate::toCu)
        .Field("rate", &CurrencyExchangeRate::rate);
  }
};

// The traders' exchange rates (data/tables/TraderExchangeRate.json). A table with a negative or
// non-finite rate is refused at load, naming the row.
class TraderExchangeRate : public engine::DataAsset {
 public:
  ENGINE_ASSET(TraderExchangeRate, engine::DataAsset)
  std::vector<CurrencyExchangeRate> listAllRateExchange;
  static void Reflect(engine::TypeBuilder<TraderExchangeRate>& t) {
    t.Field("listAllRateExchange", &TraderExchangeRate::listAllRateExchange);
  }

  // The rate of the first row with that pair; 1 when no row matches.
  float GetExchangeRate(CURRENCY_TYPE from, CURRENCY_TYPE to) const;
  // held x rate, truncated toward zero (0 for a product outside the int range's positive side).
  static int ExchangedAmount(int held, float rate);

  bool OnLoaded(std::string& error) override;
};

}  // namespace game
