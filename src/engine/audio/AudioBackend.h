#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

// One sound being played by the backend: a clip with its own position, volume, mute and loop.
// 0 is never a voice.
using VoiceId = uint32_t;

// What makes sound. The engine keeps the truth about what plays (AudioSource counts positions on
// the engine clock) and tells the backend about every change: a voice is made when a clip starts
// on a source and destroyed when it ends or is stopped, so a backend never has to report back.
// The front end's OpenAL backend implements this; SilentAudioBackend (the default) records the
// calls for headless runs and tests. All calls come from the main thread.
//
// Voices start stopped, at volume 1, unmuted, not looping. Calls with an unknown voice are ignored.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual const char* Name() const = 0;

  // A voice for the clip (kept alive by the backend while the voice exists); 0 when none can be
  // made. `oneShot` marks fire-and-forget effects (AudioSource::PlayOneShot), which never loop.
  virtual VoiceId CreateVoice(const std::shared_ptr<const AudioClip>& clip, bool oneShot) = 0;
  // Silences the voice at once and forgets it.
  virtual void DestroyVoice(VoiceId voice) = 0;

  // Starts (or restarts) the voice at `fromSeconds` into its clip.
  virtual void Play(VoiceId voice, double fromSeconds) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void Pause(VoiceId voice) = 0;
  // Continues a paused voice where it was.
  virtual void Resume(VoiceId voice) = 0;
  // Moves a voice (playing, paused or stopped) to `seconds` into its clip.
  virtual void Seek(VoiceId voice, double seconds) = 0;

  // 0..1, already combined from the source's volume and a one-shot's scale.
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetMute(VoiceId voice, bool mute) = 0;
  virtual void SetLoop(VoiceId voice, bool loop) = 0;

  // ---- the process-wide backend
  // The backend new voices go to: the one set last, else a built-in SilentAudioBackend.
  static AudioBackend& Current();
  // Switches the backend (nullptr: back to the built-in silent one). The caller keeps ownership
  // and keeps it alive while it is current. Refused (logged, false) while voices made by the
  // engine still exist, since they belong to the old backend: stop every source first.
  static bool SetCurrent(AudioBackend* backend);
  // Voices the engine made and has not destroyed yet, on any backend.
  static size_t LiveVoiceCount();
};

}  // namespace engine
