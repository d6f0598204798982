#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace app {
class GameSession;
}

namespace web {

// The page's own frame counters (milliseconds of the page clock): when the first frame was
// drawn, and over the last `kWindow` frames the mean and the longest time one frame's work took
// (the step and the draw calls, not waiting for the display) and the mean time from one frame's
// start to the next.
struct FrameCounters {
  static constexpr int kWindow = 120;
  int64_t frames = 0;
  double firstFrameAt = -1.0;
  double workMs = 0.0;
  double workMaxMs = 0.0;
  double intervalMs = 0.0;

  void FrameDone(double startedAt, double endedAt);

 private:
  std::array<double, kWindow> _work{};
  std::array<double, kWindow> _interval{};
  int _count = 0, _intervals = 0;  // entries in the windows so far (up to kWindow)
  int _next = 0, _nextInterval = 0;
  double _lastStart = -1.0;
};

// What the game shows, as one JSON object for the page's test hook:
//   frames, firstFrameMs, frameWorkMs, frameWorkMaxMs, frameIntervalMs   (the counters)
//   canvas {cssWidth, cssHeight, width, height}
//   store {load: "Loaded"|..., saveProblem}
//   regionLoaded, termsOpen, agreeButton {x, y} (page coordinates, when the terms are open)
//   player {x, y, z} (when placed), wallet [coin, brick, silver, gold]
std::string StateJson(app::GameSession& session, const FrameCounters& counters, double cssWidth,
                      double cssHeight, int width, int height);

}  // namespace web
