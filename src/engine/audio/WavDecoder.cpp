/*
 * Turns a WAV file held in memory into 16-bit samples, interleaved as they are stored. Decode
 * walks the chunk list, has ReadFormat vet the format chunk, remembers where the first data chunk
 * lies and converts it once the walk is over. Every size read from the file is checked against the
 * bytes present before it is used. The output buffer is touched only after the last check, so a
 * failed decode leaves it as it was.
 */
#include "engine/audio/WavDecoder.h"

#include <cstring>

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Built byte by byte, so it works at odd addresses and on any host byte order: 0x44 0xAC gives
// 0xAC44, 44100.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  // The casts come before the shifts because a top byte of 0x80 or more would not fit a signed int
  // when shifted by 24.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

struct Format {
  uint16_t tag = 0;
  int channels = 0;
  uint32_t sampleRate = 0;
  int blockAlign = 0;
  int bits = 0;
};

// The caller must have checked that `size` bytes are readable at `p`. On failure `f` may be partly
// filled and must not be used.
bool ReadFormat(const uint8_t* p, uint32_t size, Format& f, std::string& error) {
  if (size < 16) {
    error = "\"fmt \" chunk is too short (" + std::to_string(size) + " bytes, needs 16)";
    return false;
  }
  f.tag = U16(p);
  f.channels = U16(p + 2);
  f.sampleRate = U32(p + 4);
  f.blockAlign = U16(p + 12);
  f.bits = U16(p + 14);
  if (f.tag == kFormatExtensible) {
    // The real format is the first two bytes of the sub-format GUID.
    if (size < 40) {
      error = "extensible \"fmt \" chunk is too short (" + std::to_string(size) + " bytes, needs 40)";
      return false;
    }
    // Replacing the tag lets the PCM test below serve both forms of the chunk.
    f.tag = U16(p + 24);
  }
  if (f.tag != kFormatPcm) {
    error = "unsupported sample encoding (format tag " + std::to_string(f.tag) + "; only PCM is read)";
    return false;
  }
  if (f.bits != 8 && f.bits != 16) {
    error = "unsupported sample size (" + std::to_string(f.bits) + " bits; only 8 and 16 are read)";
    return false;
  }
  if (f.channels < 1 || f.channels > PcmLimits::kMaxChannels) {
    error = "unsupported channel count (" + std::to_string(f.channels) + ")";
    return false;
  }
  // Compared as unsigned, so a huge rate is refused here and cannot turn negative in Decode's cast
  // to int.
  if (f.sampleRate < static_cast<uint32_t>(PcmLimits::kMinSampleRate) ||
      f.sampleRate > static_cast<uint32_t>(PcmLimits::kMaxSampleRate)) {
    error = "unsupported sample rate (" + std::to_string(f.sampleRate) + " Hz)";
    return false;
  }
  // Decode relies on this: it divides by blockAlign, which is now at least 1, and the sample count
  // derived from it cannot reach past the data chunk. Two channels of 16 bits must give 4.
  if (f.blockAlign != f.channels * f.bits / 8) {
    error = "inconsistent block size (" + std::to_string(f.blockAlign) + " bytes for " +
            std::to_string(f.channels) + " channels of " + std::to_string(f.bits) + " bits)";
    return false;
  }
  return true;
}

}  // namespace

bool WavDecoder::Recognizes(const uint8_t* data, size_t size) {
  return data && size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0;
}

bool WavDecoder::Decode(const uint8_t* data, size_t size, PcmBuffer& out, std::string& error) {
  if (!Recognizes(data, size)) {
    error = "not a WAV file (no RIFF/WAVE header)";
    return false;
  }
  // The RIFF size is often wrong in files written by streaming tools; the chunks are what counts.
  Format format;
  bool haveFormat = false;
  // Only remembered during the walk, since the data chunk may come before the format that explains
  // it.
  const uint8_t* pcm = nullptr;
  uint32_t pcmSize = 0;
  size_t pos = 12;
  while (pos < size) {
    // Damage after both needed chunks (a cut-off trailing tag chunk) loses nothing audible.
    bool complete = haveFormat && pcm;
    if (size - pos < 8) {
      if (complete) break;
      error = "truncated chunk header at byte " + std::to_string(pos);
      return false;
    }
    const uint8_t* header = data + pos;
    uint32_t chunkSize = U32(header + 4);
    size_t body = pos + 8;
    // Compared by subtraction because body + chunkSize could wrap where size_t has 32 bits; the
    // header check above keeps body within size.
    if (chunkSize > size - body) {
      if (complete) break;
      error = "truncated \"" + std::string(reinterpret_cast<const char*>(header), 4) + "\" chunk (" +
              std::to_string(chunkSize) + " bytes declared, " + std::to_string(size - body) + " present)";
      return false;
    }
    if (std::memcmp(header, "fmt ", 4) == 0) {
      // A later format chunk replaces an earlier one, and a bad one fails the decode even when
      // both needed chunks were already found.
      if (!ReadFormat(data + body, chunkSize, format, error)) return false;
      haveFormat = true;
    } else if (std::memcmp(header, "data", 4) == 0) {
      // The first data chunk wins, even an empty one, which then ends in "no samples".
      if (!pcm) {
        pcm = data + body;
        pcmSize = chunkSize;
      }
    }
    // Chunks are padded to an even size; a missing pad byte at the very end is tolerated.
    pos = body + chunkSize + (chunkSize & 1u);
  }
  if (!haveFormat) {
    error = "no \"fmt \" chunk";
    return false;
  }
  if (!pcm) {
    error = "no \"data\" chunk";
    return false;
  }
  int64_t frames = pcmSize / static_cast<uint32_t>(format.blockAlign);  // a partial last frame is dropped
  if (frames == 0) {
    error = "no samples";
    return false;
  }
  if (frames > PcmLimits::kMaxSeconds * static_cast<int64_t>(format.sampleRate)) {
    error = "too long (more than " + std::to_string(PcmLimits::kMaxSeconds) + " seconds)";
    return false;
  }
  out.channels = format.channels;
  out.sampleRate = static_cast<int>(format.sampleRate);
  size_t count = static_cast<size_t>(frames) * static_cast<size_t>(format.channels);
  out.samples.resize(count);
  if (format.bits == 8) {
    // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512.
    for (size_t i = 0; i < count; ++i) out.samples[i] = static_cast<int16_t>((pcm[i] - 128) * 256);
  } else {
    for (size_t i = 0; i < count; ++i) out.samples[i] = static_cast<int16_t>(U16(pcm + 2 * i));
  }
  return true;
}

}  // namespace engine
