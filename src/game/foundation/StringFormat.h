#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

// One argument of StringFormat::Format: a whole number, a real number or a text. Enumerations of
// the game are inserted as their member name (CURRENCY_TYPE::BRICK gives "BRICK"): the enum needs a
// ToString(E) found next to it. To insert an enum's number, pass static_cast<int>(value).
class FormatArg {
 public:
  enum class Kind { Integer, Real, Text };

  template <class I>
  requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>)
      FormatArg(I value)  // NOLINT(google-explicit-constructor)
      : kind(Kind::Integer), integer(static_cast<std::int64_t>(value)) {}
  FormatArg(double value) : kind(Kind::Real), real(value) {}  // NOLINT(google-explicit-constructor)
  FormatArg(float value)                                      // NOLINT(google-explicit-constructor)
      : kind(Kind::Real), real(static_cast<double>(value)) {}
  FormatArg(bool value)
      : kind(Kind::Text), text(value ? "True" : "False") {}    // NOLINT(google-explicit-constructor)
  FormatArg(char value) : kind(Kind::Text), text(1, value) {}  // NOLINT(google-explicit-constructor)
  FormatArg(const char* value)
      : kind(Kind::Text), text(value ? value : "") {}  // NOLINT(google-explicit-constructor)
  FormatArg(std::string value)
      : kind(Kind::Text), text(std::move(value)) {}                     // NOLINT(google-explicit-constructor)
  FormatArg(std::string_view value) : kind(Kind::Text), text(value) {}  // NOLINT(google-explicit-constructor)
  template <class E>
  requires std::is_enum_v<E> FormatArg(E value)
      : kind(Kind::Text), text(ToString(value)) {}  // NOLINT(google-explicit-constructor)

  Kind kind;
  std::int64_t integer = 0;
  double real = 0.0;
  std::string text;
};

// The game's text formatting, in the notation its keys and display strings are written in:
//
//   Format("keyLevelBuilding_R{0}_B{1}", 1, 13)            -> "keyLevelBuilding_R1_B13"
//   Format("keyDataUser{0}", USER_DATA_BASIC::DAY_PLAY)      -> "keyDataUserDAY_PLAY"
//   Format("New challenges in : {0:00}h{1:00}m", 2, 5)       -> "New challenges in : 02h05m"
//   FormatNumber(12345, "#,0")                               -> "12,345"
//   FormatNumber(12.345, "0.##k")                            -> "12.35k"
//
// Placeholders: {index}, {index:pattern}, {index,width} and {index,width:pattern} (a negative width
// pads on the right); "{{" and "}}" stand for single braces. Integers are written in decimal without
// grouping, reals in their shortest exact form, texts unchanged. A placeholder that is malformed or
// names a missing argument is copied as it stands and logged.
//
// Number patterns are the usual custom numeric ones, whatever the device language (the point is a
// full stop, the group separator a comma): '0' a digit always shown, '#' a digit shown when
// significant, '.' the decimal point, ',' between integer digits turns grouping by three on; other
// characters before or after the digits are copied ("0.##k"). Values are rounded half away from zero
// on their decimal form, so 12.345 with two decimals is 12.35. Not supported: sections (';'),
// percent and scaling commas; quoted literals are copied without their quotes.
class StringFormat {
 public:
  template <class... Args>
  static std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
      return FormatArgs(format, nullptr, 0);
    } else {
      const FormatArg list[] = {FormatArg(args)...};
      return FormatArgs(format, list, sizeof...(Args));
    }
  }
  static std::string FormatArgs(std::string_view format, const FormatArg* args, std::size_t count);

  static std::string FormatNumber(std::int64_t value, std::string_view pattern);
  static std::string FormatNumber(double value, std::string_view pattern);

  // The shortest text that reads back as the same double ("0.1", "1E+15", "NaN", "Infinity").
  static std::string RealToText(double value);
};

}  // namespace game
