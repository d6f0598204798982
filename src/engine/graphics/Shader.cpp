/*
 * Turns a property name into a number by hashing its bytes in order.
 */
#include "engine/graphics/Shader.h"

#include <cstdint>

namespace engine {

int Shader::PropertyToID(const std::string& name) {
  uint32_t h = 2166136261u;
  for (char ch : name) {
    // The cast keeps bytes above 127 from sign-extending where char is signed.
    h ^= static_cast<uint8_t>(ch);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

}  // namespace engine
