/*
 * Builds layer masks from layer names or numbers and reads them from data files. Names are looked
 * up in the Layers table, so a mask made from names depends on what the game has named by then.
 * Unknown names are treated in two ways: GetMask warns and goes on, while Read fails.
 */
#include "engine/physics/LayerMask.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/physics/Layers.h"

namespace engine {

namespace {

template <class It>
LayerMask MaskOf(It begin, It end) {
  uint32_t bits = 0;
  for (It it = begin; it != end; ++it) {
    std::string_view name(*it);
    int layer = Layers::NameToLayer(name);
    if (layer < 0) {
      Log::Warning("Unknown layer name in a layer mask: " + std::string(name));
      continue;
    }
    // OR makes a repeated name harmless. Layers 0 and 3 give 1 | 8 = 9.
    bits |= 1u << layer;
  }
  return LayerMask(bits);
}

}  // namespace

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  return MaskOf(names.begin(), names.end());
}

LayerMask LayerMask::GetMask(const std::vector<std::string>& names) {
  return MaskOf(names.begin(), names.end());
}

int LayerMask::NameToLayer(std::string_view name) { return Layers::NameToLayer(name); }

std::string LayerMask::LayerToName(int layer) { return Layers::LayerToName(layer); }

bool FieldTraits<LayerMask>::Read(LayerMask& out, const nlohmann::json& in, JsonReader& r) {
  if (in.is_array()) {
    // Bits are gathered here first, so a bad entry leaves out untouched.
    uint32_t bits = 0;
    for (size_t i = 0; i < in.size(); ++i) {
      JsonReader::Scope at(r, i);
      if (!in[i].is_string()) return r.Expected("a layer name", in[i]);
      const std::string name = in[i].get<std::string>();
      int layer = Layers::NameToLayer(name);
      if (layer < 0) return r.Fail("unknown layer name: " + name);
      bits |= 1u << layer;
    }
    out = LayerMask(bits);
    return true;
  }
  int64_t value = 0;
  if (!FieldTraits<int64_t>::Read(value, in, r)) return false;
  // Accepts the signed and the unsigned 32-bit range, so both -1 and 4294967295 pass and give the
  // same mask.
  if (value < INT32_MIN || value > static_cast<int64_t>(UINT32_MAX))
    return r.Fail("layer mask out of 32 bits: " + in.dump());
  out = LayerMask(static_cast<uint32_t>(value));  // two's complement for negative masks
  return true;
}

nlohmann::json FieldTraits<LayerMask>::Write(const LayerMask& value, JsonWriter&) { return value.value; }

}  // namespace engine
