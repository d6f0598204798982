/*
 * Feeds good and bad input to the service configuration, the remote values loader and the
 * size-limited record file. A bad value is expected to leave one problem text and an unset value,
 * while good values beside it still load. The record file is checked by reading it back from disk,
 * after one run and again after a second.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "sdk/JsonLinesFile.h"
#include "sdk/LocalRemoteConfig.h"
#include "sdk/ServiceConfig.h"

namespace {

// Any file left by an earlier run is removed, so a test starts without old content. Removing a
// file that does not exist is no error.
std::filesystem::path TempFile(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() /
             ("salvage-services-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(dir);
  auto path = dir / name;
  std::filesystem::remove(path);
  return path;
}

TEST(ServiceConfig, TheShippedFileIsWellFormed) {
  const sdk::ServiceConfig config =
      sdk::ServiceConfig::Load(std::filesystem::path(SALVAGE_DATA_DIR) / "config/services.json");
  // The message is evaluated only when the expectation fails, and then the list has a first entry.
  EXPECT_TRUE(config.problems.empty()) << config.problems.front();
  EXPECT_FALSE(config.mediationSdkKey.empty());
  EXPECT_EQ(config.attributionTokens.size(), 7u);
}

TEST(ServiceConfig, ValuesOfTheWrongFormAreReportedByKeyNeverByValueAndLeftEmpty) {
  struct Case {
    const char* document;
    const char* key;
  };
  // Each document holds a single wrong value, so exactly one problem is due. Two are near misses:
  // the unit id has the right length but capital letters, and the app-open id has a dash where the
  // accepted form below has a slash.
  const Case cases[] = {
      {R"({"mediation": {"sdkKey": "short-key"}})", "mediation.sdkKey"},
      {R"({"mediation": {"rewardedAdUnitId": "ABCDEF0123456789"}})", "mediation.rewardedAdUnitId"},
      {R"({"appOpen": {"ID_TIER_2": "pub-sample-0000000000000000-0000000002"}})", "appOpen.ID_TIER_2"},
      {R"({"attribution": {"appToken": "secret12345"}})", "attribution.appToken"},
      {R"({"attribution": {"tokens": {"level_1": "SECRET"}}})", "attribution.tokens.level_1"},
      {R"({"simulator": {"loadSeconds": -1}})", "simulator.loadSeconds"},
  };
  for (const Case& c : cases) {
    const nlohmann::json document = nlohmann::json::parse(c.document);
    const sdk::ServiceConfig config = sdk::ServiceConfig::FromJson(document, "services.json");
    ASSERT_EQ(config.problems.size(), 1u) << c.document;
    EXPECT_NE(config.problems[0].find(c.key), std::string::npos) << config.problems[0];
    // The text must name the key and keep the value out, so the forbidden words are the rejected
    // values themselves.
    for (const char* secret : {"short-key", "ABCDEF0123456789", "secret12345", "SECRET"})
      EXPECT_EQ(config.problems[0].find(secret), std::string::npos) << config.problems[0];
    // Index 1 holds ID_TIER_2. A rejected value is dropped, not kept beside its problem.
    EXPECT_TRUE(config.mediationSdkKey.empty() && config.rewardedAdUnitId.empty() &&
                config.attributionAppToken.empty() && config.appOpenTiers[1].empty());
  }
  const sdk::ServiceConfig good = sdk::ServiceConfig::FromJson(
      R"({"mediation": {"rewardedAdUnitId": "abcdef0123456789", "sdkKey": ""},
          "appOpen": {"ID_TIER_1": "pub-sample-0000000000000000/0000000001"}})"_json,
      "services.json");
  EXPECT_TRUE(good.problems.empty());
  EXPECT_EQ(good.rewardedAdUnitId, "abcdef0123456789");
}

TEST(RemoteConfigFile, AMalformedFileIsReportedAndTheDefaultsStay) {
  const auto path = TempFile("remote.json");
  sdk::Timeline timeline;
  struct Case {
    const char* text;
    bool readable;
    const char* problem;
  };
  // The first text is broken JSON and the second is valid but not an object, so both give no
  // values. In the third only the object-valued key is refused, and FIRST_INTER_COOLDOWN still
  // loads.
  const Case cases[] = {
      {R"({"NEW_INTER_CONDITION": true,)", false, "not valid JSON"},
      {R"([1, 2])", false, "expected an object"},
      {R"({"NEW_INTER_CONDITION": {"x": 1}, "FIRST_INTER_COOLDOWN": 2.5})", true, "\"NEW_INTER_CONDITION\""},
  };
  for (const Case& c : cases) {
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is loaded. Opening it again empties the file of the case before.
    std::ofstream(path) << c.text;
    sdk::LocalRemoteConfig remote(timeline);
    std::vector<std::string> problems;
    remote.LoadServerValues(path, problems);
    ASSERT_EQ(problems.size(), 1u) << c.text;
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    EXPECT_FALSE(remote.GetValue("NEW_INTER_CONDITION").has_value()) << c.text;
    EXPECT_EQ(remote.GetValue("FIRST_INTER_COOLDOWN").has_value(), c.readable) << c.text;
  }
}

TEST(JsonLinesFile, StaysWithinItsLimitDroppingTheOldestWholeLines) {
  const auto path = TempFile("records.jsonl");
  {
    sdk::JsonLinesFile file(path, 1000);
    // At 19 characters or more each, 100 records come to over 1900 bytes, nearly twice the limit,
    // so old lines have to go.
    for (int i = 0; i < 100; ++i) file.Append({{"event", "e"}, {"n", i}});
  }
  EXPECT_LE(std::filesystem::file_size(path), 1000u);
  const auto lines = sdk::JsonLinesFile::ReadLines(path);
  ASSERT_FALSE(lines.empty());
  // Each line must parse by itself, which a line cut in the middle would not.
  for (const std::string& line : lines) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
  EXPECT_EQ(nlohmann::json::parse(lines.back())["n"], 99) << "the newest line is kept";
  EXPECT_GT(nlohmann::json::parse(lines.front())["n"].get<int>(), 0) << "the oldest went";

  // A later run appends to what is there, within the same limit.
  sdk::JsonLinesFile again(path, 1000);
  // The file is nearly full already, so this append has to make room as well as add its line.
  again.Append({{"event", "next run"}});
  EXPECT_LE(std::filesystem::file_size(path), 1000u);
  EXPECT_EQ(nlohmann::json::parse(sdk::JsonLinesFile::ReadLines(path).back())["event"], "next run");
}

}  // namespace
