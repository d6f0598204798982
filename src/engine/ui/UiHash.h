#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/math/Color.h"

namespace engine {

// A quick hash (FNV-style, a word at a time) of the values that decide a UI object's layout and drawing. The
// UI world keeps one per object and relays out a canvas only when one of them (or the hierarchy) changed, so
// plain field writes (`image->color = ...`, `text->text = ...`) are picked up without setters.
class UiHash {
 public:
  UiHash& Add(uint64_t v) {
    _h = (_h ^ v) * 0x100000001b3ull;
    _h ^= _h >> 29;
    return *this;
  }
  UiHash& Add(int v) { return Add(static_cast<uint64_t>(static_cast<int64_t>(v))); }
  UiHash& Add(bool v) { return Add(static_cast<uint64_t>(v ? 1 : 2)); }
  UiHash& Add(float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return Add(static_cast<uint64_t>(bits));
  }
  UiHash& Add(const glm::vec2& v) { return Add(v.x).Add(v.y); }
  UiHash& Add(const glm::vec3& v) { return Add(v.x).Add(v.y).Add(v.z); }
  UiHash& Add(const Color& c) { return Add(c.r).Add(c.g).Add(c.b).Add(c.a); }
  UiHash& Add(std::string_view s) {
    Add(static_cast<uint64_t>(s.size()));
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
      uint64_t word = 0;
      std::memcpy(&word, s.data() + i, 8);
      Add(word);
    }
    uint64_t tail = 0;
    if (i < s.size()) std::memcpy(&tail, s.data() + i, s.size() - i);
    return Add(tail);
  }
  template <class E>
  UiHash& AddEnum(E e) {
    return Add(static_cast<int>(e));
  }
  uint64_t value() const { return _h; }

 private:
  uint64_t _h = 1469598103934665603ull;
};

}  // namespace engine
