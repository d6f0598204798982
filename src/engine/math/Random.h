#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

// The engine's seeded random source (PCG32). The same seed gives the same sequence on every
// platform: no std:: distributions are used, since their results differ between libraries.
class Random {
 public:
  explicit Random(uint64_t seed = 0x5A17A6E15ull) { Seed(seed); }

  void Seed(uint64_t seed);
  uint64_t seed() const { return _seed; }

  uint32_t NextUInt();
  // Uniform in [0, 1).
  double NextDouble();
  // Integer in [min, max); returns min when max <= min.
  int Range(int min, int max);
  // Float in [min, max] (both ends reachable); the order of min and max does not matter.
  float Range(float min, float max);
  float value() { return Range(0.0f, 1.0f); }
  glm::vec2 insideUnitCircle();
  glm::vec3 insideUnitSphere();
  glm::vec3 onUnitSphere();

  // Whole state, for determinism hashes and save/restore in tests.
  uint64_t state() const { return _state; }

 private:
  uint64_t _seed = 0;
  uint64_t _state = 0;
  uint64_t _inc = 0;
};

}  // namespace engine
