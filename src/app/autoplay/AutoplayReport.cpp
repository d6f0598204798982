/*
 * Turns the samples of a bot run into the times at which things were first seen, and writes those
 * as JSON. Add stores each sample and passes it to Milestones, whose first-seen maps feed ToJson
 * for a single run and MilestoneTimes for the spread over several runs. Times are only as fine as
 * the sampling step, and samples must be added in time order because the first entry for a
 * milestone is kept.
 */
#include "app/autoplay/AutoplayReport.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

namespace app {
namespace {

using nlohmann::json;

// The result is a number or a string, so readers of the report must expect both types under the
// same key.
json TimeOrNot(const std::map<int, double>& times, int key) {
  const auto it = times.find(key);
  if (it == times.end()) return "not reached";
  return it->second;
}

// Every milestone of a report by name: "building 1 level 2", "island 3", "statue".
std::map<std::string, double> MilestoneTimes(const AutoplayReport& r) {
  std::map<std::string, double> out;
  for (const auto& [id, levels] : r.buildingLevelAt)
    for (const auto& [level, t] : levels)
      out["building " + std::to_string(id) + " level " + std::to_string(level)] = t;
  for (const auto& [island, t] : r.islandOpenAt) out["island " + std::to_string(island)] = t;
  if (r.StatueAt() >= 0.0) out["statue"] = r.StatueAt();
  return out;
}

bool WriteFile(const std::filesystem::path& file, const std::string& text, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    error = "cannot make the report folder " + file.parent_path().string() + ": " + ec.message();
    return false;
  }
  // An existing file is replaced. The stream is closed before it is tested, so that a failure
  // while flushing the last buffered bytes is reported too.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace

void AutoplayReport::Add(const Sample& s) {
  timeline.push_back(s);
  Milestones(s);
}

void AutoplayReport::Milestones(const Sample& s) {
  // A level skipped between two samples gets the time of the later one: level 1 at 20 s and level
  // 3 at 30 s record levels 2 and 3 at 30 s. Emplace leaves earlier times alone, and level 0 adds
  // no entry.
  for (const auto& [id, level] : s.buildings)
    for (int l = 1; l <= level; ++l) buildingLevelAt[id].emplace(l, s.t);
  // The count stands for the indexes below it, so 3 open islands mark 0, 1 and 2.
  for (int i = 0; i < s.islandsOpen; ++i) islandOpenAt.emplace(i, s.t);
}

double AutoplayReport::StatueAt() const {
  const auto it = buildingLevelAt.find(statueId);
  if (it == buildingLevelAt.end() || it->second.empty()) return -1.0;
  return it->second.begin()->second;
}

std::string AutoplayReport::ToJson() const {
  json doc;
  doc["seed"] = seed;
  doc["minutes"] = minutes;
  doc["sampleSeconds"] = sampleSeconds;
  doc["endTime"] = endTime;
  doc["wallSeconds"] = wallSeconds;
  json samples = json::array();
  for (const Sample& s : timeline) {
    json j;
    j["t"] = s.t;
    j["wallet"] = s.wallet;
    j["backpack"] = s.backpack;
    j["backpackSlots"] = s.backpackSlots;
    j["backpackMax"] = s.backpackMax;
    json levels = json::object();
    for (const auto& [id, level] : s.buildings) levels[std::to_string(id)] = level;
    j["buildings"] = levels;
    j["islandsOpen"] = s.islandsOpen;
    j["deaths"] = s.deaths;
    j["boosters"] = s.boosters;
    j["adsAsked"] = s.adsAsked;
    samples.push_back(std::move(j));
  }
  doc["timeline"] = std::move(samples);

  json summary;
  json buildingsJ = json::object();
  // The names decide which buildings are listed; one without recorded levels gets an empty object.
  for (const auto& [id, name] : buildingNames) {
    json b;
    b["name"] = name;
    json levels = json::object();
    const auto it = buildingLevelAt.find(id);
    if (it != buildingLevelAt.end())
      for (const auto& [level, t] : it->second) levels[std::to_string(level)] = t;
    b["levels"] = levels;
    buildingsJ[std::to_string(id)] = b;
  }
  summary["buildings"] = buildingsJ;
  json islands = json::object();
  // Index 0 is left out. With an islandCount of 5 the keys run from 1 to 4, and more if higher
  // indexes were recorded.
  for (int i = 1; i < std::max(islandCount, static_cast<int>(islandOpenAt.size())); ++i)
    islands[std::to_string(i)] = TimeOrNot(islandOpenAt, i);
  summary["islands"] = islands;
  const auto home = buildingLevelAt.find(1);
  summary["firstHomeBase"] = home == buildingLevelAt.end() ? json("not reached") : TimeOrNot(home->second, 1);
  summary["statue"] = StatueAt() >= 0.0 ? json(StatueAt()) : json("not reached");
  summary["deaths"] = deaths;
  summary["boosters"] = boosters;
  summary["adsAsked"] = adsAsked;
  summary["challengesClaimed"] = challenges;
  doc["summary"] = summary;
  return doc.dump(1);
}

bool WriteReport(const AutoplayReport& report, const std::filesystem::path& dir, std::string& error) {
  return WriteFile(dir / ("report-seed-" + std::to_string(report.seed) + ".json"), report.ToJson(), error);
}

bool WriteSpread(const std::vector<AutoplayReport>& reports, const std::filesystem::path& dir,
                 std::string& error) {
  std::map<std::string, std::vector<double>> times;
  json seeds = json::array();
  for (const AutoplayReport& r : reports) {
    seeds.push_back(r.seed);
    for (const auto& [name, t] : MilestoneTimes(r)) times[name].push_back(t);
  }
  json milestones = json::object();
  // A list holds only the runs that reached the milestone and has at least one entry, so front and
  // back exist. For an even count the median is the upper middle one: 10, 20, 30, 40 gives index
  // 2, which is 30.
  for (auto& [name, list] : times) {
    std::sort(list.begin(), list.end());
    json m;
    m["times"] = list;
    m["reached"] = list.size();
    m["min"] = list.front();
    m["median"] = list[list.size() / 2];
    m["max"] = list.back();
    milestones[name] = m;
  }
  json doc;
  doc["seeds"] = seeds;
  doc["runs"] = reports.size();
  doc["milestones"] = milestones;
  return WriteFile(dir / "spread.json", doc.dump(1), error);
}

}  // namespace app
