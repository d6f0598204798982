// Saving the player's progress: a 500-key store written crash-safe (temp file, fsync, backup link,
// rename, folder fsync). Target: under 2 ms per Save().
#include <filesystem>
#include <string>
#include <system_error>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace {

std::filesystem::path BenchFolder(const char* name) {
  // Builds the path without creating anything. The process id keeps simultaneous runs apart, and
  // name separates the benchmarks within one run.
  return std::filesystem::temp_directory_path() /
         (std::string("salvage-bench-") + name + "-" + std::to_string(::getpid()));
}

// 500 keys shaped like the game's: building slots, upgrade levels, rates and quest texts.
void FillProgress(engine::KeyValueStore& store) {
  static const char* const materials[] = {"YBRICK", "YWOOD", "YSTONE", "YGLASS", "YSTEEL"};
  // Numbers the int keys from 0 and varies their values: region 1, building 2, YBRICK is key 5 and
  // gets 1000 + 20 + 5 = 1025. 5 regions x 10 buildings x 5 materials give 250 keys; the 150
  // floats and 100 strings below bring the store to 500.
  int count = 0;
  for (int region = 1; region <= 5 && count < 250; ++region) {
    for (int building = 1; building <= 10 && count < 250; ++building) {
      for (const char* material : materials) {
        store.SetInt("keySaveCurrentStoreBuilding_R" + std::to_string(region) + "_B" +
                         std::to_string(building) + "_" + material,
                     region * 1000 + building * 10 + count % 7);
        ++count;
      }
    }
  }
  for (int i = 0; i < 150; ++i) {
    store.SetFloat("keyProductionRate_Island" + std::to_string(i % 6) + "_Machine" + std::to_string(i),
                   0.75f + static_cast<float>(i) * 0.013f);
  }
  for (int i = 0; i < 100; ++i) {
    // Mixes short and longer texts: quest 42 holds done, while quest 43 holds a small JSON text
    // with step 3.
    store.SetString("keyQuestState_Chapter" + std::to_string(i / 10) + "_Quest" + std::to_string(i),
                    i % 3 == 0 ? "done" : "{\"step\":" + std::to_string(i % 5) + ",\"seen\":true}");
  }
}

void BM_StoreSave500Keys(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  const std::filesystem::path folder = BenchFolder("store-save");
  std::error_code ec;
  // The library may call this function several times in one process, so each call clears what an
  // earlier one could have left. A folder that does not exist is not an error here.
  std::filesystem::remove_all(folder, ec);
  {
    engine::KeyValueStore store(folder / "progress.json");
    FillProgress(store);
    // The size check would catch keys that collide. After SkipWithError the loop below runs no
    // iterations.
    if (store.Size() != 500 || !store.Save()) state.SkipWithError("could not set up the store");
    int coins = 0;
    for (auto _ : state) {
      // One real change per save, so every iteration writes the file.
      store.SetInt("keySaveCurrentStoreBuilding_R1_B2_YBRICK", ++coins);
      if (!store.Save()) {
        state.SkipWithError("Save failed");
        // SkipWithError does not end a loop already under way, so the break must.
        break;
      }
    }
    state.counters["file_bytes"] =
        static_cast<double>(std::filesystem::file_size(folder / "progress.json", ec));
  }
  std::filesystem::remove_all(folder, ec);
  engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_StoreSave500Keys)->Unit(benchmark::kMicrosecond);

void BM_StoreOpen500Keys(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  const std::filesystem::path folder = BenchFolder("store-open");
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  {
    // The inner block destroys this store before the timed loop opens the same file.
    engine::KeyValueStore store(folder / "progress.json");
    FillProgress(store);
    if (!store.Save()) state.SkipWithError("could not set up the store");
  }
  for (auto _ : state) {
    // The store lives for one pass, so its destruction is timed along with the opening.
    engine::KeyValueStore store(folder / "progress.json");
    benchmark::DoNotOptimize(store.Size());
  }
  std::filesystem::remove_all(folder, ec);
  engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_StoreOpen500Keys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
