#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/PcmBuffer.h"

namespace engine {

// Reads RIFF/WAVE files with PCM samples of 8 bits (unsigned) or 16 bits (signed, little endian),
// 1 to 8 channels, plain or in WAVE_FORMAT_EXTENSIBLE form. Chunks other than "fmt " and "data"
// are skipped. Anything else (compressed or float samples, truncated chunks, a missing "fmt " or
// "data" chunk) fails with a short English reason in `error`.
class WavDecoder {
 public:
  // True when the bytes start like a WAV file ("RIFF" .... "WAVE").
  static bool Recognizes(const uint8_t* data, size_t size);
  static bool Decode(const uint8_t* data, size_t size, PcmBuffer& out, std::string& error);
};

}  // namespace engine
