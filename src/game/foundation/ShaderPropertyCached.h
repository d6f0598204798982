#pragma once

namespace game {

// Shader property ids the game's colour changes use, computed once at start-up.
class ShaderPropertyCached {
 public:
  // The engine's id of "_Color"; 0 until GetHashIdProperty ran.
  inline static int colorProperty = 0;

  // Called once by the root object at start-up.
  static void GetHashIdProperty();
};

}  // namespace game
