/*
 * Pairs a currency with a count, as the entry type of both cost lists and pouring lists, and
 * registers both fields for reflection.
 */
#pragma once

#include "engine/data/Reflection.h"
#include "game/foundation/CurrencyType.h"

namespace game {

// An amount of one currency.
struct CurrencyQuantityData {
  ENGINE_STRUCT(CurrencyQuantityData)
  CURRENCY_TYPE type = CURRENCY_TYPE::COIN;
  // Must stay declared after type, since AddCurrencyCost fills the struct by position.
  int quantity = 0;
  static void Reflect(engine::TypeBuilder<CurrencyQuantityData>& t) {
    t.Field("type", &CurrencyQuantityData::type).Field("quantity", &CurrencyQuantityData::quantity);
  }
};

}  // namespace game
