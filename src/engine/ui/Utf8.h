/*
 * Converts between UTF-8 bytes and code points. Next decodes one code point and moves the caller's
 * index past it, so a loop that runs while the index is below the text size covers the whole
 * string. Append does the reverse, adding one to four bytes. Neither keeps state between calls.
 */
#pragma once

#include <string>
#include <string_view>

namespace engine {

// UTF-8 helpers for text layout. Bad bytes decode as U+FFFD, one byte at a time, never throwing.
class Utf8 {
 public:
  static constexpr char32_t kReplacement = 0xFFFD;

  // The code point starting at text[i]; moves i past it.
  static char32_t Next(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) {
      ++i;
      return c;
    }
    int extra = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      ++i;
      return kReplacement;
    }
    // A sequence cut off by the end of the text gives the replacement: with extra 2, i + 2 must
    // still be a valid index.
    if (i + static_cast<size_t>(extra) >= text.size()) {
      ++i;
      return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = byte(i + static_cast<size_t>(k));
      if ((cc & 0xC0) != 0x80) {
        ++i;
        return kReplacement;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    // The smallest code point each length may carry, indexed by extra. C0 80 decodes to 0, which
    // is below 0x80, so it is refused as overlong.
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      ++i;
      return kReplacement;
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
  }

  // Picks the shortest form: 0x20AC is below 0x10000, so it becomes E2 82 AC.
  static void Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
};

}  // namespace engine
