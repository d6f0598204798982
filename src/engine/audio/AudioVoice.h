#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Owns one backend voice: made on the current backend, destroyed on the same backend when the
// owner lets go. Move-only. Used by AudioSource; the engine's voice count (LiveVoiceCount) is
// kept here.
class AudioVoice {
 public:
  AudioVoice() = default;
  ~AudioVoice() { Reset(); }
  AudioVoice(AudioVoice&& other) noexcept : _backend(other._backend), _id(other._id) {
    other._backend = nullptr;
    other._id = 0;
  }
  AudioVoice& operator=(AudioVoice&& other) noexcept;
  AudioVoice(const AudioVoice&) = delete;
  AudioVoice& operator=(const AudioVoice&) = delete;

  // A voice on the current backend; an empty one (logged) when the backend refuses.
  static AudioVoice Create(const std::shared_ptr<const AudioClip>& clip, bool oneShot);

  explicit operator bool() const { return _id != 0; }
  VoiceId id() const { return _id; }
  // The backend of a live voice, else null.
  AudioBackend* backend() const { return _backend; }
  // Destroys the voice (which silences it).
  void Reset();

 private:
  AudioBackend* _backend = nullptr;
  VoiceId _id = 0;
};

}  // namespace engine
