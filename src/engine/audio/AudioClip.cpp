/*
 * Turns sound files, bytes in memory or raw samples into read-only clips. The file loaders read
 * the whole file, then share one decoding path that picks the decoder by content, checks the
 * layout and builds the clip. Raw samples skip decoding but pass the same layout check plus a
 * length limit. The Try functions hand the reason for a failure to the caller, while the plain
 * ones log it.
 */
#include "engine/audio/AudioClip.h"

#include <fstream>
#include <limits>

#include "engine/audio/OggDecoder.h"
#include "engine/audio/WavDecoder.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Larger files are refused before they are read (an Ogg clip this size is hours of sound).
constexpr std::streamoff kMaxFileBytes = 64 * 1024 * 1024;

// Cuts after the last slash of either kind, then at the last dot, so "sounds/a.b.ogg" gives "a.b".
// A dot in first place is kept, so ".ogg" stays ".ogg" instead of becoming an empty name.
std::string StemOf(std::string_view file) {
  size_t slash = file.find_last_of("/\\");
  std::string_view base = slash == std::string_view::npos ? file : file.substr(slash + 1);
  size_t dot = base.find_last_of('.');
  if (dot != std::string_view::npos && dot > 0) base = base.substr(0, dot);
  return std::string(base);
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  // Opening at the end lets tellg give the size before anything is read.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    error = "file not found or not readable";
    return false;
  }
  std::streamoff size = in.tellg();
  if (size < 0) {
    error = "file not readable";
    return false;
  }
  if (size > kMaxFileBytes) {
    error = "file too large (" + std::to_string(size) + " bytes)";
    return false;
  }
  bytes.resize(static_cast<size_t>(size));
  in.seekg(0);
  // An empty file passes here with no bytes; DecodeNew then refuses it.
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    error = "file not readable";
    return false;
  }
  return true;
}

void Report(std::string_view file, const std::string& error) {
  Log::Error("Audio clip not loaded: " + std::string(file) + ": " + error);
}

// The channel range is checked before the modulo, which would divide by zero for 0 channels. 5
// samples in 2 channels are refused because the last frame would be incomplete.
bool CheckLayout(int channels, int sampleRate, size_t sampleCount, std::string& error) {
  if (channels < 1 || channels > PcmLimits::kMaxChannels) {
    error = "unsupported channel count (" + std::to_string(channels) + ")";
    return false;
  }
  if (sampleRate < PcmLimits::kMinSampleRate || sampleRate > PcmLimits::kMaxSampleRate) {
    error = "unsupported sample rate (" + std::to_string(sampleRate) + " Hz)";
    return false;
  }
  if (sampleCount == 0) {
    error = "no samples";
    return false;
  }
  if (sampleCount % static_cast<size_t>(channels) != 0) {
    error = "sample count " + std::to_string(sampleCount) + " is not a multiple of " +
            std::to_string(channels) + " channels";
    return false;
  }
  return true;
}

}  // namespace

AudioClip::AudioClip(Token, std::string name, PcmBuffer pcm) : _name(std::move(name)), _pcm(std::move(pcm)) {
  // The factories check the layout first, since this divides by the sample rate. 22050 frames at
  // 44100 Hz give 0.5 seconds.
  _length = static_cast<double>(_pcm.FrameCount()) / static_cast<double>(_pcm.sampleRate);
}

float AudioClip::GetSample(int64_t frame, int channel) const {
  if (frame < 0 || frame >= samples() || channel < 0 || channel >= channels()) return 0.0f;
  // In stereo, frame 3 of channel 1 is at index 3 * 2 + 1 = 7. Dividing by 32768 maps -32768 to
  // exactly -1, while 32767 stays just below 1.
  return static_cast<float>(_pcm.samples[static_cast<size_t>(frame * channels() + channel)]) / 32768.0f;
}

// The result is not const so that TryLoadDataFile can still set the path before handing the clip
// out as const.
std::shared_ptr<AudioClip> AudioClip::DecodeNew(std::string_view file, const uint8_t* data, size_t size,
                                                std::string& error) {
  PcmBuffer pcm;
  if (size == 0 || !data) {
    error = "empty file";
    return nullptr;
  }
  bool ok = false;
  if (WavDecoder::Recognizes(data, size))
    ok = WavDecoder::Decode(data, size, pcm, error);
  else if (OggDecoder::Recognizes(data, size))
    ok = OggDecoder::Decode(data, size, pcm, error);
  else
    error = "not a WAV or Ogg Vorbis file";
  if (!ok) return nullptr;
  // Decoder output is held to the same layout rules as raw samples, so a file that decodes to no
  // samples is refused here.
  if (!CheckLayout(pcm.channels, pcm.sampleRate, pcm.samples.size(), error)) return nullptr;
  return std::make_shared<AudioClip>(Token{}, StemOf(file), std::move(pcm));
}

std::shared_ptr<const AudioClip> AudioClip::TryDecode(std::string_view file, const uint8_t* data, size_t size,
                                                      std::string& error) {
  return DecodeNew(file, data, size, error);
}

std::shared_ptr<const AudioClip> AudioClip::Decode(std::string_view file, const uint8_t* data, size_t size) {
  std::string error;
  auto clip = TryDecode(file, data, size, error);
  if (!clip) Report(file, error);
  return clip;
}

std::shared_ptr<const AudioClip> AudioClip::TryLoadFile(const std::string& filePath, std::string& error) {
  if (filePath.empty()) {
    error = "empty path";
    return nullptr;
  }
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(filePath, bytes, error)) return nullptr;
  return TryDecode(filePath, bytes.data(), bytes.size(), error);
}

std::shared_ptr<const AudioClip> AudioClip::TryLoadDataFile(const std::string& filePath,
                                                            const std::string& dataPath, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(filePath, bytes, error)) return nullptr;
  std::shared_ptr<AudioClip> clip = DecodeNew(dataPath, bytes.data(), bytes.size(), error);
  // Clip fields are written as this path, and a clip without one is written as null.
  if (clip) clip->_path = dataPath;
  return clip;
}

std::shared_ptr<const AudioClip> AudioClip::LoadFile(const std::string& filePath) {
  std::string error;
  auto clip = TryLoadFile(filePath, error);
  if (!clip) Report(filePath.empty() ? "(no path)" : filePath, error);
  return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, int channels, int sampleRate,
                                                        std::vector<int16_t> samples) {
  std::string error;
  if (!CheckLayout(channels, sampleRate, samples.size(), error)) {
    Report(name, error);
    return nullptr;
  }
  // The limit applies to frames, not samples, so stereo may last as long as mono: 88200 stereo
  // samples at 44100 Hz are 44100 frames, one second.
  if (static_cast<int64_t>(samples.size()) / channels > PcmLimits::kMaxSeconds * sampleRate) {
    Report(name, "too long (more than " + std::to_string(PcmLimits::kMaxSeconds) + " seconds)");
    return nullptr;
  }
  PcmBuffer pcm;
  pcm.channels = channels;
  pcm.sampleRate = sampleRate;
  pcm.samples = std::move(samples);
  return std::make_shared<const AudioClip>(Token{}, std::move(name), std::move(pcm));
}

}  // namespace engine
