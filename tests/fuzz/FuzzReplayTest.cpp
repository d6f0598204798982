// Every input kept in fuzz/regressions/<target>/ (each one a fault a fuzzer found, since fixed) is
// run through its target's own code, so the fix stays proven in the ordinary builds.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FuzzTarget.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string>& Failures() {
  static std::vector<std::string> failures;
  return failures;
}

void RecordFailure(const std::string& message) { Failures().push_back(message); }

const fs::path kRegressions = SALVAGE_FUZZ_REGRESSIONS_DIR;

std::vector<fs::path> KeptInputs(const std::string& target) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& item : fs::directory_iterator(kRegressions / target, ec))
    if (item.is_regular_file()) files.push_back(item.path());
  std::sort(files.begin(), files.end());
  return files;
}

class FuzzRegressions : public ::testing::TestWithParam<fuzz::Target> {};

TEST_P(FuzzRegressions, KeptInputsPassTheirChecks) {
  fuzz::SetFailureHandler(&RecordFailure);
  for (const fs::path& file : KeptInputs(GetParam().name)) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    Failures().clear();
    GetParam().run(bytes.data(), bytes.size());
    for (const std::string& failure : Failures())
      ADD_FAILURE() << file.filename().string() << ": " << failure;
  }
  fuzz::SetFailureHandler(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressions, ::testing::ValuesIn(fuzz::Targets()),
                         [](const ::testing::TestParamInfo<fuzz::Target>& param) {
                           return std::string(param.param.name);
                         });

// A folder of kept inputs names a target that exists (a misspelt one would never be replayed).
TEST(FuzzRegressionFolders, NameKnownTargets) {
  std::error_code ec;
  for (const auto& item : fs::directory_iterator(kRegressions, ec)) {
    if (!item.is_directory()) continue;
    const std::string name = item.path().filename().string();
    const auto& targets = fuzz::Targets();
    EXPECT_TRUE(
        std::any_of(targets.begin(), targets.end(), [&](const fuzz::Target& t) { return name == t.name; }))
        << "fuzz/regressions/" << name << " is no fuzz target";
  }
  EXPECT_FALSE(ec) << ec.message();
}

}  // namespace
