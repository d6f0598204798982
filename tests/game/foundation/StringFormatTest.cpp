/*
 * Tests the text formatter used for storage keys and on-screen numbers. Format replaces numbered
 * placeholders, with optional width or number pattern, while FormatNumber and RealToText turn
 * single values into text. The cases compare complete strings, because a small change in the
 * output would also change the keys built from it.
 */
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/foundation/CurrencyType.h"
#include "game/foundation/StringFormat.h"
#include "game/foundation/UserDataBasic.h"

namespace game {
namespace {

TEST(StringFormatTest, FillsPlaceholdersByPosition) {
  EXPECT_EQ(StringFormat::Format("keyLevelBuilding_R{0}_B{1}", 1, 13), "keyLevelBuilding_R1_B13");
  EXPECT_EQ(StringFormat::Format("{1}-{0}-{1}", "a", "b"), "b-a-b");
  EXPECT_EQ(StringFormat::Format("{0}", -42), "-42");
  EXPECT_EQ(StringFormat::Format("{0}", std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(StringFormat::Format("{0} {1} {2}", std::string("text"), true, 2.5), "text True 2.5");
  // Arguments are inserted as they stand, never expanded again.
  EXPECT_EQ(StringFormat::Format("x{0}y", "{1}"), "x{1}y");
  EXPECT_EQ(StringFormat::Format("{{0}} is {0}", 7), "{0} is 7");
  // A positive width pads on the left and a negative one on the right, so 7 in four columns has
  // three spaces before or after it.
  EXPECT_EQ(StringFormat::Format("[{0,4}|{0,-4}]", 7), "[   7|7   ]");
}

TEST(StringFormatTest, EnumerationsGoInAsTheirNames) {
  EXPECT_EQ(StringFormat::Format("keyDataUser{0}", USER_DATA_BASIC::CURRENT_REGION),
            "keyDataUserCURRENT_REGION");
  // Casting to int gives a different key from passing the enumerator itself, so a cast at a call
  // site changes where a value is stored.
  EXPECT_EQ(StringFormat::Format("keyDataUser{0}", static_cast<int>(USER_DATA_BASIC::CURRENT_REGION)),
            "keyDataUser6");
  EXPECT_EQ(StringFormat::Format("R{0}_B{1}_Y{2}", 1, 3, CURRENCY_TYPE::BRICK), "R1_B3_YBRICK");
  EXPECT_EQ(StringFormat::Format("{0}", static_cast<CURRENCY_TYPE>(9)), "9") << "a value without a name";
}

TEST(StringFormatTest, MalformedPlaceholdersAreCopiedAndLogged) {
  engine::LogCapture log;
  // Four malformed forms follow: an index without an argument, an index that is no number, an
  // unclosed brace and a stray closing one. Each leaves the text as it was and logs one warning.
  EXPECT_EQ(StringFormat::Format("a{2}b", 1), "a{2}b");
  EXPECT_EQ(StringFormat::Format("a{x}b", 1), "a{x}b");
  EXPECT_EQ(StringFormat::Format("a{0", 1), "a{0");
  EXPECT_EQ(StringFormat::Format("a}b"), "a}b");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4);
}

TEST(StringFormatTest, NumberPatterns) {
  struct Case {
    double value;
    const char* pattern;
    const char* expected;
  };
  // Besides rounding, the rows fix the edge cases: 99.999 carries over to 100, -0.001 loses its
  // sign once it rounds to zero, and "#" shows nothing for 0.
  const Case cases[] = {
      {1234, "#,0", "1,234"},
      {0, "#,0", "0"},
      {-1234567, "#,0", "-1,234,567"},
      {999, "#,0", "999"},
      {12.345, "0.##", "12.35"},  // rounded on the decimal form, not on the binary one
      {12.0, "0.##", "12"},
      {12.5, "0.##", "12.5"},
      {99.999, "0.##", "100"},
      {0.5, "0.#", "0.5"},
      {0.05, "0.#", "0.1"},
      {2.5, "0", "3"},  // half away from zero
      {-2.5, "0", "-3"},
      {-0.001, "0.##", "0"},
      {1.005, "0.00", "1.01"},
      {3, "0.00", "3.00"},
      {7, "00", "07"},
      {123, "00", "123"},
      {12.345, "0.##k", "12.35k"},
      {1234.5, "$#,0.0", "$1,234.5"},
      {0, "#", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StringFormat::FormatNumber(c.value, c.pattern), c.expected) << c.value << " with " << c.pattern;

  // The largest 64-bit integer has no exact double, so correct final digits show that integers are
  // not passed through one.
  EXPECT_EQ(StringFormat::FormatNumber(std::int64_t{9223372036854775807}, "#,0"),
            "9,223,372,036,854,775,807");
  EXPECT_EQ(StringFormat::Format("New challenges in : {0:00}h{1:00}m", 2, 5), "New challenges in : 02h05m");
  EXPECT_EQ(StringFormat::Format("{0:0.##}", 1.0 / 3.0), "0.33");
}

TEST(StringFormatTest, RealsWithoutPatternUseTheirShortestForm) {
  EXPECT_EQ(StringFormat::RealToText(0.1), "0.1");
  EXPECT_EQ(StringFormat::RealToText(123.0), "123");
  EXPECT_EQ(StringFormat::RealToText(-0.25), "-0.25");
  // Very large and very small values switch to an exponent of at least two digits; 0.0001 is still
  // written out.
  EXPECT_EQ(StringFormat::RealToText(1e15), "1E+15");
  EXPECT_EQ(StringFormat::RealToText(1e-7), "1E-07");
  EXPECT_EQ(StringFormat::RealToText(0.0001), "0.0001");
  EXPECT_EQ(StringFormat::RealToText(std::numeric_limits<double>::infinity()), "Infinity");
}

}  // namespace
}  // namespace game
