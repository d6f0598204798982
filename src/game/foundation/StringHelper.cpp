/*
 * Picks divisor and pattern by the amount's size; amounts below 10,000, negatives included, are
 * written in full.
 */
#include "game/foundation/StringHelper.h"

#include "game/foundation/StringFormat.h"

namespace game {

std::string StringHelper::FormatNumber(std::int64_t num) {
  const double value = static_cast<double>(num);
  if (num >= 100'000'000) return StringFormat::FormatNumber(value / 1'000'000.0, "0.#M");
  if (num >= 1'000'000) return StringFormat::FormatNumber(value / 1'000'000.0, "0.##M");
  if (num >= 100'000) return StringFormat::FormatNumber(value / 1'000.0, "0.#k");
  // 99,999 becomes 99.999, which two decimals round up to "100k".
  if (num >= 10'000) return StringFormat::FormatNumber(value / 1'000.0, "0.##k");
  return StringFormat::FormatNumber(num, "#,0");
}

}  // namespace game
