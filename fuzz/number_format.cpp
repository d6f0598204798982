// The game's number and text formats: format strings with placeholders (display texts and store
// keys are written in them), custom numeric patterns, the currency counters' short form and the
// shortest text of a real number. Every output is checked against what plain C++ gives where the
// two must agree.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzTarget.h"
#include "game/foundation/StringFormat.h"
#include "game/foundation/StringHelper.h"

namespace {

using game::StringFormat;

std::string WithoutCommas(std::string text) {
  std::string out;
  for (char c : text)
    if (c != ',') out += c;
  return out;
}

double RealFromBits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

FUZZ_TARGET(number_format) {
  fuzz::QuietLog();
  fuzz::Input input(data, size);
  const std::uint64_t bits = input.Bits64();
  const auto integer = static_cast<std::int64_t>(bits);
  const double real = RealFromBits(bits);

  // Fixed patterns against the standard library.
  FUZZ_CHECK(StringFormat::FormatNumber(integer, "0") == std::to_string(integer), "\"0\" is not the decimal");
  FUZZ_CHECK(WithoutCommas(StringFormat::FormatNumber(integer, "#,0")) == std::to_string(integer),
             "\"#,0\" is not the grouped decimal");
  const std::string counter = game::StringHelper::FormatNumber(integer);
  if (integer < 10'000) FUZZ_CHECK(WithoutCommas(counter) == std::to_string(integer), "counter below 10000");
  FUZZ_CHECK(!counter.empty(), "an empty counter");

  const std::string text = StringFormat::RealToText(real);
  if (std::isnan(real)) {
    FUZZ_CHECK(text == "NaN", "NaN");
  } else {
    // "Infinity", "1E+15" and plain decimals all read back with strtod.
    FUZZ_CHECK(std::strtod(text.c_str(), nullptr) == real &&
                   std::signbit(std::strtod(text.c_str(), nullptr)) == std::signbit(real),
               "the shortest text does not read back: " + text);
  }

  // Any pattern and any format string, with the three kinds of argument.
  const std::string_view pattern = input.Piece();
  const std::string_view format = input.Rest();
  (void)StringFormat::FormatNumber(integer, pattern);
  (void)StringFormat::FormatNumber(real, pattern);
  const game::FormatArg args[] = {game::FormatArg(integer), game::FormatArg(real), game::FormatArg(pattern)};
  const std::string formatted = StringFormat::FormatArgs(format, args, 3);
  // Only placeholders, which are bounded, make the text longer; nothing vanishes without one.
  if (format.find('{') == std::string_view::npos && format.find('}') == std::string_view::npos)
    FUZZ_CHECK(formatted == format, "a text without braces changed");
}
