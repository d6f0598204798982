#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace app {

// What one autoplay run saw: a timeline sampled every few game seconds and the game time at which
// each milestone was first seen (a building level, an island open, the statue).
struct AutoplayReport {
  struct Sample {
    double t = 0.0;
    std::map<std::string, int> wallet;    // currency name -> held
    std::map<std::string, int> backpack;  // currency name -> carried
    int backpackSlots = 0;
    int backpackMax = 0;
    std::map<int, int> buildings;  // building id -> level (shown buildings only)
    int islandsOpen = 0;
    int deaths = 0;
    int boosters = 0;
    int adsAsked = 0;
  };
  uint64_t seed = 0;
  double minutes = 0.0;
  double sampleSeconds = 0.0;
  std::vector<Sample> timeline;
  std::map<int, std::map<int, double>> buildingLevelAt;  // id -> level -> first time
  std::map<int, std::string> buildingNames;
  std::map<int, double> islandOpenAt;  // island index -> first time seen open
  int statueId = 0;
  int islandCount = 0;
  int deaths = 0;
  int boosters = 0;
  int adsAsked = 0;
  int challenges = 0;  // rewards claimed
  double endTime = 0.0;
  double wallSeconds = 0.0;

  // Records `s`, and every milestone it shows for the first time.
  void Add(const Sample& s);
  void Milestones(const Sample& s);
  // Seconds to the statue, or a negative value when it was not reached.
  double StatueAt() const;
  std::string ToJson() const;
};

// Writes `report` as DIR/report-seed-S.json; false with `error` set when it cannot.
bool WriteReport(const AutoplayReport& report, const std::filesystem::path& dir, std::string& error);
// Writes DIR/spread.json: per milestone the times of every seed, their minimum, median and maximum,
// and how many seeds reached it.
bool WriteSpread(const std::vector<AutoplayReport>& reports, const std::filesystem::path& dir,
                 std::string& error);

}  // namespace app
