/*
 * Checks that the random generator repeats itself for a given seed and keeps its ranges. Draws
 * share one state, so the order of calls is part of each expected value.
 */
#include <map>

#include <gtest/gtest.h>

#include "engine/math/Random.h"

using engine::Random;

namespace {

TEST(Random, SameSeedSameSequenceDifferentSeedDifferent) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    uint32_t x = a.NextUInt();
    EXPECT_EQ(x, b.NextUInt());
    differs |= x != c.NextUInt();
  }
  EXPECT_TRUE(differs);
  // Pinned values: a change here changes every seeded run and replay.
  Random p(1);
  EXPECT_EQ(p.NextUInt(), 2415000151u);
  EXPECT_EQ(p.NextUInt(), 2096301258u);
  // These ranged draws follow two raw ones; adding or moving a call before them changes the
  // results.
  EXPECT_EQ(p.Range(0, 1000), 839);
  EXPECT_FLOAT_EQ(p.Range(0.0f, 1.0f), 0.210688129f);
  a.Seed(7);
  Random d(7);
  EXPECT_EQ(a.state(), d.state());
}

TEST(Random, RangesStayInsideTheirBounds) {
  Random r(9);
  std::map<int, int> seen;
  for (int i = 0; i < 20000; ++i) {
    int v = r.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    ++seen[v];
    float f = r.Range(0.5f, 1.5f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LE(f, 1.5f);
    glm::vec2 c = r.insideUnitCircle();
    ASSERT_LE(glm::dot(c, c), 1.0f);
    glm::vec3 s = r.insideUnitSphere();
    ASSERT_LE(glm::dot(s, s), 1.0f);
  }
  EXPECT_EQ(seen.size(), 5u);
  // 20000 draws over the five values -2 to 2 average 4000 each, with ten percent allowed either
  // way.
  for (auto& [v, n] : seen) EXPECT_NEAR(n, 4000, 400) << v;  // roughly uniform
  EXPECT_EQ(r.Range(5, 5), 5);
  // An empty or reversed range returns its lower argument.
  EXPECT_EQ(r.Range(5, 1), 5);
  // The width of this range does not fit in a signed 32-bit integer.
  EXPECT_EQ(r.Range(INT32_MIN, INT32_MAX) < INT32_MAX, true);
}

}  // namespace
