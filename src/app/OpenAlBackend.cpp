/*
 * Plays sound by giving each voice an OpenAL source of its own and letting voices of one clip
 * share a counted buffer. CreateVoice takes a use of the buffer through BufferFor and DestroyVoice
 * gives it back through Release, so the two must stay paired. Open has to succeed before voices
 * can be made. The other calls look the voice up by id and do nothing when the id is unknown.
 */
#include "app/OpenAlBackend.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/core/Log.h"

namespace app {

namespace {

ALCdevice* Device(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Context(void* p) { return static_cast<ALCcontext*>(p); }

}  // namespace

OpenAlBackend::OpenAlBackend() = default;

// The order matters: OpenAL will not delete a buffer still attached to a source, so sources go
// first. Both need the current context, which is therefore destroyed after them, and the device
// closes last.
OpenAlBackend::~OpenAlBackend() {
  for (auto& entry : _voices) {
    alSourceStop(entry.second.source);
    alDeleteSources(1, &entry.second.source);
  }
  _voices.clear();
  for (auto& entry : _buffers) alDeleteBuffers(1, &entry.second.id);
  _buffers.clear();
  if (_context) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(Context(_context));
  }
  if (_device) alcCloseDevice(Device(_device));
}

bool OpenAlBackend::Open(std::string& error) {
  if (_context) return true;
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    error = "no sound device";
    return false;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  // The members are set only after this check, so a failed Open leaves the object closed and it
  // can be tried again.
  if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
    error = "the sound device gives no OpenAL context";
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return false;
  }
  _device = device;
  _context = context;
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  _deviceName = name ? name : "default";
  alGetError();
  return true;
}

OpenAlBackend::Voice* OpenAlBackend::Find(engine::VoiceId voice) {
  auto it = _voices.find(voice);
  return it == _voices.end() ? nullptr : &it->second;
}

// Adds one user to the clip's buffer, uploading the samples for the first. The map is keyed by the
// clip's address, which stays valid because each voice holds the clip. A refused upload gives 0
// and leaves no entry, so there is nothing to release.
unsigned OpenAlBackend::BufferFor(const std::shared_ptr<const engine::AudioClip>& clip) {
  auto it = _buffers.find(clip.get());
  if (it != _buffers.end()) {
    ++it->second.users;
    return it->second.id;
  }
  const int channels = clip->channels();
  const std::vector<int16_t>& data = clip->data();
  std::vector<int16_t> stereo;
  const int16_t* samples = data.data();
  size_t count = data.size();
  ALenum format = channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  if (channels > 2) {
    // Mixed down: even channels to the left, odd ones to the right.
    const int64_t frames = clip->samples();
    stereo.resize(static_cast<size_t>(frames) * 2);
    for (int64_t f = 0; f < frames; ++f) {
      // Each side is averaged over its own channel count, which keeps it within 16 bits. With
      // three channels holding 300, 50 and 100, left is (300 + 100) / 2 = 200 and right is 50.
      int sum[2] = {0, 0}, n[2] = {0, 0};
      for (int c = 0; c < channels; ++c) {
        sum[c & 1] += data[static_cast<size_t>(f * channels + c)];
        ++n[c & 1];
      }
      for (int side = 0; side < 2; ++side)
        stereo[static_cast<size_t>(f * 2 + side)] = static_cast<int16_t>(sum[side] / std::max(1, n[side]));
    }
    samples = stereo.data();
    count = stereo.size();
  }
  // Clears an older error, so that the check below speaks only for this upload.
  alGetError();
  ALuint id = 0;
  alGenBuffers(1, &id);
  alBufferData(id, format, samples, static_cast<ALsizei>(count * sizeof(int16_t)), clip->frequency());
  if (alGetError() != AL_NO_ERROR) {
    if (id) alDeleteBuffers(1, &id);
    engine::Log::Warning("OpenAL refused the clip: " + clip->name());
    return 0;
  }
  _buffers[clip.get()] = {id, 1};
  return id;
}

void OpenAlBackend::Release(const engine::AudioClip* clip) {
  auto it = _buffers.find(clip);
  if (it == _buffers.end()) return;
  if (--it->second.users <= 0) {
    alDeleteBuffers(1, &it->second.id);
    _buffers.erase(it);
  }
}

