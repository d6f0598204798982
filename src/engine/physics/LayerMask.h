#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/FieldTraits.h"

namespace engine {

// A set of layers as a 32-bit mask: bit n stands for layer n. Converts to and from uint32_t,
// so masks combine with | & ~ like plain integers.
struct LayerMask {
  uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(uint32_t bits) : value(bits) {}    // NOLINT(google-explicit-constructor)
  constexpr operator uint32_t() const { return value; }  // NOLINT(google-explicit-constructor)

  static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
  static constexpr LayerMask Nothing() { return LayerMask(0u); }
  static constexpr LayerMask Of(int layer) {
    return layer >= 0 && layer < 32 ? LayerMask(1u << layer) : Nothing();
  }

  // The mask of the named layers (Layers::NameToLayer). Unknown names are left out with a warning.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  static LayerMask GetMask(const std::vector<std::string>& names);

  // Whether the layer's bit is set; false for numbers outside 0..31.
  static constexpr bool Contains(LayerMask mask, int layer) {
    return layer >= 0 && layer < 32 && ((mask.value >> layer) & 1u) != 0;
  }
  constexpr bool Contains(int layer) const { return Contains(*this, layer); }

  // Shorthands for the layer-name table (engine/physics/Layers.h).
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
};

// A LayerMask field in a data file: the bit mask as a number (a negative 32-bit number stands
// for the same bits, so -1 is every layer), or a list of layer names. Written as the number.
template <>
struct FieldTraits<LayerMask> {
  static bool Read(LayerMask& out, const nlohmann::json& in, JsonReader& r);
  static nlohmann::json Write(const LayerMask& value, JsonWriter& w);
};

}  // namespace engine
