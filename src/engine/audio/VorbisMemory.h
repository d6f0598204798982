#pragma once

#include <cstddef>

namespace engine {

// The memory of the stb_vorbis decoder (StbVorbis.cpp). Every block it takes is listed, so
// that what it forgets to free on some error paths of damaged files can be taken back once the
// decoder is closed. Only one decoder is open at a time (the engine is single-threaded and a
// clip is decoded in one call).
class VorbisMemory {
 public:
  // Frees every block still held; call only when no decoder is open.
  static void ReleaseAll();
  // Bytes held now.
  static size_t Held();
};

}  // namespace engine
