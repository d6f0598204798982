/*
 * Converts floating-point values to and from the form they take in JSON, so that floats stay short
 * and non-finite values survive a round trip.
 */
#include "engine/data/FieldTraits.h"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

// Tries 6 to 9 significant digits and returns the first parse that casts back to the same float;
// 0.1f already matches at 6, as "0.1". Nine digits are enough for an IEEE single.
double ShortestFloat(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  char buf[32];
  for (int precision = 6; precision <= 9; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
    double d = std::strtod(buf, nullptr);
    if (static_cast<float>(d) == value) return d;
  }
  return static_cast<double>(value);
}

nlohmann::json WriteNumber(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return value;
}

// Matching is exact and case-sensitive; on false `out` is untouched.
bool ReadNonFinite(const nlohmann::json& in, double& out) {
  if (!in.is_string()) return false;
  const std::string& s = in.get_ref<const std::string&>();
  if (s == "NaN") {
    out = std::numeric_limits<double>::quiet_NaN();
  } else if (s == "Infinity") {
    out = std::numeric_limits<double>::infinity();
  } else if (s == "-Infinity") {
    out = -std::numeric_limits<double>::infinity();
  } else {
    return false;
  }
  return true;
}

}  // namespace engine::detail
