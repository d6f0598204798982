#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/PcmBuffer.h"

namespace engine {

// Reads Ogg Vorbis files (one logical stream) through stb_vorbis. Before decoding, the Ogg pages
// are walked and checked (capture pattern, checksum, one stream, complete last page marked as
// the end of the stream), so a truncated or damaged file fails with a reason instead of
// yielding part of the sound. The decoded length is checked against the stream's final granule
// position.
class OggDecoder {
 public:
  // True when the bytes start with an Ogg page ("OggS").
  static bool Recognizes(const uint8_t* data, size_t size);
  static bool Decode(const uint8_t* data, size_t size, PcmBuffer& out, std::string& error);
};

}  // namespace engine
