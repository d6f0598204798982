/*
 * Tests the decoding of WAV and Ogg Vorbis data into 16-bit samples, and the cache that shares
 * clips by path. WAV input is built byte by byte from a spec whose fields can be set to wrong
 * values, while Ogg input comes from the game's own sound files, which are cut, joined or damaged
 * in memory. On failure TryDecode returns null and puts its reason in a string, and Decode returns
 * null and logs it. The cache and its data root are static, so the fixture sets the root and
 * empties the cache before each test.
 */
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/Log.h"

namespace enginetest {
namespace {

using engine::AudioClip;
using engine::AudioClips;
using engine::LogCapture;
using engine::LogLevel;
using Bytes = std::vector<uint8_t>;

// Low byte first, as WAV files store numbers: 0x1234 becomes 34 12.
void Put16(Bytes& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v & 0xFF));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}
// Copies exactly four characters and no terminator, so a tag must have at least four. The space at
// the end of "fmt " counts.
void PutTag(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// A WAV file as a recording tool would write it; the fields can be bent to make broken ones.
struct WavSpec {
  uint16_t format = 1;
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 16;
  int blockAlign = -1;  // -1: channels × bits / 8
  Bytes pcm;
  bool extensible = false;
  bool oddChunkFirst = false;  // a 3-byte "LIST" chunk (plus its pad byte) before "fmt "
  bool withFmt = true;
  bool withData = true;
  // -1: the size of pcm. The type is wider than the 32-bit field it fills, so the marker cannot
  // collide with a size that the file could declare.
  int64_t dataSizeOverride = -1;
};

Bytes MakeWav(const WavSpec& s) {
  Bytes body;
  PutTag(body, "WAVE");
  if (s.oddChunkFirst) {
    PutTag(body, "LIST");
    // The size says 3 while 4 bytes follow: chunks start at even offsets, and the pad byte is not
    // counted. A reader that skips only 3 bytes would miss "fmt ".
    Put32(body, 3);
    body.insert(body.end(), {'a', 'b', 'c', 0});
  }
  if (s.withFmt) {
    PutTag(body, "fmt ");
    // The extensible form adds 24 bytes to the 16: a 2-byte extra size and the 22 bytes it
    // announces, which are 2 for the valid bits, 4 for the channel mask and 16 for the GUID.
    Put32(body, s.extensible ? 40 : 16);
    Put16(body, s.extensible ? 0xFFFE : s.format);
    Put16(body, s.channels);
    Put32(body, s.rate);
    // 16-bit stereo gives 2 × 16 / 8 = 4 bytes a frame. Only a negative blockAlign is derived like
    // this; 0 would be written as given.
    uint16_t align = static_cast<uint16_t>(s.blockAlign >= 0 ? s.blockAlign : s.channels * s.bits / 8);
    Put32(body, s.rate * align);
    Put16(body, align);
    Put16(body, s.bits);
    if (s.extensible) {
      Put16(body, 22);
      Put16(body, s.bits);
      Put32(body, 0);
      Put16(body, s.format);  // the sub-format GUID starts with the format tag
      // These 14 bytes complete the 16-byte GUID that the 2-byte tag above began.
      body.insert(body.end(),
                  {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71});
    }
  }
  if (s.withData) {
    PutTag(body, "data");
    // The declared size leaves out the pad byte added below. An override changes this field alone,
    // so a file can claim 1000 bytes and hold 8.
    Put32(body, s.dataSizeOverride >= 0 ? static_cast<uint32_t>(s.dataSizeOverride)
                                        : static_cast<uint32_t>(s.pcm.size()));
    body.insert(body.end(), s.pcm.begin(), s.pcm.end());
    if (s.pcm.size() % 2) body.push_back(0);
  }
  Bytes file;
  PutTag(file, "RIFF");
  // Counts what follows this field, so "WAVE" is included but the first 8 bytes of the file are
  // not.
  Put32(file, static_cast<uint32_t>(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

Bytes Pcm16(std::initializer_list<int16_t> samples) {
  Bytes b;
  // The cast keeps the bit pattern: -32768 becomes 0x8000 and is stored as 00 80.
  for (int16_t s : samples) Put16(b, static_cast<uint16_t>(s));
  return b;
}

Bytes ReadFile(const std::string& path) {
  // Binary mode keeps the bytes unchanged on every platform. A file that cannot be opened gives an
  // empty vector and no error, so a test that relies on the content has to check for it.
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string SoundPath(const std::string& name) { return std::string(SALVAGE_DATA_DIR) + "/sounds/" + name; }

class AudioClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioClips::SetDataRoot(SALVAGE_DATA_DIR);
    AudioClips::Clear();
  }
  void TearDown() override { AudioClips::Clear(); }
};

// ---------------------------------------------------------------- WAV

TEST_F(AudioClipTest, WavPcmLayoutsDecode) {
  struct Case {
    const char* label;
    WavSpec wav;
    int channels;
    int rate;
    std::vector<int16_t> samples;
  };
  WavSpec mono16;
  mono16.pcm = Pcm16({0, 1000, -32768, 32767});
  WavSpec mono8;
  mono8.bits = 8;
  mono8.rate = 11025;
  mono8.pcm = {128, 0, 255};  // unsigned, 128 is silence; odd size, so a pad byte follows
  WavSpec stereo16;
  stereo16.channels = 2;
  stereo16.rate = 44100;
  stereo16.pcm = Pcm16({1, -1, 2, -2, 3, -3});
  WavSpec extensible = mono16;
  extensible.extensible = true;
  WavSpec listFirst = mono16;
  listFirst.oddChunkFirst = true;
  WavSpec partialFrame = stereo16;
  // 12 bytes become 10. At 4 bytes a frame that is two whole frames and 2 bytes over.
  partialFrame.pcm.resize(partialFrame.pcm.size() - 2);  // half a frame at the end is dropped

  // 8-bit samples are centred and then scaled by 256: (0 - 128) × 256 = -32768 and (255 - 128) ×
  // 256 = 32512, so the loudest positive value stays below 32767.
  const Case cases[] = {
      {"16-bit mono", mono16, 1, 22050, {0, 1000, -32768, 32767}},
      {"8-bit mono", mono8, 1, 11025, {0, -32768, 32512}},
      {"16-bit stereo", stereo16, 2, 44100, {1, -1, 2, -2, 3, -3}},
      {"extensible", extensible, 1, 22050, {0, 1000, -32768, 32767}},
      {"odd chunk first", listFirst, 1, 22050, {0, 1000, -32768, 32767}},
      {"partial last frame", partialFrame, 2, 44100, {1, -1, 2, -2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Bytes file = MakeWav(c.wav);
    std::string error;
    auto clip = AudioClip::TryDecode("sounds/Test.wav", file.data(), file.size(), error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->name(), "Test");
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), c.rate);
    EXPECT_EQ(clip->data(), c.samples);
    // data() holds the channels interleaved while samples() counts frames: 6 values in stereo are
    // 3 frames.
    int64_t frames = static_cast<int64_t>(c.samples.size()) / c.channels;
    EXPECT_EQ(clip->samples(), frames);
    EXPECT_DOUBLE_EQ(clip->length(), static_cast<double>(frames) / c.rate);
  }
  Bytes file = MakeWav(mono16);
  auto clip = AudioClip::Decode("x.wav", file.data(), file.size());
  // Samples are divided by 32768, so the lowest value gives exactly -1. Frame 4 is one past the
  // end and a mono clip has no channel 1; both read as 0 below.
  EXPECT_FLOAT_EQ(clip->GetSample(2, 0), -1.0f);
  EXPECT_FLOAT_EQ(clip->GetSample(1, 0), 1000.0f / 32768.0f);
  EXPECT_EQ(clip->GetSample(4, 0), 0.0f);
  EXPECT_EQ(clip->GetSample(0, 1), 0.0f);
}

TEST_F(AudioClipTest, MalformedWavIsRefusedWithItsReason) {
  struct Case {
    const char* label;
    WavSpec wav;
    const char* reason;
  };
  WavSpec base;
  base.pcm = Pcm16({1, 2, 3, 4});
  // Copies the valid base spec and applies one change to it, so a case differs from a loadable
  // file only in what its lambda sets.
  auto with = [&](auto change) {
    WavSpec s = base;
    change(s);
    return s;
  };
  const Case cases[] = {
      {"float samples", with([](WavSpec& s) {
         s.format = 3;
         s.bits = 32;
       }),
       "unsupported sample encoding (format tag 3"},
      {"extensible float", with([](WavSpec& s) {
         // The tag 3 now stands in the sub-format, with 0xFFFE in its usual place. The message
         // must give the inner value.
         s.extensible = true;
         s.format = 3;
       }),
       "format tag 3"},
      {"24-bit", with([](WavSpec& s) { s.bits = 24; }), "unsupported sample size (24 bits"},
      {"no channels", with([](WavSpec& s) { s.channels = 0; }), "unsupported channel count (0)"},
      {"too many channels", with([](WavSpec& s) { s.channels = 9; }), "unsupported channel count (9)"},
      {"zero rate", with([](WavSpec& s) { s.rate = 0; }), "unsupported sample rate (0 Hz)"},
      {"bad block size", with([](WavSpec& s) { s.blockAlign = 3; }), "inconsistent block size"},
      {"no fmt chunk", with([](WavSpec& s) { s.withFmt = false; }), "no \"fmt \" chunk"},
      {"no data chunk", with([](WavSpec& s) { s.withData = false; }), "no \"data\" chunk"},
      {"empty data", with([](WavSpec& s) { s.pcm.clear(); }), "no samples"},
      {"data size beyond the file", with([](WavSpec& s) { s.dataSizeOverride = 1000; }),
       "truncated \"data\" chunk (1000 bytes declared, 8 present)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Bytes file = MakeWav(c.wav);
    LogCapture log;
    EXPECT_EQ(AudioClip::Decode("sounds/Broken.wav", file.data(), file.size()), nullptr);
    // One refusal logs one error, even if a broken file would fail several checks.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Audio clip not loaded: sounds/Broken.wav: ")) << log.Records()[0].message;
    EXPECT_TRUE(log.Contains(c.reason)) << log.Records()[0].message;
  }
}

TEST_F(AudioClipTest, EveryTruncationOfAWavFails) {
  WavSpec wav;
  wav.channels = 2;
  for (int i = 0; i < 64; ++i) Put16(wav.pcm, static_cast<uint16_t>(i * 512));
  Bytes file = MakeWav(wav);
  std::string error;
  ASSERT_NE(AudioClip::TryDecode("t.wav", file.data(), file.size(), error), nullptr) << error;
  // Cuts the 172-byte file (12 for the RIFF header, 24 for "fmt ", 8 for the data header, 128 of
  // samples) at every length from 0 to 171. Even the loss of the last byte must fail, since "data"
  // then holds less than it declares.
  for (size_t size = 0; size < file.size(); ++size) {
    // Cleared so that the message of the previous cut cannot satisfy the check below.
    error.clear();
    EXPECT_EQ(AudioClip::TryDecode("t.wav", file.data(), size, error), nullptr) << "cut at " << size;
    EXPECT_FALSE(error.empty()) << "cut at " << size;
  }
}

TEST_F(AudioClipTest, OtherBytesAreNoAudio) {
  const std::string text = "these are notes, not sound";
  LogCapture log;
  EXPECT_EQ(AudioClip::Decode("notes.txt", reinterpret_cast<const uint8_t*>(text.data()), text.size()),
            nullptr);
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "Audio clip not loaded: notes.txt: not a WAV or Ogg Vorbis file"));
  EXPECT_EQ(AudioClip::Decode("empty.wav", nullptr, 0), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Audio clip not loaded: empty.wav: empty file"));
  EXPECT_EQ(AudioClip::LoadFile("/nonexistent/folder/x.wav"), nullptr);
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "Audio clip not loaded: /nonexistent/folder/x.wav: file not found"));
}

TEST_F(AudioClipTest, SamplesFromCodeAreChecked) {
  struct Case {
    int channels;
    int rate;
    size_t count;
    const char* reason;
  };
  const Case cases[] = {{0, 22050, 4, "unsupported channel count (0)"},
                        {1, 10, 4, "unsupported sample rate (10 Hz)"},
                        {1, 22050, 0, "no samples"},
                        {2, 22050, 3, "sample count 3 is not a multiple of 2 channels"}};
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(AudioClip::FromSamples("Made", c.channels, c.rate, std::vector<int16_t>(c.count, 0)), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Audio clip not loaded: Made: ") + c.reason))
        << c.reason;
  }
  auto clip = AudioClip::FromSamples("Made", 2, 8000, std::vector<int16_t>(8000, 0));
  ASSERT_NE(clip, nullptr);
  // 8000 values in 2 channels are 4000 frames, which is half a second at 8000 Hz.
  EXPECT_DOUBLE_EQ(clip->length(), 0.5);
  EXPECT_TRUE(clip->path().empty());
}

// ---------------------------------------------------------------- Ogg Vorbis and the game's sounds

TEST_F(AudioClipTest, EveryClipOfTheSoundTableLoads) {
  std::ifstream in(std::string(SALVAGE_DATA_DIR) + "/audio/AudioAssistantData.json");
  ASSERT_TRUE(in) << "data/audio/AudioAssistantData.json is missing";
  nlohmann::json table = nlohmann::json::parse(in);
  // Pins the table's size: with an empty list the loops below would run zero times and pass. The
  // counts must change along with the table.
  ASSERT_EQ(table["tracks"].size(), 1u);
  ASSERT_EQ(table["sounds"].size(), 8u);

  for (const auto& track : table["tracks"]) {
    auto clip = AudioClips::Load(track["track"].get<std::string>());
    ASSERT_NE(clip, nullptr) << track.dump();
    EXPECT_EQ(clip->name(), track["name"].get<std::string>()) << "clips are named after their track";
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_GE(clip->length(), 20.0);
    EXPECT_LE(clip->length(), 40.0);
  }
  for (const auto& sound : table["sounds"]) {
    for (const auto& path : sound["clips"]) {
      auto clip = AudioClips::Load(path.get<std::string>());
      ASSERT_NE(clip, nullptr) << sound.dump();
      EXPECT_EQ(clip->name(), sound["name"].get<std::string>());
      EXPECT_EQ(clip->channels(), 1);
      EXPECT_EQ(clip->frequency(), 22050);
      EXPECT_GT(clip->length(), 0.02) << clip->name();
      EXPECT_LT(clip->length(), 2.0) << clip->name();
    }
  }
  // The music loop is eight bars at 84 beats a minute, to the sample, so it wraps in time.
  auto music = AudioClips::Load("sounds/Game_Play.ogg");
  ASSERT_NE(music, nullptr);
  // 8 bars of 4 beats are 32 beats; 32 × 60 / 84 = 22.857 s, and at 22050 Hz that is exactly
  // 504000 samples.
  EXPECT_EQ(music->samples(), 504000);
  EXPECT_NEAR(music->length(), 22.857142857, 1e-6);
  int64_t loud = 0;
  // 3000 is about 9 % of full scale. More than 10000 of the 504000 samples, about 2 %, must lie
  // beyond it in either direction.
  for (int16_t s : music->data()) loud += (s > 3000 || s < -3000) ? 1 : 0;
  EXPECT_GT(loud, 10000) << "the music decodes to sound, not silence";
}

TEST_F(AudioClipTest, EveryTruncationOfAnOggFails) {
  Bytes file = ReadFile(SoundPath("UI_Touch.ogg"));
  ASSERT_GT(file.size(), 1000u);
  std::string error;
  ASSERT_NE(AudioClip::TryDecode("UI_Touch.ogg", file.data(), file.size(), error), nullptr) << error;
  for (size_t size = 0; size < file.size(); ++size) {
    error.clear();
    EXPECT_EQ(AudioClip::TryDecode("UI_Touch.ogg", file.data(), size, error), nullptr) << "cut at " << size;
    EXPECT_FALSE(error.empty()) << "cut at " << size;
  }
  LogCapture log;
  // The loop above asks for some message at every cut; the wording is pinned for this one, at half
  // the file.
  EXPECT_EQ(AudioClip::Decode("sounds/UI_Touch.ogg", file.data(), file.size() / 2), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Audio clip not loaded: sounds/UI_Touch.ogg: truncated"));
}

// The Ogg checksum, to make damaged files that pass the page check and reach the decoder.
uint32_t OggCrc(const uint8_t* page, size_t length) {
  uint32_t crc = 0;
  for (size_t i = 0; i < length; ++i) {
    // Bytes 22 to 25 of a page hold the checksum itself and count as zero while it is computed.
    uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i];
    crc ^= static_cast<uint32_t>(byte) << 24;
    // Works from the top bit down: shift left, and when a 1 falls out, XOR with the polynomial. It
    // starts at 0 and inverts nothing at the end, so a common zlib-style CRC-32 cannot replace it.
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : (crc << 1);
  }
  return crc;
}

struct Page {
  size_t start;
  size_t header;  // bytes before the body
  size_t length;
};

std::vector<Page> PagesOf(const Bytes& file) {
  std::vector<Page> pages;
  size_t pos = 0;
  while (pos + 27 <= file.size()) {
    // Byte 26 gives the number of table entries after the 27 fixed bytes, and the entries add up
    // to the body size. Entries 255 and 10 give a header of 29, a body of 265 and a length of 294.
    // The table is read without a look at the file size, so the input must be a whole, undamaged
    // file.
    size_t segments = file[pos + 26];
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += file[pos + 27 + i];
    pages.push_back({pos, 27 + segments, 27 + segments + body});
    pos += 27 + segments + body;
  }
  return pages;
}

void RestoreCrcs(Bytes& file, const std::vector<Page>& pages) {
  for (const Page& p : pages) {
    // The offsets were taken from the clean file. They still fit because the damage changes bytes
    // in page bodies and leaves the headers and sizes alone.
    uint32_t crc = OggCrc(file.data() + p.start, p.length);
    for (int i = 0; i < 4; ++i)
      file[p.start + 22 + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (8 * i));
  }
}

TEST_F(AudioClipTest, DamagedOggNeverCrashes) {
  const Bytes clean = ReadFile(SoundPath("BONK.ogg"));
  const std::vector<Page> pages = PagesOf(clean);
  ASSERT_GE(pages.size(), 2u);

  // A flipped byte anywhere fails the page checksum.
  for (size_t pos = 0; pos < clean.size(); pos += 37) {
    Bytes file = clean;
    // XOR with a non-zero value always changes the byte.
    file[pos] ^= 0x5A;
    std::string error;
    EXPECT_EQ(AudioClip::TryDecode("BONK.ogg", file.data(), file.size(), error), nullptr) << "byte " << pos;
  }

  // Damage with valid checksums reaches stb_vorbis: it may decode noise or fail, never crash.
  uint32_t seed = 12345;
  auto next = [&seed] {
    // A linear congruential generator with a fixed seed, so a failing round can be repeated.
    // Unsigned overflow wraps by definition. The low 8 bits are dropped because they repeat after
    // at most 256 steps.
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  int refused = 0;
  for (int round = 0; round < 300; ++round) {
    Bytes file = clean;
    const Page& page = pages[next() % pages.size()];
    size_t bodySize = page.length - page.header;
    // Without this the modulo below would divide by zero.
    if (bodySize == 0) continue;
    int flips = 1 + static_cast<int>(next() % 8);
    for (int i = 0; i < flips; ++i)
      file[page.start + page.header + next() % bodySize] ^= static_cast<uint8_t>(1 + next() % 255);
    // Without fresh checksums the page check would refuse the file and the decoder would never see
    // the damage.
    RestoreCrcs(file, pages);
    std::string error;
    auto clip = AudioClip::TryDecode("BONK.ogg", file.data(), file.size(), error);
    if (!clip) {
      ++refused;
      EXPECT_FALSE(error.empty());
    } else {
      EXPECT_GE(clip->channels(), 1);
      EXPECT_GT(clip->samples(), 0);
    }
  }
  // If no round were refused, the error branch above would not have been tried at all.
  EXPECT_GT(refused, 0);
}

TEST_F(AudioClipTest, TwoStreamsOrTrailingBytesAreRefused) {
  Bytes a = ReadFile(SoundPath("UI_Touch.ogg"));
  Bytes b = ReadFile(SoundPath("BONK.ogg"));
  // Both parts are complete streams. Together they must be refused, not decoded up to the end of
  // the first.
  Bytes chained = a;
  chained.insert(chained.end(), b.begin(), b.end());
  std::string error;
  EXPECT_EQ(AudioClip::TryDecode("c.ogg", chained.data(), chained.size(), error), nullptr);
  EXPECT_NE(error.find("data after the end of the stream"), std::string::npos) << error;

  Bytes trailing = a;
  trailing.insert(trailing.end(), {'j', 'u', 'n', 'k'});
  EXPECT_EQ(AudioClip::TryDecode("t.ogg", trailing.data(), trailing.size(), error), nullptr);
  EXPECT_NE(error.find("data after the end of the stream"), std::string::npos) << error;
}

// ---------------------------------------------------------------- the clip registry

TEST_F(AudioClipTest, ClipsAreSharedByPath) {
  auto first = AudioClips::Load("sounds/UI_Touch.ogg");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->path(), "sounds/UI_Touch.ogg");
  EXPECT_EQ(AudioClips::Load("sounds/UI_Touch.ogg"), first);
  // Different spellings come down to one cache entry: the "." and the empty part drop out, and
  // "audio/.." cancels itself. So the count below stays at 1.
  EXPECT_EQ(AudioClips::Load("sounds/./UI_Touch.ogg"), first);
  EXPECT_EQ(AudioClips::Load("sounds//UI_Touch.ogg"), first);
  EXPECT_EQ(AudioClips::Load("audio/../sounds/UI_Touch.ogg"), first);
  EXPECT_TRUE(AudioClips::IsCached("sounds/UI_Touch.ogg"));
  EXPECT_EQ(AudioClips::CachedCount(), 1u);

  AudioClips::Clear();
  // first still holds the old clip, so a new one cannot get the same address and comparing the
  // pointers is meaningful.
  auto again = AudioClips::Load("sounds/UI_Touch.ogg");
  EXPECT_NE(again, first) << "after Clear the file is read anew";
  EXPECT_EQ(first->samples(), again->samples()) << "and the old clip lives on with its users";
}

TEST_F(AudioClipTest, MissingFilesAndBadPathsAreReportedAndNotCached) {
  {
    LogCapture log;
    EXPECT_EQ(AudioClips::Load("sounds/Nope.ogg"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Audio clip not loaded: sounds/Nope.ogg: file not found or not readable (" +
                                 std::string(SALVAGE_DATA_DIR) + "/sounds/Nope.ogg)"));
  }
  struct Case {
    const char* path;
    const char* reason;
  };
  // In "sounds/../../x.ogg" the first ".." cancels "sounds" and the second climbs above the root,
  // so a path is judged as a whole and not by its beginning. "./" comes down to nothing. A
  // backslash is refused and not taken as a separator.
  const Case cases[] = {{"", "empty path"},
                        {"../secret.ogg", "leaves the data folder"},
                        {"sounds/../../x.ogg", "leaves the data folder"},
                        {"/etc/passwd", "not a path relative to the data folder"},
                        {"sounds\\UI_Touch.ogg", "not a path relative to the data folder"},
                        {"./", "names no file"}};
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(AudioClips::Load(c.path), nullptr) << c.path;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason)) << c.path;
  }
  // Covers the missing file and the refused paths alike: a failed load leaves no entry behind.
  EXPECT_EQ(AudioClips::CachedCount(), 0u);

  // A new data folder empties the cache.
  ASSERT_NE(AudioClips::Load("sounds/BONK.ogg"), nullptr);
  AudioClips::SetDataRoot("/nonexistent");
  EXPECT_EQ(AudioClips::CachedCount(), 0u);
  {
    LogCapture log;
    // The same relative path loaded a moment ago. Its failure shows that the clip is not served
    // from the old folder's cache.
    EXPECT_EQ(AudioClips::Load("sounds/BONK.ogg"), nullptr);
  }
  AudioClips::SetDataRoot(SALVAGE_DATA_DIR);
}

}  // namespace
}  // namespace enginetest
