/*
 * Keeps one table of 32 layer names for the whole program and searches it in both directions.
 * SetLayerName keeps non-empty names unique, so NameToLayer has at most one match.
 */
#include "engine/physics/Layers.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> n;
    n[0] = "Default";
    return n;
  }();
  return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Unnamed layers hold the empty name, so without this line an empty name would match the first
  // of them.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kCount; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return {};
  return Names()[static_cast<size_t>(layer)];
}

bool Layers::SetLayerName(int layer, std::string_view name) {
  if (layer == 0) {
    Log::Error("Layer 0 is always named Default");
    return false;
  }
  if (layer < 0 || layer >= kCount) {
    Log::Error("Layer out of range 1..31: " + std::to_string(layer));
    return false;
  }
  // An empty name gives -1 here and so passes, as does giving a layer its own name again.
  int existing = NameToLayer(name);
  if (existing >= 0 && existing != layer) {
    Log::Error("Layer name already used by layer " + std::to_string(existing) + ": " + std::string(name));
    return false;
  }
  Names()[static_cast<size_t>(layer)] = std::string(name);
  return true;
}

void Layers::ResetNames() {
  auto& names = Names();
  for (auto& n : names) n.clear();
  names[0] = "Default";
}

}  // namespace engine
