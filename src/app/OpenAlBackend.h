#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace app {

// Sound through OpenAL (OpenAL Soft on Linux). Each clip becomes one OpenAL buffer (16-bit mono or
// stereo; clips with more channels are mixed down to stereo), shared by its voices while any lives;
// each voice is one non-positional source. The engine keeps time and tells the backend every
// change, so nothing is read back.
//
// Open() picks the default device; without one it fails and the caller keeps the silent backend.
// A voice that cannot be made (OpenAL out of sources) gives 0, which the engine logs and survives.
class OpenAlBackend final : public engine::AudioBackend {
 public:
  OpenAlBackend();
  ~OpenAlBackend() override;
  OpenAlBackend(const OpenAlBackend&) = delete;
  OpenAlBackend& operator=(const OpenAlBackend&) = delete;

  // False with `error` set when there is no sound device or context.
  bool Open(std::string& error);
  bool isOpen() const { return _context != nullptr; }
  // The device's name as OpenAL reports it.
  const std::string& deviceName() const { return _deviceName; }

  const char* Name() const override { return "openal"; }
  engine::VoiceId CreateVoice(const std::shared_ptr<const engine::AudioClip>& clip, bool oneShot) override;
  void DestroyVoice(engine::VoiceId voice) override;
  void Play(engine::VoiceId voice, double fromSeconds) override;
  void Stop(engine::VoiceId voice) override;
  void Pause(engine::VoiceId voice) override;
  void Resume(engine::VoiceId voice) override;
  void Seek(engine::VoiceId voice, double seconds) override;
  void SetVolume(engine::VoiceId voice, float volume) override;
  void SetMute(engine::VoiceId voice, bool mute) override;
  void SetLoop(engine::VoiceId voice, bool loop) override;

  size_t voiceCount() const { return _voices.size(); }
  size_t bufferCount() const { return _buffers.size(); }

 private:
  struct Buffer {
    unsigned id = 0;
    int users = 0;
  };
  struct Voice {
    unsigned source = 0;
    std::shared_ptr<const engine::AudioClip> clip;
    float volume = 1.0f;
    bool mute = false;
  };
  Voice* Find(engine::VoiceId voice);
  unsigned BufferFor(const std::shared_ptr<const engine::AudioClip>& clip);
  void Release(const engine::AudioClip* clip);
  void ApplyGain(const Voice& v);

  void* _device = nullptr;   // ALCdevice*
  void* _context = nullptr;  // ALCcontext*
  std::string _deviceName;
  std::unordered_map<engine::VoiceId, Voice> _voices;
  std::unordered_map<const engine::AudioClip*, Buffer> _buffers;
  engine::VoiceId _next = 1;
};

}  // namespace app
