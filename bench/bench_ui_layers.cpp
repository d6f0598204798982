// The layer manager's cost: opening and closing a cached popup, and whether that allocates.
//
// Allocations are counted with a replaced global operator new (this program only). Each benchmark
// opens and closes the popup once before measuring, so the instance is cached and its lists have
// grown; the counters then give the allocations of one cycle:
//   BM_CachedPopupNoTransition  ShowLayer(POPUP) + Close() of a popup without transition: the
//                               manager's own path (bands, cache, names, life cycle) and the
//                               engine's activation of the layer's objects
//   BM_ActivationOnly           the same popup's SetActive(true) + SetActive(false) alone: what the
//                               engine's activation costs in that cycle
//   BM_CachedPopupZoomCycle     the game's popup as authored (Zoom tween in and out): open, frames
//                               until it is interactable, close, frames until it is cached again
//
// Run: cmake --preset bench && cmake --build build/bench --target bench_bench_ui_layers &&
//      build/bench/bench/bench_ui_layers
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

#include <benchmark/benchmark.h>

#include "engine/EngineTypes.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Prefab.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiWorld.h"
#include "game/ui/AbsUICanvas.h"
#include "game/ui/DataUICanvas.h"
#include "game/ui/UICanvasController.h"
#include "game/ui/UICanvasKey.h"
#include "game/ui/UiFrameworkTypes.h"

namespace {
std::uint64_t gAllocations = 0;
}  // namespace

// Not inlined, so that the compiler never pairs an inlined malloc with a free it cannot see through.

[[gnu::noinline]] void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++gAllocations;
  return std::malloc(size ? size : 1);
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  ++gAllocations;
  return std::malloc(size ? size : 1);
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A world with its UI service, a UI camera and a layer manager holding the game's popup template.
struct Scene {
  Scene() {
    engine::Log::SetStderrEnabled(false);
    engine::World::SetCurrent(&world);
    engine::Assets::SetDataRoot(SALVAGE_DATA_DIR);
    engine::Screen::SetSize(1080, 1920);
    engine::RegisterEngineTypes();
    game::RegisterUiFrameworkTypes();
    auto table = std::make_shared<game::DataUICanvas>();
    table->listLayer.resize(29);
    table->listLayer[static_cast<size_t>(game::UICanvasKey::POPUP)] =
        engine::Assets::Load<engine::Prefab>("ui/layers/POPUP.json");
    engine::GameObject* cameraObject = world.CreateGameObject("UICamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->farClipPlane = 3000.0f;
    controller = world.CreateGameObject("UIRoot")->AddComponent<game::UICanvasController>();
    controller->uiCamera = camera;
    controller->data = engine::AssetRef<game::DataUICanvas>("bench/DataUICanvas", table);
    world.Step(kFrame);
  }
  ~Scene() { engine::Log::SetStderrEnabled(true); }

  // Frames until the popup's transition is over (open or close).
  void Settle(game::AbsUICanvas* popup) {
    for (int i = 0; i < 60 && popup->IsTransitionPlaying(); ++i) world.Step(kFrame);
  }

  engine::World world;
  engine::UiWorld ui{world};
  game::UICanvasController* controller = nullptr;
};

void BM_CachedPopupNoTransition(benchmark::State& state) {
  Scene scene;
  game::AbsUICanvas* popup = scene.controller->ShowLayer(game::UICanvasKey::POPUP);
  popup->layerAnimType = game::AbsUICanvas::AnimType::None;
  popup->Close();
  scene.world.Step(kFrame);
  std::uint64_t cycles = 0;
  const std::uint64_t before = gAllocations;
  for (auto _ : state) {
    game::AbsUICanvas* shown = scene.controller->ShowLayer(game::UICanvasKey::POPUP);
    benchmark::DoNotOptimize(shown);
    shown->Close();
    ++cycles;
  }
  state.counters["allocs_per_cycle"] =
      static_cast<double>(gAllocations - before) / static_cast<double>(cycles ? cycles : 1);
}
BENCHMARK(BM_CachedPopupNoTransition);

void BM_ActivationOnly(benchmark::State& state) {
  Scene scene;
  game::AbsUICanvas* popup = scene.controller->ShowLayer(game::UICanvasKey::POPUP);
  popup->layerAnimType = game::AbsUICanvas::AnimType::None;
  popup->Close();
  engine::GameObject* go = popup->gameObject();
  std::uint64_t cycles = 0;
  const std::uint64_t before = gAllocations;
  for (auto _ : state) {
    go->SetActive(true);
    go->SetActive(false);
    ++cycles;
  }
  state.counters["allocs_per_cycle"] =
      static_cast<double>(gAllocations - before) / static_cast<double>(cycles ? cycles : 1);
}
BENCHMARK(BM_ActivationOnly);

void BM_CachedPopupZoomCycle(benchmark::State& state) {
  Scene scene;
  game::AbsUICanvas* popup = scene.controller->ShowLayer(game::UICanvasKey::POPUP);
  scene.Settle(popup);
  popup->Close();
  scene.Settle(popup);
  std::uint64_t cycles = 0;
  std::uint64_t frameAllocations = 0;
  std::uint64_t callAllocations = 0;  // inside ShowLayer and Close (the tweens are built there)
  const std::uint64_t before = gAllocations;
  for (auto _ : state) {
    std::uint64_t mark = gAllocations;
    game::AbsUICanvas* shown = scene.controller->ShowLayer(game::UICanvasKey::POPUP);
    callAllocations += gAllocations - mark;
    scene.Settle(shown);
    mark = gAllocations;
    shown->Close();
    callAllocations += gAllocations - mark;
    scene.Settle(shown);
    ++cycles;
  }
  const std::uint64_t cycleAllocations = gAllocations - before;
  // The same number of frames with nothing opening, for comparison.
  const std::uint64_t idleBefore = gAllocations;
  for (int i = 0; i < 44; ++i) scene.world.Step(kFrame);
  frameAllocations = gAllocations - idleBefore;
  state.counters["allocs_per_cycle"] =
      static_cast<double>(cycleAllocations) / static_cast<double>(cycles ? cycles : 1);
  state.counters["allocs_44_idle_frames"] = static_cast<double>(frameAllocations);
  state.counters["allocs_in_open_close_calls"] =
      static_cast<double>(callAllocations) / static_cast<double>(cycles ? cycles : 1);
}
BENCHMARK(BM_CachedPopupZoomCycle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
