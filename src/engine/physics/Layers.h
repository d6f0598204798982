#pragma once

#include <string>
#include <string_view>

namespace engine {

// The names of the 32 layers (GameObject::layer()), for LayerMask::GetMask and tools. One table
// for the whole program, like the project settings it stands for: layer 0 is always "Default",
// the game names the others at start-up. Unnamed layers have the empty name.
class Layers {
 public:
  static constexpr int kCount = 32;

  // The layer with that name, or -1 (also for the empty name).
  static int NameToLayer(std::string_view name);
  // The layer's name; empty for unnamed layers and out-of-range numbers.
  static std::string LayerToName(int layer);
  // Names layers 1..31 (an empty name clears one). Refused with an error, and false, for layer 0,
  // numbers out of range and a name another layer already has.
  static bool SetLayerName(int layer, std::string_view name);
  // Back to only "Default" (tests).
  static void ResetNames();
};

}  // namespace engine
