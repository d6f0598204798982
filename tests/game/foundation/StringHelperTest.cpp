/*
 * Tests the short number texts shown to players and the ready-made templates that are filled
 * through StringFormat.
 */
#include <cstdint>

#include <gtest/gtest.h>

#include "game/foundation/StringFormat.h"
#include "game/foundation/StringHelper.h"

namespace game {
namespace {

TEST(StringHelperTest, FormatNumberAtEveryBoundary) {
  struct Case {
    std::int64_t num;
    const char* expected;
  };
  // The unit and the number of decimals follow from the unrounded value: grouped digits below
  // 10,000, up to two decimals of k below 100,000, then one; the same pattern repeats for M,
  // changing at 100,000,000. So 123,456 becomes 123.5k, and 999,999 rounds to 1000k instead of
  // moving on to 1M.
  const Case cases[] = {
      {0, "0"},
      {1234, "1,234"},
      {9'999, "9,999"},
      {10'000, "10k"},
      {12'000, "12k"},
      {12'345, "12.35k"},
      {99'999, "100k"},  // two decimals of 99.999 round up
      {100'000, "100k"},
      {123'456, "123.5k"},
      {999'999, "1000k"},
      {1'000'000, "1M"},
      {1'500'000, "1.5M"},
      {1'234'567, "1.23M"},
      {99'999'999, "100M"},
      {100'000'000, "100M"},
      {123'456'789, "123.5M"},
      {2'147'483'647, "2147.5M"},
      {-5, "-5"},
      {-1'234, "-1,234"},
      {-100'000, "-100,000"},  // negatives stay in the grouped row
  };
  for (const Case& c : cases) EXPECT_EQ(StringHelper::FormatNumber(c.num), c.expected) << c.num;
}

TEST(StringHelperTest, TemplatesFillAsShown) {
  EXPECT_EQ(StringFormat::Format(StringHelper::NEXT_TIME_CHALLENGE, 2, 5), "New challenges in : 02h05m");
  EXPECT_EQ(StringFormat::Format(StringHelper::PERCENT_NUMBER, 3, 10), "3/10");
  EXPECT_EQ(StringFormat::Format(StringHelper::FORMAT_BONUS_SURVIVORS, 1, 2),
            "1 <size=120%><color=#01FE01>+2");
  EXPECT_EQ(StringFormat::Format(StringHelper::KEY_SAVE_WATCH_VIDEO_TIME_PER_ID_ITEM, 21),
            "KEY_SAVE_WATCH_VIDEO_TIME_PER_ID_ITEM_21");
  // The size is asserted before indexing, so a shorter list ends the test here instead of being
  // read past its end at index 8.
  ASSERT_EQ(StringHelper::DESCRIPTION_CHALLENGE.size(), 9u);
  EXPECT_EQ(StringFormat::Format(StringHelper::DESCRIPTION_CHALLENGE[1], 30), "Kill 30 zombies");
  EXPECT_STREQ(StringHelper::DESCRIPTION_CHALLENGE[8], "Build Golden Statue");
}

}  // namespace
}  // namespace game
