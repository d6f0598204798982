/*
 * Stands in for an audio device: voices are plain records and no sound is made. Each command finds
 * its record by id, changes it and appends an entry to a bounded call log, which PlayingCount and
 * CountCalls let a caller inspect. Commands for an unknown id change nothing and are not logged.
 * No time passes here: a position changes only through Play, Stop and Seek.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>

namespace engine {

SilentAudioBackend::Voice* SilentAudioBackend::Get(VoiceId voice) {
  for (Voice& v : _voices)
    if (v.id == voice) return &v;
  return nullptr;
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) const {
  for (const Voice& v : _voices)
    if (v.id == voice) return &v;
  return nullptr;
}

// Copies the clip's name into the entry, so it stays readable after the voice is gone. When the
// log is full the oldest entry is dropped.
void SilentAudioBackend::Record(CallKind kind, VoiceId voice, const Voice* v, double value) {
  if (_calls.size() >= kMaxCalls) _calls.pop_front();
  _calls.push_back(Call{kind, voice, v && v->clip ? v->clip->name() : std::string(), value});
}

// A null clip gets id 0, which AudioVoice treats as no voice, and leaves no log entry.
VoiceId SilentAudioBackend::CreateVoice(const std::shared_ptr<const AudioClip>& clip, bool oneShot) {
  if (!clip) return 0;
  Voice v;
  v.id = _next++;
  if (_next == 0) _next = 1;  // never hand out 0, even after wrapping
  v.clip = clip;
  v.oneShot = oneShot;
  _voices.push_back(v);
  Record(CallKind::Create, v.id, &_voices.back(), oneShot ? 1.0 : 0.0);
  return v.id;
}

void SilentAudioBackend::DestroyVoice(VoiceId voice) {
  auto it = std::find_if(_voices.begin(), _voices.end(), [voice](const Voice& v) { return v.id == voice; });
  if (it == _voices.end()) return;
  // Logged before the erase, since Record reads the clip name through the voice.
  Record(CallKind::Destroy, voice, &*it, 0.0);
  _voices.erase(it);
}

void SilentAudioBackend::Play(VoiceId voice, double fromSeconds) {
  Voice* v = Get(voice);
  if (!v) return;
  v->state = VoiceState::Playing;
  v->position = fromSeconds;
  // Counts starts, including a Play on a voice that is already playing.
  ++v->plays;
  Record(CallKind::Play, voice, v, fromSeconds);
}

void SilentAudioBackend::Stop(VoiceId voice) {
  Voice* v = Get(voice);
  if (!v) return;
  // The record stays in the list, so the voice can be played again until it is destroyed.
  v->state = VoiceState::Stopped;
  v->position = 0.0;
  Record(CallKind::Stop, voice, v, 0.0);
}

void SilentAudioBackend::Pause(VoiceId voice) {
  Voice* v = Get(voice);
  if (!v) return;
  // A stopped voice stays stopped, yet the call is logged all the same.
  if (v->state == VoiceState::Playing) v->state = VoiceState::Paused;
  Record(CallKind::Pause, voice, v, 0.0);
}

void SilentAudioBackend::Resume(VoiceId voice) {
  Voice* v = Get(voice);
  if (!v) return;
  // Only a paused voice continues; Resume does not start a stopped one.
  if (v->state == VoiceState::Paused) v->state = VoiceState::Playing;
  Record(CallKind::Resume, voice, v, 0.0);
}

void SilentAudioBackend::Seek(VoiceId voice, double seconds) {
  Voice* v = Get(voice);
  if (!v) return;
  // Stored as given, without clamping to the clip, and the playing state is left alone.
  v->position = seconds;
  Record(CallKind::Seek, voice, v, seconds);
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
  Voice* v = Get(voice);
  if (!v) return;
  v->volume = volume;
  Record(CallKind::SetVolume, voice, v, volume);
}

void SilentAudioBackend::SetMute(VoiceId voice, bool mute) {
  Voice* v = Get(voice);
  if (!v) return;
  v->mute = mute;
  Record(CallKind::SetMute, voice, v, mute ? 1.0 : 0.0);
}

void SilentAudioBackend::SetLoop(VoiceId voice, bool loop) {
  Voice* v = Get(voice);
  if (!v) return;
  v->loop = loop;
  Record(CallKind::SetLoop, voice, v, loop ? 1.0 : 0.0);
}

// An empty name matches each voice. Muted voices count too, since mute does not touch the state.
size_t SilentAudioBackend::PlayingCount(std::string_view clipName) const {
  size_t n = 0;
  for (const Voice& v : _voices)
    if (v.state == VoiceState::Playing && (clipName.empty() || (v.clip && v.clip->name() == clipName))) ++n;
  return n;
}

// Sees only what the log still holds, so entries already dropped are not counted.
size_t SilentAudioBackend::CountCalls(CallKind kind, std::string_view clipName) const {
  size_t n = 0;
  for (const Call& c : _calls)
    if (c.kind == kind && (clipName.empty() || c.clip == clipName)) ++n;
  return n;
}

const char* SilentAudioBackend::CallName(CallKind kind) {
  switch (kind) {
    case CallKind::Create: return "Create";
    case CallKind::Destroy: return "Destroy";
    case CallKind::Play: return "Play";
    case CallKind::Stop: return "Stop";
    case CallKind::Pause: return "Pause";
    case CallKind::Resume: return "Resume";
    case CallKind::Seek: return "Seek";
    case CallKind::SetVolume: return "SetVolume";
    case CallKind::SetMute: return "SetMute";
    case CallKind::SetLoop: return "SetLoop";
  }
  // Reached only by a value outside the listed kinds.
  return "?";
}

}  // namespace engine
