#pragma once

#include <vector>

#include "engine/haptics/Haptics.h"

namespace engine {

// Haptics that vibrate nothing and keep a list of what was played, for tests and headless runs.
class RecordingHaptics : public Haptics {
 public:
  void Play(HapticPattern pattern) override { _played.push_back(pattern); }

  const std::vector<HapticPattern>& played() const { return _played; }
  int Count(HapticPattern pattern) const;
  void Clear() { _played.clear(); }

 private:
  std::vector<HapticPattern> _played;
};

}  // namespace engine
