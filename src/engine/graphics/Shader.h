#pragma once

#include <string>

namespace engine {

// Shader property names as ids, for MaterialPropertyBlock. Game code caches them:
//   static const int kColor = engine::Shader::PropertyToID("_Color");
class Shader {
 public:
  // 32-bit FNV-1a of the name as a signed int: the same on every run and platform.
  static int PropertyToID(const std::string& name);
};

}  // namespace engine
