/*
 * Loads the authored booster tables from the data folder and checks that they agree with each
 * other, then feeds small hand-written tables to the same asset reader to see bad rows refused.
 * The fixture registers the game's types and sets the data root before either is used.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/data/Assets.h"
#include "engine/data/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/boosters/BoosterData.h"
#include "game/boosters/BoosterOnMapImageData.h"

namespace game {
namespace {

class BoosterTableTest : public ::testing::Test {
 public:
  BoosterTableTest() {
    RegisterGameTypes();
    engine::Assets::SetDataRoot(SALVAGE_DATA_DIR);
  }
  ~BoosterTableTest() override { engine::Assets::Clear(); }

  // Returns an empty string when the table is accepted, so one call serves both outcomes. The text
  // must be valid JSON, since only the table's rules are under test.
  static std::string ReadError(const std::string& text) {
    std::string error;
    auto asset = engine::Assets::ReadAsset(nlohmann::json::parse(text), "test.json",
                                           engine::TypeRegistry::Find("AllBoosterData"), error);
    return asset ? std::string() : error;
  }
};

TEST_F(BoosterTableTest, AuthoredTableHasTheMapBoostersTwoToFiveWithLooksAndOneButtonBooster) {
  std::string error;
  auto table = engine::Assets::Load<AllBoosterData>("tables/AllBoosterData.json", &error);
  ASSERT_TRUE(table) << error;
  auto looks = engine::Assets::Load<BoosterOnMapImageData>("tables/BoosterOnMapImageData.json", &error);
  ASSERT_TRUE(looks) << error;
  int buttons = 0;
  for (const BoosterData& row : table->allBooster) {
    EXPECT_FALSE(row.nameBooster.empty()) << row.id;
    EXPECT_FALSE(row.allTalent.empty()) << row.id;
    if (row.boosterPositionType == BoosterPositionType::UI_BUTTON) ++buttons;
  }
  EXPECT_EQ(buttons, 1);
  for (int id = 2; id <= 5; ++id) {
    // Each id from 2 to 5 needs a row, a sprite and an effect, because a map pick-up takes them
    // from two separate tables.
    const BoosterData* row = table->GetById(id);
    ASSERT_NE(row, nullptr) << id;
    EXPECT_EQ(row->boosterPositionType, BoosterPositionType::ON_MAP) << id;
    EXPECT_NE(looks->GetSpriteById(id), "") << id;
    EXPECT_TRUE(looks->GetFxById(id)) << id;
  }
  EXPECT_EQ(table->GetById(99), nullptr);
}

TEST_F(BoosterTableTest, BadRowsAreRefusedWithTheirPlace) {
  // Puts the given row after a valid one with id 2, which is what lets a second id 2 count as a
  // duplicate.
  const auto row = [](const std::string& fields) {
    return R"({"type": "AllBoosterData", "allBooster": [{"id": 2, "boosterPositionType": "ON_MAP"}, )" +
           fields + "]}";
  };
  // A good row is accepted first, which shows that the refusals below come from the rows and not
  // from the wrapper.
  EXPECT_EQ(ReadError(row(R"({"id": 3})")), "");
  EXPECT_NE(ReadError(row(R"({"id": 2})")).find("booster id 2 is used by an earlier row"), std::string::npos);
  EXPECT_NE(ReadError(row(R"({"id": 3, "activeLivingTimeBySecond": 0})")).find("at least 1 second"),
            std::string::npos);
  EXPECT_NE(ReadError(row(R"({"id": 7, "boosterPositionType": "ON_MAP"})")).find("id from 2 to 5, not 7"),
            std::string::npos);
  // An unknown talent name only has to be refused; its message is left open.
  EXPECT_NE(ReadError(row(R"({"id": 3, "allTalent": ["FLY"]})")), "");
}

}  // namespace
}  // namespace game
