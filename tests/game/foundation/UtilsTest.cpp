/*
 * Checks three small helpers: a random pick from a container, a layer test on a bit mask, and a
 * cached shader property id.
 */
#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/graphics/Shader.h"
#include "engine/math/Random.h"
#include "game/foundation/EngineExtensions.h"
#include "game/foundation/ShaderPropertyCached.h"
#include "game/foundation/Utils.h"

namespace game {
namespace {

TEST(UtilsTest, GetRandomUsesTheWorldsSeededRandom) {
  engine::World world;
  engine::World::SetCurrent(&world);
  world.random().Seed(1234);
  // A generator with the same seed runs in step with the world's, so the picks match only if
  // GetRandom makes the same single draw per call, over the indices 0 to 4.
  engine::Random expected(1234);
  const std::vector<int> ids = {10, 20, 30, 40, 50};
  for (int i = 0; i < 20; ++i) {
    const int* pick = Utils::GetRandom(ids);
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(*pick, ids[static_cast<size_t>(expected.Range(0, 5))]);
  }
  // An empty container gives null, so a caller has to test the pointer before reading it.
  EXPECT_EQ(Utils::GetRandom(std::vector<int>{}), nullptr);
  const std::array<float, 1> one = {2.5f};
  EXPECT_EQ(*Utils::GetRandom(one), 2.5f);
}

TEST(UtilsTest, LayerMaskContains) {
  const engine::LayerMask mask =
      engine::LayerMask::Of(0) | engine::LayerMask::Of(9) | engine::LayerMask::Of(31);
  EXPECT_TRUE(EngineExtensions::Contains(mask, 0));
  EXPECT_TRUE(EngineExtensions::Contains(mask, 9));
  EXPECT_TRUE(EngineExtensions::Contains(mask, 31));
  EXPECT_FALSE(EngineExtensions::Contains(mask, 8));
  // The mask has bits 0 to 31; 32 and -1 name none of them and give false.
  EXPECT_FALSE(EngineExtensions::Contains(mask, 32));
  EXPECT_FALSE(EngineExtensions::Contains(mask, -1));
}

TEST(UtilsTest, ColorPropertyIdIsCachedOnce) {
  ShaderPropertyCached::GetHashIdProperty();
  EXPECT_EQ(ShaderPropertyCached::colorProperty, engine::Shader::PropertyToID("_Color"));
  EXPECT_NE(ShaderPropertyCached::colorProperty, 0);
}

}  // namespace
}  // namespace game
