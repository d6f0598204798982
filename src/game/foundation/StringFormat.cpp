/*
 * Fills placeholders of the form {index,width:pattern} in a text and formats numbers by patterns
 * of 0, #, comma and point. FormatArgs walks the text, ParsePlaceholder splits each placeholder,
 * ArgToText converts the argument and Pad widens the result. A number with a pattern becomes a
 * Decimal, which Render rounds and lays out as the Pattern from ParsePattern asks. Rounding and
 * layout work on decimal digits, not on doubles. A malformed placeholder is logged and copied
 * through, so formatting carries on.
 */
#include "game/foundation/StringFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace game {

namespace {

// A finite number as decimal digits: value = 0.d1 d2 d3 ... x 10^pointPos, so pointPos is the
// number of digits before the decimal point (it may be negative or exceed the digit count).
// No leading zeros; zero has no digits.
struct Decimal {
  bool negative = false;
  std::string digits;
  // 12.5 is digits "125" with pointPos 2; 0.05 is digits "5" with pointPos -1.
  int pointPos = 0;
};

Decimal FromInteger(std::int64_t value) {
  Decimal d;
  d.negative = value < 0;
  // Magnitude through unsigned arithmetic, so the most negative value has one too.
  std::uint64_t magnitude =
      d.negative ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  if (magnitude != 0) d.digits = std::to_string(magnitude);
  d.pointPos = static_cast<int>(d.digits.size());
  return d;
}

// Shortest digits that read back as the same double. snprintf/strtod follow the C locale the same
// way, and only the digits and the exponent are taken from the text, so the device language plays
// no part.
Decimal FromReal(double value) {
  Decimal d;
  d.negative = std::signbit(value);
  double magnitude = std::fabs(value);
  // Zero returns without digits but keeps its sign, which RealToText prints as "-0".
  if (magnitude == 0.0) return d;
  char text[64];
  // Tries ever more significant digits until the text reads back as the same value: 0.1 stops at
  // the first. 17 digits are enough for any double, so the last pass always leaves a usable text.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*e", precision - 1, magnitude);
    if (std::strtod(text, nullptr) == magnitude) break;
  }
  std::string digits;
  const char* p = text;
  // Taking digits only also skips the decimal separator, whichever character the locale uses.
  for (; *p && *p != 'e' && *p != 'E'; ++p)
    if (*p >= '0' && *p <= '9') digits.push_back(*p);
  int exponent = (*p == 'e' || *p == 'E') ? std::atoi(p + 1) : 0;
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  std::size_t lead = 0;
  while (lead < digits.size() && digits[lead] == '0') ++lead;
  d.digits = digits.substr(lead);
  // 12.5 prints as 1.25e+01, so exponent 1 gives pointPos 2.
  d.pointPos = exponent + 1 - static_cast<int>(lead);
  return d;
}

// Rounds half away from zero so that at most `decimals` digits follow the point.
void RoundTo(Decimal& d, int decimals) {
  // The number of leading digits that survive. 12.345 to 2 decimals keeps 2 + 2 = 4 digits; the
  // dropped 5 rounds "1234" up to "1235", which is 12.35.
  const long keep = static_cast<long>(d.pointPos) + decimals;
  if (keep >= static_cast<long>(d.digits.size())) return;
  // The value lies wholly below the first dropped place, so it becomes zero: 0.004 to 1 decimal
  // has keep -1.
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    std::size_t i = d.digits.size();
    // Carries through trailing nines. 9.99 to 1 decimal keeps "99", which turns into "00"; the new
    // leading 1 then moves the point, giving 10.
    while (i > 0 && d.digits[i - 1] == '9') {
      d.digits[i - 1] = '0';
      --i;
    }
    if (i == 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.pointPos;
    } else {
      ++d.digits[i - 1];
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.pointPos = 0;
}

// What a custom numeric pattern asks for.
struct Pattern {
  std::string prefix;
  std::string suffix;
  int minIntegerDigits = 0;
  int minDecimals = 0;
  int maxDecimals = 0;
  bool grouping = false;
};

// "#,##0.00" yields grouping, one minimum integer digit, and 2 as both minimum and maximum
// decimals.
Pattern ParsePattern(std::string_view text) {
  Pattern p;
  bool seenPlaceholder = false;
  bool afterPoint = false;
  bool seenZero = false;
  bool pendingComma = false;
  int decimalsSeen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '0' || c == '#') {
      if (afterPoint) {
        ++decimalsSeen;
        p.maxDecimals = decimalsSeen;
        // The position of the last 0 sets the minimum, so "0.0#" asks for one to two decimals.
        if (c == '0') p.minDecimals = decimalsSeen;
      } else {
        // A comma only counts once another integer placeholder follows it.
        if (pendingComma) p.grouping = true;
        if (c == '0') seenZero = true;
        // From the first 0 on, a # counts as well: "0##" asks for three digits.
        if (seenZero) ++p.minIntegerDigits;
      }
      pendingComma = false;
      seenPlaceholder = true;
      continue;
    }
    if (c == '.' && !afterPoint) {
      afterPoint = true;
      seenPlaceholder = true;
      pendingComma = false;
      continue;
    }
    if (c == ',' && seenPlaceholder && !afterPoint) {
      pendingComma = true;
      continue;
    }
    std::string literal;
    if ((c == '\'' || c == '"')) {
      const std::size_t end = text.find(c, i + 1);
      // An unclosed quote takes the rest of the pattern as literal text.
      const std::size_t stop = end == std::string_view::npos ? text.size() : end;
      literal = std::string(text.substr(i + 1, stop - i - 1));
      i = stop;
    } else if (c == '\\' && i + 1 < text.size()) {
      literal = std::string(1, text[++i]);
    } else {
      literal = std::string(1, c);
    }
    (seenPlaceholder ? p.suffix : p.prefix) += literal;
  }
  return p;
}

