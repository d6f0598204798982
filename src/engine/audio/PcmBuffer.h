#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Decoded sound: interleaved signed 16-bit samples (frame 0 channel 0, frame 0 channel 1, ...).
struct PcmBuffer {
  int channels = 0;
  int sampleRate = 0;
  std::vector<int16_t> samples;

  int64_t FrameCount() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
};

// Limits every decoder enforces, so a damaged header cannot ask for absurd amounts of memory.
struct PcmLimits {
  static constexpr int kMaxChannels = 8;
  static constexpr int kMinSampleRate = 1000;
  static constexpr int kMaxSampleRate = 192000;
  static constexpr int64_t kMaxSeconds = 15 * 60;
};

}  // namespace engine
