#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/PcmBuffer.h"

namespace engine {

// A decoded sound, read-only once made and shared by everything that plays it
// (std::shared_ptr<const AudioClip>). Samples are kept as interleaved signed 16-bit values.
//
// Clips of the game's data folder come from AudioClips::Load(path), which shares one clip per
// path. The functions here make clips outside that cache. Every failure (missing file, unknown
// format, damaged or truncated data) logs "Audio clip not loaded: <file>: <what is wrong>" and
// returns null; nothing throws.
class AudioClip {
 public:
  // Reads a WAV (PCM 8/16-bit) or Ogg Vorbis file; the format is told by the content. The
  // clip's name is the file name without its extension.
  static std::shared_ptr<const AudioClip> LoadFile(const std::string& filePath);
  // Decodes a whole file held in memory. `file` names it in messages and gives the clip's name.
  static std::shared_ptr<const AudioClip> Decode(std::string_view file, const uint8_t* data, size_t size);
  // A clip of given samples (interleaved); null (logged) when the layout is invalid or empty.
  static std::shared_ptr<const AudioClip> FromSamples(std::string name, int channels, int sampleRate,
                                                      std::vector<int16_t> samples);
  // The same without logging: the reason goes to `error`.
  static std::shared_ptr<const AudioClip> TryDecode(std::string_view file, const uint8_t* data, size_t size,
                                                    std::string& error);
  static std::shared_ptr<const AudioClip> TryLoadFile(const std::string& filePath, std::string& error);

  const std::string& name() const { return _name; }
  // The data-relative path the clip was loaded from through AudioClips (empty otherwise).
  const std::string& path() const { return _path; }
  int channels() const { return _pcm.channels; }
  int frequency() const { return _pcm.sampleRate; }  // samples per second
  // Sample frames (samples per channel).
  int64_t samples() const { return _pcm.FrameCount(); }
  // Seconds: samples() / frequency().
  double length() const { return _length; }
  // Interleaved signed 16-bit samples.
  const std::vector<int16_t>& data() const { return _pcm.samples; }
  // One sample as -1..1; 0 outside the clip.
  float GetSample(int64_t frame, int channel) const;

  struct Token {};  // keeps construction to the factories above
  AudioClip(Token, std::string name, PcmBuffer pcm);

 private:
  friend class AudioClips;
  static std::shared_ptr<AudioClip> DecodeNew(std::string_view file, const uint8_t* data, size_t size,
                                              std::string& error);
  // Reads a file of the data folder; the clip remembers `dataPath`.
  static std::shared_ptr<const AudioClip> TryLoadDataFile(const std::string& filePath,
                                                          const std::string& dataPath, std::string& error);

  std::string _name;
  std::string _path;
  PcmBuffer _pcm;
  double _length = 0.0;
};

}  // namespace engine
