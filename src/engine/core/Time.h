#pragma once

#include <cstdint>

namespace engine {

// The game clock of one world. Times are in seconds.
struct TimeState {
  double time = 0.0;               // scaled game time at the start of this frame (fixed time in a fixed step)
  double deltaTime = 0.0;          // scaled duration of this frame (fixedDeltaTime in a fixed step)
  double unscaledTime = 0.0;       // real game seconds since start, not affected by timeScale
  double unscaledDeltaTime = 0.0;  // this frame's duration before scaling
  double fixedDeltaTime = 0.02;    // duration of one fixed step
  double fixedTime = 0.0;          // scaled time of the last fixed step
  double timeScale = 1.0;          // 0 stops scaled time and fixed steps
  double maximumDeltaTime = 1.0 / 3.0;  // longer frames are clamped to this
  int64_t frameCount = 0;               // frames begun so far; the first frame is 1
  int targetFrameRate = 60;             // a wish for the front end; headless runs step 1/60 s
  bool inFixedStep = false;

  // Where fixed steps stand between frames.
  double fixedAccumulator = 0.0;
};

// Static access to the current world's clock, in the style game code expects
// (Time::deltaTime() inside an Update).
class Time {
 public:
  static double time();
  static float deltaTime();
  static double unscaledTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static double fixedTime();
  static float timeScale();
  static void SetTimeScale(double value);
  static int64_t frameCount();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static const TimeState* State();
};

}  // namespace engine
