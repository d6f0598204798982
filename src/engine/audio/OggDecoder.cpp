/*
 * Turns an Ogg Vorbis file held in memory into interleaved 16-bit samples, or into false plus a
 * reason. Decode first walks the raw pages with CheckPages, which also yields the length the
 * stream claims, then bounds-checks the comment header, and only after that opens stb_vorbis on
 * the same bytes. The order matters: ExtractPacket reads pages without bounds checks of its own
 * and relies on CheckPages having passed. The claimed length is used three times: to refuse long
 * files early, to reserve memory, and to judge or trim what was decoded. The output buffer is
 * written only on success.
 */
#include "engine/audio/OggDecoder.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/audio/VorbisMemory.h"

// Declarations only: the implementation is compiled once, in StbVorbis.cpp, with the same options.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_INTEGER_CONVERSION
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {

namespace {

// Bits of the flags byte at offset 5 of a page header.
constexpr uint8_t kContinued = 0x01;
constexpr uint8_t kBeginOfStream = 0x02;
constexpr uint8_t kEndOfStream = 0x04;
// Size of the fixed part of a page header; the segment table follows it, one byte per segment.
constexpr size_t kPageHeader = 27;

// The Ogg checksum: CRC-32, polynomial 0x04C11DB7, not reflected, start 0, no final xor.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
  // Entry i is the remainder of byte i after its eight bits are shifted out at the top. For i = 1,
  // seven shifts give 0x80000000 and the eighth drops that bit and leaves 0x04C11DB7.
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t r = i << 24;
    for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : (r << 1);
    table[i] = r;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

// Little-endian, put together byte by byte, so neither the alignment of p nor the host's byte
// order matters: 01 02 00 00 gives 513.
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Little-endian too, starting from the highest byte. Eight 0xFF bytes give -1, so a granule
// position can come out negative.
int64_t I64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return static_cast<int64_t>(v);
}

// Computes the checksum over the whole page, header included. The four bytes at 22..25 hold the
// stored checksum itself, so they are replaced by zero here.
uint32_t PageCrc(const uint8_t* page, size_t length) {
  uint32_t crc = 0;
  for (size_t i = 0; i < length; ++i) {
    uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i];  // the checksum field counts as zero
    crc = (crc << 8) ^ kCrcTable[((crc >> 24) ^ byte) & 0xFFu];
  }
  return crc;
}

// Walks every page; on success `finalGranule` is the granule position of the end page (the
// stream's length in sample frames).
bool CheckPages(const uint8_t* data, size_t size, int64_t& finalGranule, std::string& error) {
  size_t pos = 0;
  uint32_t serial = 0;
  bool first = true;
  bool ended = false;
  while (pos < size) {
    const uint8_t* page = data + pos;
    size_t left = size - pos;
    std::string where = " at byte " + std::to_string(pos);
    // Tested before anything else in the loop, so that even a well-formed page after the end page
    // is refused.
    if (ended) {
      error = "data after the end of the stream" + where;
      return false;
    }
    // The fixed header must be present before its bytes are read below, up to offset 26, the
    // segment count.
    if (left < kPageHeader) {
      error = "truncated (page header cut off" + where + ")";
      return false;
    }
    if (std::memcmp(page, "OggS", 4) != 0) {
      error = "damaged (no Ogg page" + where + ")";
      return false;
    }
    if (page[4] != 0) {
      error = "unsupported Ogg version " + std::to_string(page[4]) + where;
      return false;
    }
    uint8_t flags = page[5];
    size_t segments = page[26];
    // The segment table has to be complete before its entries are summed.
    if (left < kPageHeader + segments) {
      error = "truncated (page header cut off" + where + ")";
      return false;
    }
    // At most 255 segments of 255 bytes, so a page is no longer than 27 + 255 + 65025 = 65307
    // bytes and the sum cannot overflow.
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += page[kPageHeader + i];
    size_t length = kPageHeader + segments + body;
    if (left < length) {
      error = "truncated (page" + where + " needs " + std::to_string(length) + " bytes, " +
              std::to_string(left) + " present)";
      return false;
    }
    // Possible only now that the full length is known to be present. The fields read after this
    // point are covered by the checksum.
    if (PageCrc(page, length) != U32(page + 22)) {
      error = "damaged (checksum mismatch in the page" + where + ")";
      return false;
    }
    uint32_t pageSerial = U32(page + 14);
    if (first) {
      // The first page must begin a stream and must not continue a packet from an earlier page;
      // its serial number is then required of the later pages.
      if (!(flags & kBeginOfStream) || (flags & kContinued)) {
        error = "damaged (the first page does not start a stream)";
        return false;
      }
      serial = pageSerial;
      first = false;
    } else if (pageSerial != serial || (flags & kBeginOfStream)) {
      error = "more than one logical stream (only single-stream files are read)";
      return false;
    }
    // Only the end page's granule position is kept; those of earlier pages are not looked at.
    if (flags & kEndOfStream) {
      ended = true;
      finalGranule = I64(page + 6);
    }
    // A page is at least 27 bytes long, so the walk moves on each time and ends.
    pos += length;
  }
  // Still set only when the loop never ran, that is for a size of 0.
  if (first) {
    error = "empty file";
    return false;
  }
  if (!ended) {
    error = "truncated (the stream has no end page)";
    return false;
  }
  return true;
}

