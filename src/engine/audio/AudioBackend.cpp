/*
 * Holds the process-wide choice of backend and a count of live voices, and implements the owning
 * voice handle that keeps the count right. Creating a handle takes a voice from the current
 * backend and adds one; resetting it returns the voice to the backend that made it and subtracts
 * one. Switching is refused while the count is above zero.
 */
#include "engine/audio/AudioBackend.h"

#include <string>

#include "engine/audio/AudioVoice.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct BackendState {
  SilentAudioBackend fallback;
  AudioBackend* current = nullptr;
  size_t liveVoices = 0;
};

BackendState& State() {
  static BackendState state;
  return state;
}

}  // namespace

AudioBackend& AudioBackend::Current() {
  BackendState& s = State();
  return s.current ? *s.current : s.fallback;
}

bool AudioBackend::SetCurrent(AudioBackend* backend) {
  BackendState& s = State();
  AudioBackend* next = backend ? backend : &s.fallback;
  // Asking for the backend already in use succeeds even with voices alive, since nothing changes.
  if (next == &Current()) return true;
  if (s.liveVoices > 0) {
    Log::Error("Audio backend not switched: " + std::to_string(s.liveVoices) +
               " voices of the current backend still exist (stop every audio source first)");
    return false;
  }
  s.current = backend;
  return true;
}

size_t AudioBackend::LiveVoiceCount() { return State().liveVoices; }

AudioVoice AudioVoice::Create(const std::shared_ptr<const AudioClip>& clip, bool oneShot) {
  AudioVoice voice;
  if (!clip) return voice;
  AudioBackend& backend = AudioBackend::Current();
  VoiceId id = backend.CreateVoice(clip, oneShot);
  if (id == 0) {
    Log::Warning(std::string("Audio backend made no voice: ") + backend.Name() + ": " + clip->name());
    return voice;
  }
  voice._backend = &backend;
  voice._id = id;
  ++State().liveVoices;
  return voice;
}

AudioVoice& AudioVoice::operator=(AudioVoice&& other) noexcept {
  // Without this check, assigning a voice to itself would destroy it. Clearing `other` below
  // leaves one owner, so the voice is destroyed and counted down once.
  if (this != &other) {
    Reset();
    _backend = other._backend;
    _id = other._id;
    other._backend = nullptr;
    other._id = 0;
  }
  return *this;
}

void AudioVoice::Reset() {
  if (_id == 0) return;
  _backend->DestroyVoice(_id);
  --State().liveVoices;
  _backend = nullptr;
  _id = 0;
}

}  // namespace engine