std::string Render(Decimal d, const Pattern& p) {
  // Rounding comes first because a carry can add an integer digit.
  RoundTo(d, p.maxDecimals);
  std::string integer;
  // Places beyond the stored digits are filled with zeros: "5" with pointPos 3 gives 500. A value
  // below 1 leaves this empty, so "#.0" shows 0.5 as ".5".
  for (int i = 0; i < d.pointPos; ++i)
    integer.push_back(static_cast<std::size_t>(i) < d.digits.size() ? d.digits[static_cast<std::size_t>(i)]
                                                                    : '0');
  // Padding precedes grouping, so "0,000" shows 5 as "0,005".
  if (static_cast<int>(integer.size()) < p.minIntegerDigits)
    integer.insert(0, static_cast<std::size_t>(p.minIntegerDigits) - integer.size(), '0');
  if (p.grouping && integer.size() > 3) {
    std::string grouped;
    // The first group takes what is left over from threes: 1234567 has 7 digits, so it starts with
    // one and gives "1,234,567".
    const std::size_t first = integer.size() % 3 == 0 ? 3 : integer.size() % 3;
    grouped = integer.substr(0, first);
    for (std::size_t i = first; i < integer.size(); i += 3) grouped += "," + integer.substr(i, 3);
    integer = grouped;
  }
  std::string fraction;
  for (int i = 0; i < p.maxDecimals; ++i) {
    // Negative for the zeros between the point and the first digit: 0.05 gives -1, then 0.
    const int index = d.pointPos + i;
    fraction.push_back(index >= 0 && static_cast<std::size_t>(index) < d.digits.size()
                           ? d.digits[static_cast<std::size_t>(index)]
                           : '0');
  }
  while (static_cast<int>(fraction.size()) > p.minDecimals && fraction.back() == '0') fraction.pop_back();

  std::string out = p.prefix;
  // Tested after rounding, so -0.001 under "0.00" prints "0.00" without a sign.
  if (d.negative && !d.digits.empty()) out += '-';
  out += integer;
  if (!fraction.empty()) out += "." + fraction;
  out += p.suffix;
  return out;
}

// A positive width aligns right, a negative one left; longer text is not cut.
void Pad(std::string& text, int width) {
  const std::size_t size = static_cast<std::size_t>(width < 0 ? -width : width);
  if (text.size() >= size) return;
  if (width > 0)
    text.insert(0, size - text.size(), ' ');
  else
    text.append(size - text.size(), ' ');
}

std::string ArgToText(const FormatArg& arg, std::string_view pattern) {
  switch (arg.kind) {
    case FormatArg::Kind::Integer:
      return pattern.empty() ? std::to_string(arg.integer) : StringFormat::FormatNumber(arg.integer, pattern);
    case FormatArg::Kind::Real:
      return pattern.empty() ? StringFormat::RealToText(arg.real)
                             : StringFormat::FormatNumber(arg.real, pattern);
    // A pattern has no effect on a text argument.
    case FormatArg::Kind::Text: return arg.text;
  }
  return {};
}

