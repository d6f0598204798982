// The program's one copy of the stb_vorbis decoder (Debian's libstb-dev installs the single-file
// library as stb/stb_vorbis.h). Nothing else may compile its implementation: other files that
// need the API include it with STB_VORBIS_HEADER_ONLY and the same three options (OggDecoder.cpp).
// The engine does not link libstb, whose shared library carries another copy.
// Files are read by the engine and handed over in memory, so the stdio and push-data parts are
// left out, and samples are converted to 16 bits by the engine, so the integer output is too.
//
// A damaged file can make the decoder ask for absurd amounts of memory (a size read from the
// file, sometimes negative). Its allocations go through the guarded functions below, which refuse
// single blocks over 32 MiB and more than 128 MiB held at once; the decoder then fails with
// "out of memory" instead of taking the machine's memory (or tripping AddressSanitizer). The
// blocks are listed, and what the decoder fails to free on some error paths is taken back after
// each decode (VorbisMemory::ReleaseAll).
//
// The decoder counts on signed arithmetic wrapping around (a codeword mask (1 << 31) - 1 for a
// damaged codebook's 31-bit code); this file is compiled with -fwrapv (src/engine/CMakeLists.txt),
// which makes that defined.

// The C headers the decoder includes, first, so that the allocation macros below cannot touch
// their declarations.
#include <assert.h>
#include <limits.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>
#if defined(__linux__) || defined(__linux) || defined(__sun__) || defined(__EMSCRIPTEN__) || \
    defined(__NEWLIB__)
#include <alloca.h>
#endif

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "engine/audio/VorbisMemory.h"

namespace {

constexpr size_t kMaxBlock = size_t{32} << 20;
constexpr size_t kMaxHeld = size_t{128} << 20;

// Each block starts with this header (its size keeps the malloc alignment).
struct alignas(16) BlockHeader {
  BlockHeader* prev;
  BlockHeader* next;
  size_t size;
};

BlockHeader* gBlocks = nullptr;
size_t gHeld = 0;

void* VorbisMalloc(size_t size) {
  if (size == 0 || size > kMaxBlock || gHeld + size > kMaxHeld) return nullptr;
  auto* header = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + size));
  if (!header) return nullptr;
  header->prev = nullptr;
  header->next = gBlocks;
  header->size = size;
  if (gBlocks) gBlocks->prev = header;
  gBlocks = header;
  gHeld += size;
  return header + 1;
}

BlockHeader* HeaderOf(void* p) { return static_cast<BlockHeader*>(p) - 1; }

void VorbisFree(void* p) {
  if (!p) return;
  BlockHeader* header = HeaderOf(p);
  if (header->prev) header->prev->next = header->next;
  if (header->next) header->next->prev = header->prev;
  if (gBlocks == header) gBlocks = header->next;
  gHeld -= header->size;
  std::free(header);
}

// Unused by the parts compiled today; kept so that no realloc can bypass the list.
[[maybe_unused]] void* VorbisRealloc(void* p, size_t size) {
  if (!p) return VorbisMalloc(size);
  size_t old = HeaderOf(p)->size;
  void* fresh = VorbisMalloc(size);
  if (!fresh) return nullptr;  // the old block stays valid, as realloc promises
  std::memcpy(fresh, p, old < size ? old : size);
  VorbisFree(p);
  return fresh;
}

// The decoder finds a codebook's number of values per dimension with (int) floor(pow(r + 1, dim)),
// and a damaged setup header can give a dimension count that makes the power overflow an int (up to
// inf), which is undefined behaviour. The power is only ever compared with the entry count, which
// is below 2^24, so capping it just under 2^31 changes no comparison and keeps every cast defined.
double VorbisPow(double base, double exponent) {
  constexpr double kCeiling = 2147483647.0;
  const double power = std::pow(base, exponent);
  return power < kCeiling ? power : kCeiling;
}

}  // namespace

void engine::VorbisMemory::ReleaseAll() {
  while (gBlocks) VorbisFree(gBlocks + 1);
}

size_t engine::VorbisMemory::Held() { return gHeld; }

#define malloc(size) VorbisMalloc(size)
#define realloc(p, size) VorbisRealloc(p, size)
#define free(p) VorbisFree(p)
#define pow(base, exponent) VorbisPow(base, exponent)

// The library's own code is exempt from our warnings as a system header, but not where these
// macros expand inside it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_INTEGER_CONVERSION
#include <stb_vorbis.h>
#pragma GCC diagnostic pop

#undef malloc
#undef realloc
#undef free
#undef pow
