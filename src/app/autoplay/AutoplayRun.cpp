/*
 * Plays a batch of headless bot runs one after another, a fresh bot and an emptied profile folder
 * for each seed. Each run's report is completed here, summed up on stdout and written at once,
 * then kept in memory for the spread, which is written after the last run. The first failure ends
 * the batch with its status.
 */
#include "app/autoplay/AutoplayRun.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "app/autoplay/AutoplayBot.h"

namespace app {
namespace {

std::string TimeText(double seconds) {
  if (seconds < 0.0) return "not reached";
  char buffer[32];
  std::snprintf(buffer, sizeof(buffer), "%.0f s", seconds);
  return buffer;
}

// The negative value for a missing key is what TimeText prints as "not reached".
double Milestone(const std::map<int, double>& times, int key) {
  const auto it = times.find(key);
  return it == times.end() ? -1.0 : it->second;
}

}  // namespace

int RunAutoplay(const RunOptions& options, const AutoplayOptions& autoplay, bool dataDirGiven) {
  std::vector<AutoplayReport> reports;
  // A given data folder wins over the report folder, which wins over the system's temporary one.
  const std::filesystem::path profiles =
      dataDirGiven
          ? options.dataDir
          : (!autoplay.reportDir.empty() ? autoplay.reportDir
                                         : std::filesystem::temp_directory_path() / "salvage-isles-autoplay");
  for (uint64_t i = 0; i < autoplay.seeds; ++i) {
    RunOptions run = options;
    // A first seed of 7 with 3 seeds plays 7, 8 and 9.
    run.seed = options.seed + i;
    run.dataDir = profiles / ("profile-seed-" + std::to_string(run.seed));
    std::error_code ec;
    std::filesystem::remove_all(run.dataDir, ec);  // our own folder: every run starts from nothing
    std::filesystem::create_directories(run.dataDir, ec);
    AutoplayBot::Options botOptions;
    botOptions.minutes = autoplay.minutes;
    // Only the variable's presence counts, so an empty value or "0" turns the trace on as well.
    botOptions.trace = std::getenv("SALVAGE_AUTOPLAY_TRACE") != nullptr;
    botOptions.checkpointDir = autoplay.reportDir;
    botOptions.seed = run.seed;
    AutoplayBot bot(botOptions);
    const auto start = std::chrono::steady_clock::now();
    const int status = RunHeadless(run, &bot);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // No spread is written then, but the reports of earlier seeds are already on disk.
    if (status != 0) return status;
    // A copy, because the bot ends with this pass of the loop and hands out its report as const,
    // while the seed and wall time are still to be filled in.
    AutoplayReport report = bot.report();
    report.seed = run.seed;
    report.wallSeconds = wall;
    const auto home = report.buildingLevelAt.find(1);
    std::printf("autoplay seed %llu: %.0f game s in %.1f wall s; home base 1 %s, island 4 %s, statue %s\n",
                static_cast<unsigned long long>(run.seed), report.endTime, wall,
                TimeText(home == report.buildingLevelAt.end() ? -1.0 : Milestone(home->second, 1)).c_str(),
                TimeText(Milestone(report.islandOpenAt, 4)).c_str(), TimeText(report.StatueAt()).c_str());
    if (!autoplay.reportDir.empty()) {
      std::string error;
      if (!WriteReport(report, autoplay.reportDir, error)) {
        std::fprintf(stderr, "salvage-isles: %s\n", error.c_str());
        return 2;
      }
    }
    reports.push_back(std::move(report));
  }
  if (!autoplay.reportDir.empty()) {
    std::string error;
    if (!WriteSpread(reports, autoplay.reportDir, error)) {
      std::fprintf(stderr, "salvage-isles: %s\n", error.c_str());
      return 2;
    }
    std::printf("autoplay report: %s\n", autoplay.reportDir.string().c_str());
  }
  return 0;
}

}  // namespace app