engine::VoiceId OpenAlBackend::CreateVoice(const std::shared_ptr<const engine::AudioClip>& clip,
                                           bool oneShot) {
  (void)oneShot;
  if (!_context || !clip || clip->data().empty() || clip->frequency() <= 0) return 0;
  const unsigned buffer = BufferFor(clip);
  if (!buffer) return 0;
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR || !source) {
    // BufferFor has already counted this voice as a user; without this the buffer would outlive
    // its voices.
    Release(clip.get());
    return 0;
  }
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  // Relative to the listener at distance zero, so a listener's place does not change the sound.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcei(source, AL_LOOPING, AL_FALSE);
  alSourcef(source, AL_GAIN, 1.0f);
  const engine::VoiceId id = _next++;
  // 0 means "no voice" to callers, so the counter skips it.
  if (_next == 0) _next = 1;
  _voices[id] = {source, clip, 1.0f, false};
  return id;
}

void OpenAlBackend::DestroyVoice(engine::VoiceId voice) {
  auto it = _voices.find(voice);
  if (it == _voices.end()) return;
  alSourceStop(it->second.source);
  alSourcei(it->second.source, AL_BUFFER, 0);
  alDeleteSources(1, &it->second.source);
  // The pointer is taken before the erase, which may free the clip; Release uses it only as a map
  // key.
  const engine::AudioClip* clip = it->second.clip.get();
  _voices.erase(it);
  Release(clip);
}

void OpenAlBackend::Play(engine::VoiceId voice, double fromSeconds) {
  Voice* v = Find(voice);
  if (!v) return;
  // Rewound first, so that the offset applies to the play that follows.
  alSourceRewind(v->source);
  // A negative or NaN offset plays from the beginning.
  alSourcef(v->source, AL_SEC_OFFSET, static_cast<float>(std::max(0.0, fromSeconds)));
  alSourcePlay(v->source);
}

void OpenAlBackend::Stop(engine::VoiceId voice) {
  if (Voice* v = Find(voice)) alSourceStop(v->source);
}

void OpenAlBackend::Pause(engine::VoiceId voice) {
  if (Voice* v = Find(voice)) alSourcePause(v->source);
}

void OpenAlBackend::Resume(engine::VoiceId voice) {
  Voice* v = Find(voice);
  if (!v) return;
  ALint state = 0;
  alGetSourcei(v->source, AL_SOURCE_STATE, &state);
  // Only a paused source: alSourcePlay would restart a playing one from its beginning and set a
  // stopped one going again.
  if (state == AL_PAUSED) alSourcePlay(v->source);
}

void OpenAlBackend::Seek(engine::VoiceId voice, double seconds) {
  Voice* v = Find(voice);
  if (!v) return;
  ALint state = 0;
  alGetSourcei(v->source, AL_SOURCE_STATE, &state);
  // Back to the initial state, where the offset waits for the next play. A playing source jumps at
  // once.
  if (state == AL_STOPPED) alSourceRewind(v->source);
  alSourcef(v->source, AL_SEC_OFFSET, static_cast<float>(std::max(0.0, seconds)));
}

void OpenAlBackend::ApplyGain(const Voice& v) {
  // Finiteness is tested first because clamp lets NaN through: 1.7 becomes 1, NaN becomes 0. Mute
  // leaves the stored volume alone, so unmuting brings it back.
  const float volume = std::isfinite(v.volume) ? std::clamp(v.volume, 0.0f, 1.0f) : 0.0f;
  alSourcef(v.source, AL_GAIN, v.mute ? 0.0f : volume);
}

void OpenAlBackend::SetVolume(engine::VoiceId voice, float volume) {
  if (Voice* v = Find(voice)) {
    v->volume = volume;
    ApplyGain(*v);
  }
}

void OpenAlBackend::SetMute(engine::VoiceId voice, bool mute) {
  if (Voice* v = Find(voice)) {
    v->mute = mute;
    ApplyGain(*v);
  }
}

void OpenAlBackend::SetLoop(engine::VoiceId voice, bool loop) {
  if (Voice* v = Find(voice)) alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

}  // namespace app
