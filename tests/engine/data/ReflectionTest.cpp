/*
 * Tests how types are registered and how registered types read and write their fields as JSON. The
 * usual path is that UseTestData registers the types, TypeRegistry::Find gives a TypeInfo,
 * ReadFields fills an object through a JsonReader, and WriteFields turns it back into JSON through
 * a JsonWriter. When a read fails, ReadFields returns false and the reader holds a text with the
 * file name, the place in the JSON and the expected value. The registry is shared by the whole
 * process, so a test must not depend on a type being absent unless nothing registers it.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/DataTestTypes.h"
#include "engine/data/Reflection.h"
#include "engine/data/StateDump.h"

using namespace engine;
using namespace datatest;
using nlohmann::json;

// A value type of a game module with its own JSON form: "12.34" in data, cents in code.
namespace datatest {
// Holds whole cents only; the conversion from and to text is in the FieldTraits specialisation
// below.
struct Money {
  int64_t cents = 0;
};
}  // namespace datatest

namespace engine {
// Has to be visible before Wallet::Reflect uses Money as a field type. The same two functions also
// serve Money inside containers, as Wallet::history shows.
template <>
struct FieldTraits<datatest::Money> {
  static bool Read(datatest::Money& out, const json& in, JsonReader& r) {
    // Refuses a plain number too: 12 gives "expected an amount "12.34", found a number", with the
    // path /cash added by the reader.
    if (!in.is_string()) return r.Expected("an amount \"12.34\"", in);
    double value = std::stod(in.get<std::string>());
    // Rounds instead of truncating, because most decimal fractions have no exact double and the
    // product can land just below the whole number of cents.
    out.cents = std::llround(value * 100.0);
    return true;
  }
  static json Write(const datatest::Money& value, JsonWriter&) {
    // Cents below 10 need a leading zero: 105 splits into 1 and 5 and becomes "1.05", while 50
    // becomes "0.50".
    return std::to_string(value.cents / 100) + "." + (value.cents % 100 < 10 ? "0" : "") +
           std::to_string(value.cents % 100);
  }
};
}  // namespace engine

namespace {

// Uses Money both directly and as a vector element, so both routes into its FieldTraits are
// exercised.
struct Wallet {
  ENGINE_STRUCT(Wallet)
  Money cash;
  std::vector<Money> history;
  static void Reflect(TypeBuilder<Wallet>& t) {
    t.Field("cash", &Wallet::cash).Field("history", &Wallet::history);
  }
};

TEST(Reflection, TypesRegisterOnceWithTheirBasesFieldsFirst) {
  UseTestData();
  const TypeInfo* mover = TypeRegistry::Find("Mover");
  const TypeInfo* fast = TypeRegistry::Find("FastMover");
  ASSERT_NE(mover, nullptr);
  ASSERT_NE(fast, nullptr);
  EXPECT_EQ(mover->FieldNames(), "speed, _target, _buddy");
  EXPECT_EQ(fast->FieldNames(), "speed, _target, _buddy, boost");
  // TypeInfo objects are compared by address, which works because a type has a single TypeInfo
  // however often it is registered.
  EXPECT_EQ(fast->base(), mover);
  EXPECT_TRUE(fast->IsA(mover));
  // IsA follows the bases upward only, so a base is not an instance of its derived type.
  EXPECT_FALSE(mover->IsA(fast));
  EXPECT_EQ(TypeRegistry::Register<FastMover>(), fast);  // again: the same type
  EXPECT_EQ(TypeRegistry::Get<FastMover>(), fast);
  EXPECT_TRUE(fast->HasRefs());

  // Kinds and factories.
  EXPECT_EQ(fast->kind(), TypeKind::Component);
  // The factory is reached through the type information alone, so the name and the lookup from the
  // object are what prove that a FastMover was made.
  auto made = fast->CreateComponent();
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->TypeName(), "FastMover");
  EXPECT_EQ(TypeRegistry::Of(made.get()), fast);
  EXPECT_EQ(TypeRegistry::Find("Marker")->FieldNames(), "");
  EXPECT_TRUE(TypeRegistry::Find("Marker")->CanCreate());
  ASSERT_NE(TypeRegistry::Find("Transform"), nullptr);
  // Transform can be found by name but not created through the registry, unlike Marker above.
  EXPECT_FALSE(TypeRegistry::Find("Transform")->CanCreate());
  const TypeInfo* bonus = TypeRegistry::Find("BonusTable");
  ASSERT_NE(bonus, nullptr);
  EXPECT_EQ(bonus->kind(), TypeKind::Asset);
  EXPECT_EQ(bonus->FieldNames(), "title, costs, next, bonus");
  // Structs register through the fields that use them.
  ASSERT_NE(TypeRegistry::Find("Reward"), nullptr);
  EXPECT_EQ(TypeRegistry::Find("Reward")->kind(), TypeKind::Struct);
  EXPECT_TRUE(TypeRegistry::Find("Reward")->HasRefs());
  // The answer depends on the fields inside the struct: Reward holds _where, while Cost holds just
  // a number and a string.
  EXPECT_FALSE(TypeRegistry::Find("Cost")->HasRefs());

  // A second type under a taken name is refused, not merged.
  LogCapture log;
  // The refusal is reported by a null result and a logged error, so the capture has to exist
  // before this call. The lookup by type afterwards shows that nothing was left behind for
  // Unregistered.
  EXPECT_EQ(TypeRegistry::RegisterAs<Unregistered>("Mover"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Two types registered under one name: Mover"));
  EXPECT_EQ(TypeRegistry::Get<Unregistered>(), nullptr);

  // Inherited fields read into the derived type.
  FastMover f;
  JsonReader reader("test.json");
  // Fields may be missing from the input: two of the four are given here and the read still
  // succeeds.
  ASSERT_TRUE(fast->ReadFields(&f, json::parse(R"({"speed": 3, "boost": 4})"), reader)) << reader.error();
  EXPECT_EQ(f.speed, 3.0f);
  EXPECT_EQ(f.boost, 4.0f);
}

TEST(Reflection, EveryFieldTypeReadsAndWritesBack) {
  UseTestData();
  const TypeInfo* type = TypeRegistry::Find("AllFields");
  ASSERT_NE(type, nullptr);
  // Several values sit at limits. 9007199254740993 is 2^53 + 1, which a double cannot hold, so a
  // detour through double would change it, and 4294967295 is the largest uint32_t. Enums appear
  // both as names and as numbers.
  const json input = json::parse(R"({
    "flag": true, "count": -12, "big": 9007199254740993, "bits": 4294967295,
    "ratio": 0.1, "precise": 0.1, "label": "hello",
    "currency": "GEM", "unnamed": 7,
    "v2": [1, 2], "v3": [1.5, 2, 3], "v4": [1, 2, 3, 4], "cell": [3, -4],
    "turn": [0, 90, 0], "tint": "#FF000080",
    "_object": null, "_mover": null, "_transform": null,
    "table": "tables/Rewards.json",
    "reward": {"amount": 3, "currency": 1},
    "numbers": [1, 2, 3], "switches": [true, false],
    "rewards": [{"amount": 1}, {"amount": 2, "currency": "BRICK"}],
    "_objects": [null],
    "prices": {"hat": 3, "boat": 5},
    "limit": 4, "cap": null
  })");
  AllFields a;
  JsonReader reader("all.json");
  ASSERT_TRUE(type->ReadFields(&a, input, reader)) << reader.error();
  EXPECT_TRUE(a.flag);
  EXPECT_EQ(a.count, -12);
  EXPECT_EQ(a.big, 9007199254740993);
  EXPECT_EQ(a.bits, 4294967295u);
  EXPECT_EQ(a.ratio, 0.1f);
  EXPECT_EQ(a.precise, 0.1);
  EXPECT_EQ(a.label, "hello");
  EXPECT_EQ(a.currency, Currency::Gem);
  EXPECT_EQ(a.unnamed, kUnnamedB);
  EXPECT_EQ(a.v2, glm::vec2(1, 2));
  EXPECT_EQ(a.v3, glm::vec3(1.5f, 2, 3));
  EXPECT_EQ(a.v4, glm::vec4(1, 2, 3, 4));
  EXPECT_EQ(a.cell, glm::ivec2(3, -4));
  // Three numbers are read as angles in degrees, so [0, 90, 0] is a quarter turn about Y. The
  // conversion uses trigonometry, hence the tolerance.
  EXPECT_NEAR(glm::angle(a.turn), glm::radians(90.0f), 1e-5f);
  EXPECT_NEAR(glm::axis(a.turn).y, 1.0f, 1e-5f);
  // The hex pairs are red, green, blue and alpha: FF is 255/255 = 1, and 80 is 128/255, about
  // 0.502.
  EXPECT_EQ(a.tint, Color(1, 0, 0, 128.0f / 255.0f));
  // The path was loaded as a real asset during the read, which is why the data root must be set.
  ASSERT_TRUE(a.table);
  EXPECT_EQ(a.table->title, "Daily");
  EXPECT_EQ(a.reward.amount, 3);
  EXPECT_EQ(a.reward.currency, Currency::Brick);
  EXPECT_EQ(a.numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(a.switches, (std::vector<bool>{true, false}));
  ASSERT_EQ(a.rewards.size(), 2u);
  EXPECT_EQ(a.rewards[1].currency, Currency::Brick);
  EXPECT_EQ(a.prices.at("boat"), 5);
  EXPECT_EQ(a.limit, 4);
  EXPECT_FALSE(a.cap.has_value());  // null empties an optional

  JsonWriter writer;
  json written = type->WriteFields(&a, writer);
  // Every field is written, in its natural form: names for named enums, short floats,
  // quaternions as [x, y, z, w], colours as [r, g, b, a].
  EXPECT_EQ(written.size(), type->fields().size());
  // Widened to double, 0.1f would print as 0.10000000149011612, so the writer has to pick the
  // short form itself.
  EXPECT_EQ(written["ratio"].dump(), "0.1");
  EXPECT_EQ(written["big"].dump(), "9007199254740993");
  EXPECT_EQ(written["currency"], "GEM");
  EXPECT_EQ(written["unnamed"], 7);
  // Alpha 128/255 is 0.50196078..., shortened to the digits that identify the float.
  EXPECT_EQ(written["tint"], json::parse("[1, 0, 0, 0.5019608]"));
  EXPECT_EQ(written["table"], "tables/Rewards.json");
  // The input gave currency as 1 and left out _where. The output uses the enum name and writes the
  // empty reference as null.
  EXPECT_EQ(written["reward"], json::parse(R"({"amount": 3, "currency": "BRICK", "_where": null})"));
  EXPECT_EQ(written["turn"].size(), 4u);
  EXPECT_EQ(written["limit"], 4);
  EXPECT_TRUE(written["cap"].is_null());
  // What was written reads back to the same values.
  AllFields b;
  JsonReader again("written.json");
  ASSERT_TRUE(type->ReadFields(&b, written, again)) << again.error();
  // Comparing the two JSON objects covers all registered fields at once, without an equality
  // operator on AllFields.
  EXPECT_EQ(type->WriteFields(&b, writer), written);
  // Exact equality is possible because the four-number form stores the quaternion itself; angles
  // would bring new rounding.
  EXPECT_EQ(b.turn, a.turn);
  EXPECT_EQ(b.table.Get(), a.table.Get());  // the same shared asset
}

TEST(Reflection, FloatsWriteShortAndNonFiniteValuesAsNames) {
  UseTestData();
  const TypeInfo* type = TypeRegistry::Find("AllFields");
  AllFields a;
  JsonWriter writer;
  // One third has no finite decimal form, 1e-8 needs an exponent, and 3.4e38 is close to the
  // largest float, about 3.4028e38.
  for (float f : {0.1f, 1.0f / 3.0f, 1e-8f, 3.4e38f, -2.5f}) {
    a.ratio = f;
    json written = type->WriteFields(&a, writer);
    AllFields b;
    JsonReader reader("floats.json");
    // Goes through text with dump and parse, because digits can only be lost when the number is
    // printed. Passing the JSON object straight on would not test that.
    ASSERT_TRUE(type->ReadFields(&b, json::parse(written.dump()), reader)) << reader.error();
    EXPECT_EQ(b.ratio, f) << written["ratio"].dump();
  }
  // JSON has no literal for NaN or infinity, and nlohmann::json prints them as null, so they have
  // to be written as strings to survive.
  a.ratio = std::numeric_limits<float>::quiet_NaN();
  a.precise = -std::numeric_limits<double>::infinity();
  json written = type->WriteFields(&a, writer);
  EXPECT_EQ(written["ratio"], "NaN");
  EXPECT_EQ(written["precise"], "-Infinity");
  AllFields b;
  JsonReader reader("floats.json");
  ASSERT_TRUE(type->ReadFields(&b, written, reader)) << reader.error();
  // NaN is unequal to itself, so a plain comparison would fail even for a correct read.
  EXPECT_TRUE(std::isnan(b.ratio));
  EXPECT_EQ(b.precise, -std::numeric_limits<double>::infinity());
}

TEST(Reflection, EnumsReadNamesOrNumbers) {
  UseTestData();
  const TypeInfo* type = TypeRegistry::Find("AllFields");
  struct Case {
    const char* input;
    // Compared only in rows that read; in rows with an error text the value is a filler.
    Currency currency;
    const char* error;  // empty: reads
  };
  const Case cases[] = {
      {R"({"currency": "BRICK"})", Currency::Brick, ""},
      {R"({"currency": 5})", Currency::Gem, ""},
      {R"({"currency": 1})", Currency::Brick, ""},
      {R"({"currency": 3})", static_cast<Currency>(3), ""},  // a number without a name is kept
      {R"({"currency": "DIAMOND"})", Currency::Coin,
       "unknown name \"DIAMOND\" (expected one of COIN, BRICK, GEM)"},
      {R"({"currency": true})", Currency::Coin, "expected a name or a number, found a boolean"},
      {R"({"unnamed": "kUnnamedB"})", Currency::Coin, "this enum has no registered names"},
  };
  for (const Case& c : cases) {
    AllFields a;
    JsonReader reader("enums.json");
    bool ok = type->ReadFields(&a, json::parse(c.input), reader);
    // An empty error text makes the right side true, so rows without a text must read and rows
    // with one must fail.
    EXPECT_EQ(ok, *c.error == 0) << c.input << " " << reader.error();
    if (ok)
      EXPECT_EQ(a.currency, c.currency) << c.input;
    else
      EXPECT_NE(reader.error().find(c.error), std::string::npos) << reader.error();
  }
  AllFields a;
  // The writing side of the rule for unnamed numbers: 3 is written as a number, which the reader
  // accepts again.
  a.currency = static_cast<Currency>(3);
  JsonWriter writer;
  EXPECT_EQ(type->WriteFields(&a, writer)["currency"], 3);
}

TEST(Reflection, BadValuesNameTheFieldAndWhatWasExpected) {
  UseTestData();
  const TypeInfo* type = TypeRegistry::Find("AllFields");
  // The text is matched as part of the whole message, so one row is enough to check the prefix
  // with the file name and the others start at the path.
  struct Case {
    const char* input;
    const char* error;
  };
  // Paths follow the nesting, with array positions counted from 0: /rewards/1/amount is the amount
  // of the second reward. An unknown key is an error rather than ignored, so a misspelt field
  // cannot go unnoticed. The rows with asset paths end with the reason the asset loader gave.
  const Case cases[] = {
      {R"({"count": "x"})", "Bad data file t.json at /count: expected an integer, found a string"},
      {R"({"count": 2.5})", "at /count: expected an integer, found 2.5"},
      {R"({"count": 3000000000})",
       "at /count: expected an integer from -2147483648 to 2147483647, found 3000000000"},
      {R"({"bits": -1})", "at /bits: expected an integer from 0 to 4294967295, found -1"},
      {R"({"ratio": "fast"})", "at /ratio: expected a number, found a string"},
      {R"({"ratio": 1e300})", "at /ratio: number too large"},
      {R"({"flag": 1})", "at /flag: expected true or false, found a number"},
      {R"({"label": null})", "at /label: expected a string, found null"},
      {R"({"v3": [1, 2]})", "at /v3: expected an array of 3 numbers, found an array"},
      {R"({"v3": [1, "y", 3]})", "at /v3/1: expected a number, found a string"},
      {R"({"turn": [0, 0, 0, 0]})", "at /turn: a rotation quaternion needs a length above zero"},
      {R"({"tint": "#12"})", "at /tint: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"#12\""},
      {R"({"tint": [1, 0]})", "at /tint: expected a colour [r, g, b, a] or \"#RRGGBB\", found an array"},
      {R"({"rewards": [{"amount": 1}, {"amount": "x"}]})", "at /rewards/1/amount: expected an integer"},
      {R"({"rewards": [{"amonut": 1}]})",
       "at /rewards/0/amonut: unknown field \"amonut\" of Reward (its fields: amount, currency, _where)"},
      {R"({"prices": {"hat": "x"}})", "at /prices/hat: expected an integer, found a string"},
      {R"({"speed": 1})", "at /speed: unknown field \"speed\" of AllFields"},
      {R"({"_object": {"ref": 1}})",
       "at /_object: references {\"ref\": <id>} can only be used in scene and prefab files"},
      {R"({"_object": 5})", "at /_object: expected a reference {\"ref\": <id>} or null, found a number"},
      {R"({"table": 3})",
       "at /table: expected an asset path (\"tables/Example.json\") or null, found a number"},
      {R"({"table": "tables/Missing.json"})",
       "at /table: cannot load asset \"tables/Missing.json\": Data file not found: "},
      {R"({"table": "../outside.json"})",
       "at /table: cannot load asset \"../outside.json\": Asset path leaves the data folder"},
      {R"([1])", "at the top level: expected an object with the fields of AllFields, found an array"},
  };
  for (const Case& c : cases) {
    AllFields a;
    // A new reader for each row keeps the error of an earlier row from satisfying the check.
    JsonReader reader("t.json");
    EXPECT_FALSE(type->ReadFields(&a, json::parse(c.input), reader)) << c.input;
    EXPECT_NE(reader.error().find(c.error), std::string::npos)
        << "input: " << c.input << "\nerror: " << reader.error();
  }
}

TEST(Reflection, GameModulesAddTheirOwnValueTypes) {
  // Registers Wallet directly because the shared list does not include it. No asset is loaded, so
  // the data root is not needed either.
  const TypeInfo* type = TypeRegistry::Register<Wallet>();
  ASSERT_NE(type, nullptr);
  Wallet w;
  JsonReader reader("wallet.json");
  ASSERT_TRUE(type->ReadFields(&w, json::parse(R"({"cash": "12.34", "history": ["1.05", "0.5"]})"), reader))
      << reader.error();
  EXPECT_EQ(w.cash.cents, 1234);
  ASSERT_EQ(w.history.size(), 2u);
  // "0.5" is read as a decimal number, so it means 50 cents and not 5; it is written back as
  // "0.50".
  EXPECT_EQ(w.history[1].cents, 50);
  JsonWriter writer;
  EXPECT_EQ(type->WriteFields(&w, writer), json::parse(R"({"cash": "12.34", "history": ["1.05", "0.50"]})"));
  EXPECT_FALSE(type->ReadFields(&w, json::parse(R"({"cash": 12})"), reader));
  EXPECT_NE(reader.error().find("at /cash: expected an amount \"12.34\", found a number"), std::string::npos);
}

TEST(Reflection, ColoursParseHexInEitherCase) {
  Color c;
  ASSERT_TRUE(Color::FromHex("#3366cc", c));
  // 33, 66 and CC are 51, 102 and 204, and divided by 255 they give 0.2, 0.4 and 0.8. Without an
  // alpha pair the alpha is 1.
  EXPECT_EQ(c, Color(0.2f, 0.4f, 0.8f, 1.0f));
  EXPECT_EQ(c.ToHex(), "#3366CCFF");
  ASSERT_TRUE(Color::FromHex("#FFFFFF00", c));
  EXPECT_EQ(c.a, 0.0f);
  // Covers a missing '#', a letter outside A to F, and wrong lengths: five digits in "#33669",
  // seven in "#3366991".
  for (const char* bad : {"", "#", "336699", "#33669", "#3366ZZ", "#3366991"})
    EXPECT_FALSE(Color::FromHex(bad, c)) << bad;
}

}  // namespace