// Parses one placeholder starting at format[open] == '{'. On success sets `end` past the closing
// brace and fills index, width and pattern.
bool ParsePlaceholder(std::string_view format, std::size_t open, std::size_t& end, std::size_t& index,
                      int& width, std::string& pattern) {
  std::size_t i = open + 1;
  if (i >= format.size() || format[i] < '0' || format[i] > '9') return false;
  index = 0;
  for (; i < format.size() && format[i] >= '0' && format[i] <= '9'; ++i) {
    index = index * 10 + static_cast<std::size_t>(format[i] - '0');
    // The cap stops the index from overflowing on a long run of digits; the width has its own cap
    // below.
    if (index > 1000000) return false;
  }
  width = 0;
  if (i < format.size() && format[i] == ',') {
    ++i;
    bool negative = false;
    if (i < format.size() && format[i] == '-') {
      negative = true;
      ++i;
    }
    if (i >= format.size() || format[i] < '0' || format[i] > '9') return false;
    for (; i < format.size() && format[i] >= '0' && format[i] <= '9'; ++i) {
      width = width * 10 + (format[i] - '0');
      if (width > 10000) return false;
    }
    if (negative) width = -width;
  }
  pattern.clear();
  if (i < format.size() && format[i] == ':') {
    for (++i; i < format.size(); ++i) {
      if (format[i] == '}') {
        // A doubled brace inside a pattern stands for one literal brace, so "{0:0}}}" has the
        // pattern "0}".
        if (i + 1 < format.size() && format[i + 1] == '}') {
          pattern.push_back('}');
          ++i;
          continue;
        }
        break;
      }
      if (format[i] == '{') return false;
      pattern.push_back(format[i]);
    }
  }
  if (i >= format.size() || format[i] != '}') return false;
  end = i + 1;
  return true;
}

}  // namespace

std::string StringFormat::FormatArgs(std::string_view format, const FormatArg* args, std::size_t count) {
  std::string out;
  out.reserve(format.size() + 16);
  for (std::size_t i = 0; i < format.size();) {
    const char c = format[i];
    // Tested before placeholders, so "{{0}}" comes out as "{0}".
    if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
      out.push_back('}');
      i += 2;
      continue;
    }
    if (c == '{') {
      std::size_t end = 0;
      std::size_t index = 0;
      int width = 0;
      std::string pattern;
      if (ParsePlaceholder(format, i, end, index, width, pattern) && index < count) {
        std::string text = ArgToText(args[index], pattern);
        Pad(text, width);
        out += text;
        i = end;
        continue;
      }
      engine::Log::Warning("Format placeholder is malformed or has no argument, copied as it stands: " +
                           std::string(format));
      // The whole placeholder goes through as text, up to its closing brace.
      const std::size_t close = format.find('}', i + 1);
      const std::size_t reopen = format.find('{', i + 1);
      // Without a later opening brace, reopen is npos, the largest value, so the test holds. If
      // another one comes first, only this brace is copied and scanning goes on: "{x {0}" still
      // fills {0}.
      if (close != std::string_view::npos && close < reopen) {
        out.append(format.substr(i, close + 1 - i));
        i = close + 1;
        continue;
      }
    } else if (c == '}') {
      engine::Log::Warning("Format text has a lone closing brace, copied as it stands: " +
                           std::string(format));
    }
    out.push_back(c);
    ++i;
  }
  return out;
}

std::string StringFormat::FormatNumber(std::int64_t value, std::string_view pattern) {
  return Render(FromInteger(value), ParsePattern(pattern));
}

std::string StringFormat::FormatNumber(double value, std::string_view pattern) {
  // NaN and the infinities have no decimal digits, so they are answered here and the pattern is
  // ignored.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return Render(FromReal(value), ParsePattern(pattern));
}

std::string StringFormat::RealToText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  Decimal d = FromReal(value);
  if (d.digits.empty()) return d.negative ? "-0" : "0";
  std::string out = d.negative ? "-" : "";
  const int exponent = d.pointPos - 1;
  // Exponent form starts at 1E+15 on the large side and below 0.00001 on the small side.
  if (exponent >= 15 || exponent < -5) {
    out += d.digits.substr(0, 1);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    char text[16];
    std::snprintf(text, sizeof text, "E%c%02d", exponent < 0 ? '-' : '+',
                  exponent < 0 ? -exponent : exponent);
    return out + text;
  }
  Pattern plain;
  plain.minIntegerDigits = 1;
  // Exponent -5 puts four zeros before up to 17 digits, 21 decimals in all, so nothing is rounded
  // away here.
  plain.maxDecimals = 17 + 5;
  // The sign is already in out; Render would write it a second time.
  d.negative = false;
  return out + Render(d, plain);
}

}  // namespace game
