/*
 * Defines a float colour value with arithmetic, interpolation and hex text conversion.
 * Constructors and operators store results as they come, so values beyond 0..1 survive until ToHex
 * clamps them. FromHex and ToHex convert between floats and 8-bit channels, so a round trip
 * through text rounds each channel to the nearest 1/255.
 */
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

namespace engine {

// An RGBA colour with float channels, 0..1 (values outside are allowed, e.g. for HDR tints).
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f)
      : r(red), g(green), b(blue), a(alpha) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }

  // Exact float comparison: colours that differ only by rounding are unequal.
  friend constexpr bool operator==(const Color& x, const Color& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  }
  friend constexpr bool operator!=(const Color& x, const Color& y) { return !(x == y); }
  friend constexpr Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
  }
  // Alpha is scaled too, so halving opaque white gives (0.5, 0.5, 0.5, 0.5).
  friend constexpr Color operator*(const Color& x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
  friend constexpr Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
  }

  // Channel-wise interpolation; t is clamped to 0..1.
  static constexpr Color Lerp(const Color& from, const Color& to, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
  }

  // Parses "#RRGGBB" or "#RRGGBBAA" (hex digits in either case). Leaves `out` alone and returns
  // false for anything else.
  static bool FromHex(std::string_view text, Color& out) {
    // The length test comes first, so text[0] is never read from an empty view.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha starts at 1 and stays there for the six-digit form.
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
      int hi = HexDigit(text[1 + i * 2]);
      int lo = HexDigit(text[2 + i * 2]);
      if (hi < 0 || lo < 0) return false;
      // 8B is 8 * 16 + 11 = 139, which becomes about 0.545.
      channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
  }

  // "#RRGGBBAA", channels clamped to 0..1 and rounded to 8 bits.
  std::string ToHex() const {
    // Adding 0.5 before truncation rounds to nearest: 0.5 becomes 128, written as 80.
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    // Nine characters and the terminator.
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    return buf;
  }

 private:
  // Returns -1 for a non-digit, which FromHex checks before combining the two.
  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
};

}  // namespace engine
