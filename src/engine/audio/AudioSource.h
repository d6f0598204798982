#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipField.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Behaviour.h"
#include "engine/data/Reflection.h"

namespace engine {

class AudioWorld;

// Plays clips on its object: one main clip (Play/Stop/Pause/UnPause, looping or not) and any
// number of overlapping one-shots (PlayOneShot). The position advances on the engine clock, in
// real (unscaled) time, one frame at a time from the frame after the clip started: at 60 fps a
// one-second clip started in frame F plays through frames F+1..F+60 and has stopped by itself at
// the end of frame F+60 (a looping clip wraps instead). This needs the world's AudioWorld, which
// counts the time; without one a source still takes commands but its clips never advance (a
// warning says so once per source).
//
// Voices are made on AudioBackend::Current() when a clip starts and destroyed when it ends, is
// stopped, or the source is disabled or destroyed. volume, mute and loop reach playing voices at
// the end of the frame.
class AudioSource : public Behaviour {
 public:
  ENGINE_COMPONENT(AudioSource, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clipAsset)
        .Field("volume", &AudioSource::volumeLevel)
        .Field("mute", &AudioSource::mute)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake);
  }

  // A one-shot older than this many others is cut off when another starts.
  static constexpr size_t kMaxOneShots = 32;

  bool mute = false;        // silences every voice of the source; positions go on
  bool loop = false;        // the main clip starts over at its end
  bool playOnAwake = true;  // Play() whenever the source becomes enabled, if it has a clip

  AudioSource() = default;
  ~AudioSource() override;

  const std::shared_ptr<const AudioClip>& clip() const { return clipAsset; }
  // Another clip stops the main clip (one-shots go on); the same clip changes nothing.
  void SetClip(std::shared_ptr<const AudioClip> clip);

  float volume() const { return volumeLevel; }
  // Clamped to 0..1 (NaN counts as 0). One-shots play at volume × their scale.
  void SetVolume(float value);

  // Starts the main clip from the current position (0 unless SetTime moved it); restarts it from
  // the beginning when it is already playing; continues it when paused. Refused with a warning
  // on a disabled source or without a clip.
  void Play();
  // Stops the main clip and every one-shot; the position goes back to 0.
  void Stop();
  // Holds the main clip and the one-shots where they are.
  void Pause();
  // Continues what Pause held; nothing when nothing is paused.
  void UnPause();
  void Resume() { UnPause(); }
  // Plays `clip` once, over the main clip and other one-shots, at volume × volumeScale.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

  // The main clip is playing (not paused, not stopped).
  bool isPlaying() const { return mainVoice.active && !mainVoice.paused; }
  bool isPaused() const { return mainVoice.active && mainVoice.paused; }
  // Seconds into the main clip.
  double time() const { return mainVoice.position; }
  // Moves the main clip to `seconds` (clamped to the clip); kept for the next Play when stopped.
  void SetTime(double seconds);
  // One-shots still sounding (or paused).
  size_t OneShotCount() const { return oneShots.size(); }
  // The backend voice of the main clip (0 when stopped); for tests and tools.
  VoiceId voiceId() const { return mainVoice.voice.id(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioWorld;

  struct Playback {
    AudioVoice voice;
    std::shared_ptr<const AudioClip> clip;
    double position = 0.0;
    float scale = 1.0f;
    bool active = false;
    bool paused = false;
    int64_t holdFrame = -1;  // the frame in which it (re)started: time runs from the next one
    // What the voice was last told.
    float sentVolume = 1.0f;
    bool sentMute = false;
    bool sentLoop = false;
  };

  // Called by AudioWorld once a frame: advances positions by `seconds`, ends or wraps clips,
  // passes volume/mute/loop changes to the voices.
  void Advance(double seconds, int64_t frame);
  void Sync(Playback& p, bool isMain);
  void StartVoice(Playback& p, bool oneShot, double from);
  void EndMain();
  bool CheckPlayable(const char* what);
  int64_t CurrentFrame() const;
  void AttachToAudioWorld();
  void DetachFromAudioWorld();

  std::shared_ptr<const AudioClip> clipAsset;
  float volumeLevel = 1.0f;
  Playback mainVoice;
  std::vector<Playback> oneShots;
  AudioWorld* audio = nullptr;
  bool warnedNoAudioWorld = false;
};

}  // namespace engine