// The bytes of the stream's packet number `index` (0: identification, 1: comments, 2: setup),
// put together from the pages' segments. The pages were checked before.
bool ExtractPacket(const uint8_t* data, size_t size, int index, std::vector<uint8_t>& packet) {
  packet.clear();
  // Packets are counted across the whole file and the count is not reset at a page boundary, so a
  // packet that spans pages is joined in order.
  int current = 0;
  size_t pos = 0;
  while (pos + kPageHeader <= size) {
    const uint8_t* page = data + pos;
    size_t segments = page[26];
    const uint8_t* body = page + kPageHeader + segments;
    for (size_t i = 0; i < segments; ++i) {
      // A packet is stored as segments of 255 bytes closed by a shorter one: 600 bytes are 255,
      // 255, 90, and exactly 255 bytes are 255, 0. The closing 0 is what ends the second packet.
      size_t lacing = page[kPageHeader + i];
      if (current == index) packet.insert(packet.end(), body, body + lacing);
      body += lacing;
      if (lacing < 255) {  // a packet ends here
        if (current == index) return true;
        ++current;
      }
    }
    // body has moved past the last segment and so points at the next page header.
    pos = static_cast<size_t>(body - data);
  }
  return false;
}

// stb_vorbis trusts the counts in the comment header: a huge comment count makes it fail an
// allocation and then read through a null list while cleaning up. The header is checked here
// first: every length must fit inside the packet.
bool CheckCommentHeader(const uint8_t* data, size_t size, std::string& error) {
  std::vector<uint8_t> packet;
  // A comment header starts with the type byte 3 and the six letters "vorbis"; the size test comes
  // before those bytes are read.
  if (!ExtractPacket(data, size, 1, packet) || packet.size() < 7 || packet[0] != 3 ||
      std::memcmp(packet.data() + 1, "vorbis", 6) != 0) {
    error = "damaged (no Vorbis comment header)";
    return false;
  }
  size_t pos = 7;
  // Reads the next 32-bit value. pos never exceeds the packet size, so the subtraction cannot
  // wrap.
  auto take = [&](uint32_t& value) {
    if (packet.size() - pos < 4) return false;
    value = U32(packet.data() + pos);
    pos += 4;
    return true;
  };
  uint32_t length = 0;
  uint32_t count = 0;
  // The vendor string's length is compared with the bytes left rather than added to pos first, so
  // a huge value cannot overflow.
  bool ok = take(length) && length <= packet.size() - pos;
  if (ok) pos += length;
  // Each comment needs at least its own 4-byte length, so 40 bytes left allow a count of 10 at
  // most.
  ok = ok && take(count) && count <= (packet.size() - pos) / 4;
  for (uint32_t i = 0; ok && i < count; ++i) {
    ok = take(length) && length <= packet.size() - pos;
    if (ok) pos += length;
  }
  if (!ok) {
    error = "damaged (bad Vorbis comment header)";
    return false;
  }
  return true;
}

const char* StbErrorText(int code) {
  switch (code) {
    case VORBIS_outofmem: return "out of memory";
    case VORBIS_feature_not_supported: return "uses a feature the decoder lacks (floor 0)";
    case VORBIS_too_many_channels: return "too many channels";
    case VORBIS_unexpected_eof: return "unexpected end of data";
    case VORBIS_invalid_setup: return "invalid setup header";
    case VORBIS_invalid_stream: return "invalid stream";
    case VORBIS_missing_capture_pattern: return "missing capture pattern";
    case VORBIS_invalid_stream_structure_version: return "invalid stream structure version";
    case VORBIS_continued_packet_flag_invalid: return "invalid continued-packet flag";
    case VORBIS_incorrect_stream_serial_number: return "incorrect stream serial number";
    case VORBIS_invalid_first_page: return "invalid first page";
    case VORBIS_bad_packet_type: return "bad packet type (not Vorbis)";
    case VORBIS_cant_find_last_page: return "cannot find the last page";
    case VORBIS_ogg_skeleton_not_supported: return "Ogg skeleton streams are not supported";
    default: return "decoder error";
  }
}

