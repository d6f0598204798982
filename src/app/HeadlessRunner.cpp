#include "app/HeadlessRunner.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

namespace app {

int RunHeadless(const RunOptions& options) {
  engine::KeyValueStore store(options.dataDir / "store.json");
  engine::KeyValueStore::SetCurrent(&store);

  engine::World world;
  engine::World::SetCurrent(&world);
  world.random().Seed(options.seed);
  // Whatever the game wrote reaches the file when the application pauses or quits.
  world.AddApplicationListener([&store](std::string_view event, bool value) {
    if (event == "quit" || (event == "pause" && value)) store.Save();
  });

  const int64_t frames = options.frames >= 0 ? options.frames
                                             : static_cast<int64_t>(std::llround(options.seconds / options.frameTime));
  for (int64_t i = 0; i < frames; ++i) world.Step(options.frameTime);

  world.SendApplicationQuit();
  std::printf("headless run: %lld frames, %.2f game seconds, %zu objects, seed %llu\n",
              static_cast<long long>(world.time().frameCount), world.time().time, world.ObjectCount(),
              static_cast<unsigned long long>(options.seed));
  engine::KeyValueStore::SetCurrent(nullptr);
  return 0;
}

}  // namespace app
