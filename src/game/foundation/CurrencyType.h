#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace game {

// The currencies. The value is also the index into the wallet.
enum class CURRENCY_TYPE : std::int32_t { COIN = 0, BRICK = 1, SILVER = 2, GOLD = 3 };

// Every currency in value order (wallet order).
inline constexpr std::array<CURRENCY_TYPE, 4> kAllCurrencyTypes = {
    CURRENCY_TYPE::COIN, CURRENCY_TYPE::BRICK, CURRENCY_TYPE::SILVER, CURRENCY_TYPE::GOLD};

// The member name ("BRICK"); the number as text for a value without a name.
std::string ToString(CURRENCY_TYPE type);
// Whether the value is one of the four currencies (a wallet index).
bool IsValidCurrency(CURRENCY_TYPE type);

}  // namespace game
