// The Ogg Vorbis reader behind AudioClip. Every page carries a checksum that random changes break,
// so the decoder would refuse nearly every input before stb_vorbis sees it: each input is decoded
// as it is, and then once more with the checksums of its whole pages made right.
#include <array>
#include <cstring>
#include <vector>

#include "AudioCheck.h"

namespace {

constexpr std::size_t kPageHeader = 27;

std::uint32_t PageCrc(const std::uint8_t* page, std::size_t length) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t r = i << 24;
      for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : (r << 1);
      t[i] = r;
    }
    return t;
  }();
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < length; ++i) {
    const std::uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i];
    crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFFu];
  }
  return crc;
}

// True when a checksum was changed.
bool FixChecksums(std::vector<std::uint8_t>& bytes) {
  bool changed = false;
  std::size_t pos = 0;
  while (bytes.size() - pos >= kPageHeader && std::memcmp(bytes.data() + pos, "OggS", 4) == 0) {
    std::uint8_t* page = bytes.data() + pos;
    const std::size_t segments = page[26];
    if (bytes.size() - pos < kPageHeader + segments) break;
    std::size_t body = 0;
    for (std::size_t i = 0; i < segments; ++i) body += page[kPageHeader + i];
    const std::size_t length = kPageHeader + segments + body;
    if (bytes.size() - pos < length) break;
    const std::uint32_t crc = PageCrc(page, length);
    for (int i = 0; i < 4; ++i) {
      const auto byte = static_cast<std::uint8_t>(crc >> (8 * i));
      if (page[22 + i] != byte) changed = true;
      page[22 + i] = byte;
    }
    pos += length;
  }
  return changed;
}

}  // namespace

FUZZ_TARGET(ogg_decoder) {
  fuzz::QuietLog();
  fuzz::DecodeAndCheck(data, size);
  std::vector<std::uint8_t> fixed(data, data + size);
  if (FixChecksums(fixed)) fuzz::DecodeAndCheck(fixed.data(), fixed.size());
}
