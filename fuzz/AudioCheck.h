#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzTarget.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/PcmBuffer.h"

namespace fuzz {

// Decodes the bytes as a sound file. A clip that comes out keeps to the decoders' limits; no clip
// comes with a reason.
inline void DecodeAndCheck(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto clip = engine::AudioClip::TryDecode("Fuzz.bin", data, size, error);
  if (!clip) {
    FUZZ_CHECK(!error.empty(), "a file was refused without a reason");
    return;
  }
  FUZZ_CHECK(clip->channels() >= 1 && clip->channels() <= engine::PcmLimits::kMaxChannels, "channel count");
  FUZZ_CHECK(clip->frequency() >= engine::PcmLimits::kMinSampleRate &&
                 clip->frequency() <= engine::PcmLimits::kMaxSampleRate,
             "sample rate");
  FUZZ_CHECK(clip->samples() > 0 && clip->data().size() % static_cast<std::size_t>(clip->channels()) == 0,
             "a clip without whole sample frames");
  FUZZ_CHECK(clip->samples() <= engine::PcmLimits::kMaxSeconds * clip->frequency(), "longer than the limit");
  FUZZ_CHECK(clip->GetSample(clip->samples() - 1, clip->channels() - 1) >= -1.0f, "last sample");
}

}  // namespace fuzz