int16_t ToInt16(float value) {
  // NaN fails both comparisons below and would reach the integer conversion, so it is caught
  // first.
  if (std::isnan(value)) return 0;
  // 0.5 becomes 16384 and -1.0 becomes -32768, but 1.0 becomes 32768, one too many for int16_t,
  // and is clamped to 32767. Clamping before rounding also handles infinities.
  float scaled = value * 32768.0f;
  if (scaled >= 32767.0f) return 32767;
  if (scaled <= -32768.0f) return -32768;
  return static_cast<int16_t>(std::lrint(scaled));
}

// Deleter for the unique_ptr in Decode, so that each early return closes the decoder.
struct CloseVorbis {
  void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};

}  // namespace

bool OggDecoder::Recognizes(const uint8_t* data, size_t size) {
  return data && size >= 4 && std::memcmp(data, "OggS", 4) == 0;
}

bool OggDecoder::Decode(const uint8_t* data, size_t size, PcmBuffer& out, std::string& error) {
  if (!Recognizes(data, size)) {
    error = "not an Ogg file (no OggS header)";
    return false;
  }
  // stb_vorbis takes the length as an int, so the cast further down needs this limit.
  if (size > static_cast<size_t>(INT_MAX)) {
    error = "file too large";
    return false;
  }
  int64_t finalGranule = -1;
  if (!CheckPages(data, size, finalGranule, error)) return false;
  if (!CheckCommentHeader(data, size, error)) return false;

  // Declared before the decoder, so it runs after the decoder was closed.
  struct ReleaseLeftovers {
    ~ReleaseLeftovers() { VorbisMemory::ReleaseAll(); }
  } releaseLeftovers;
  int code = 0;
  std::unique_ptr<stb_vorbis, CloseVorbis> vorbis(
      stb_vorbis_open_memory(data, static_cast<int>(size), &code, nullptr));
  if (!vorbis) {
    error = std::string("not a readable Vorbis stream (") + StbErrorText(code) + ")";
    return false;
  }
  stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
  if (info.channels < 1 || info.channels > PcmLimits::kMaxChannels) {
    error = "unsupported channel count (" + std::to_string(info.channels) + ")";
    return false;
  }
  if (info.sample_rate < static_cast<unsigned>(PcmLimits::kMinSampleRate) ||
      info.sample_rate > static_cast<unsigned>(PcmLimits::kMaxSampleRate)) {
    error = "unsupported sample rate (" + std::to_string(info.sample_rate) + " Hz)";
    return false;
  }
  const int channels = info.channels;
  // At 48000 Hz this is 900 × 48000 = 43200000 frames.
  const int64_t maxFrames = PcmLimits::kMaxSeconds * static_cast<int64_t>(info.sample_rate);
  // Refused before the reserve below, which would otherwise take its size from an unlimited claim.
  if (finalGranule > maxFrames) {
    error = "too long (more than " + std::to_string(PcmLimits::kMaxSeconds) + " seconds)";
    return false;
  }
  std::vector<int16_t> samples;
  if (finalGranule > 0) samples.reserve(static_cast<size_t>(finalGranule) * static_cast<size_t>(channels));
  // Decoded as floats and converted here: damaged data can decode to values far outside -1..1
  // (or NaN), which the library's own integer conversion does not survive cleanly.
  std::array<float, 4096> buffer{};
  // Rounded down to whole frames: with 6 channels 4092 of the 4096 floats are used.
  const int perCall = static_cast<int>(buffer.size()) / channels * channels;
  for (;;) {
    // Returns frames per channel, not floats; 0 means the end.
    int frames = stb_vorbis_get_samples_float_interleaved(vorbis.get(), channels, buffer.data(), perCall);
    if (frames <= 0) break;
    size_t count = static_cast<size_t>(frames) * static_cast<size_t>(channels);
    for (size_t i = 0; i < count; ++i) samples.push_back(ToInt16(buffer[i]));
    // Checked again while decoding, because the stream may hold more than its end page claims.
    if (static_cast<int64_t>(samples.size()) / channels > maxFrames) {
      error = "too long (more than " + std::to_string(PcmLimits::kMaxSeconds) + " seconds)";
      return false;
    }
  }
  int64_t decoded = static_cast<int64_t>(samples.size()) / channels;
  // A negative granule position gives no length to compare with, so both this test and the
  // trimming are skipped.
  if (finalGranule >= 0 && decoded < finalGranule) {
    error = "damaged (decoding stopped after " + std::to_string(decoded) + " of " +
            std::to_string(finalGranule) + " samples)";
    return false;
  }
  // The last block can reach past the true end; the end page's position says where to cut. A
  // position of 0 leaves nothing and fails just below.
  if (finalGranule >= 0 && decoded > finalGranule)
    samples.resize(static_cast<size_t>(finalGranule) * static_cast<size_t>(channels));
  if (samples.empty()) {
    error = "no samples";
    return false;
  }
  out.channels = channels;
  out.sampleRate = static_cast<int>(info.sample_rate);
  out.samples = std::move(samples);
  return true;
}

}  // namespace engine
