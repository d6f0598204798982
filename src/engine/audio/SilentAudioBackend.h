#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The backend of headless runs and tests: makes no sound and remembers what it was asked. Its
// voices hold the state the last calls gave them (playing, paused, volume, ...), and every call
// is kept in a log (the most recent kMaxCalls, so a long headless run stays small) for tests to
// assert on:
//
//   engine::SilentAudioBackend backend;
//   engine::AudioBackend::SetCurrent(&backend);
//   ...
//   EXPECT_EQ(backend.PlayingCount(), 3u);
//   EXPECT_EQ(backend.CountCalls(SilentAudioBackend::CallKind::Play, "UI_Touch"), 1u);
class SilentAudioBackend final : public AudioBackend {
 public:
  enum class VoiceState { Stopped, Playing, Paused };
  enum class CallKind { Create, Destroy, Play, Stop, Pause, Resume, Seek, SetVolume, SetMute, SetLoop };
  static constexpr size_t kMaxCalls = 10000;

  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    bool oneShot = false;
    VoiceState state = VoiceState::Stopped;
    double position = 0.0;  // where the last Play or Seek put it (the backend does not count time)
    float volume = 1.0f;
    bool mute = false;
    bool loop = false;
    int plays = 0;  // Play calls
  };
  struct Call {
    CallKind kind;
    VoiceId voice;
    std::string clip;    // the voice's clip name
    double value = 0.0;  // seconds for Play/Seek, the volume, 1/0 for mute and loop
  };

  SilentAudioBackend() = default;
  ~SilentAudioBackend() override = default;

  const char* Name() const override { return "silent"; }
  VoiceId CreateVoice(const std::shared_ptr<const AudioClip>& clip, bool oneShot) override;
  void DestroyVoice(VoiceId voice) override;
  void Play(VoiceId voice, double fromSeconds) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void Seek(VoiceId voice, double seconds) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetMute(VoiceId voice, bool mute) override;
  void SetLoop(VoiceId voice, bool loop) override;

  // ---- the recording
  // A live voice, or null once destroyed.
  const Voice* Find(VoiceId voice) const;
  // Live voices in creation order.
  const std::vector<Voice>& voices() const { return _voices; }
  size_t VoiceCount() const { return _voices.size(); }
  // Live voices in the Playing state (optionally only those of the clip with that name).
  size_t PlayingCount(std::string_view clipName = {}) const;
  const std::deque<Call>& calls() const { return _calls; }
  // Calls of that kind (optionally only for voices of the clip with that name).
  size_t CountCalls(CallKind kind, std::string_view clipName = {}) const;
  void ClearCalls() { _calls.clear(); }
  static const char* CallName(CallKind kind);

 private:
  Voice* Get(VoiceId voice);
  void Record(CallKind kind, VoiceId voice, const Voice* v, double value);

  std::vector<Voice> _voices;
  std::deque<Call> _calls;
  VoiceId _next = 1;
};

}  // namespace engine
