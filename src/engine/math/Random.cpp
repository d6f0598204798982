/*
 * Generates repeatable pseudo-random numbers from a 64-bit state. Seed sets the state and
 * increment, and NextUInt advances the state. Everything else draws from NextUInt, so adding or
 * removing a draw changes the results that follow.
 */
#include "engine/math/Random.h"

#include <cmath>

namespace engine {

void Random::Seed(uint64_t seed) {
  _seed = seed;
  _state = 0;
  // The increment must be odd for the generator to reach its full period.
  _inc = (seed << 1u) | 1u;
  NextUInt();
  _state += 0x853c49e6748fea9bull ^ seed;
  NextUInt();
}

uint32_t Random::NextUInt() {
  uint64_t old = _state;
  _state = old * 6364136223846793005ull + _inc;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  // The mask makes the shift 0 when rot is 0; a shift by 32 would be undefined.
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

double Random::NextDouble() {
  // 53 random bits from two draws.
  uint64_t hi = NextUInt() >> 5;  // 27 bits
  uint64_t lo = NextUInt() >> 6;  // 26 bits
  return static_cast<double>((hi << 26) | lo) * (1.0 / 9007199254740992.0);
}

int Random::Range(int min, int max) {
  // No number is drawn here, so the sequence does not advance.
  if (max <= min) return min;
  auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
  // Rejection sampling keeps every value equally likely.
  uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  // For a span of 10, 2^32 leaves remainder 6, so the top 6 values are drawn again.
  uint64_t r;
  do {
    r = NextUInt();
  } while (r >= limit);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

float Random::Range(float min, float max) {
  // 24 bits over [0, 1] inclusive of both ends.
  float t = static_cast<float>(NextUInt() >> 8) / 16777215.0f;
  return min + (max - min) * t;
}

glm::vec2 Random::insideUnitCircle() {
  for (;;) {
    glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    // Retrying corner points keeps the density even.
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

glm::vec3 Random::insideUnitSphere() {
  for (;;) {
    glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

glm::vec3 Random::onUnitSphere() {
  for (;;) {
    glm::vec3 p = insideUnitSphere();
    float len = glm::length(p);
    // Very short vectors are retried because dividing by a tiny length would magnify rounding.
    if (len > 1e-4f) return p / len;
  }
}

}  // namespace engine
