/*
 * Counts the playback positions of one source's main clip and its one-shots on the engine clock,
 * and passes each change on to backend voices. Play and PlayOneShot go through CheckPlayable and
 * then StartVoice, which fills a Playback record; Advance later moves the positions, ends finished
 * playbacks and has Sync send changed settings. A Playback may be active with an empty voice, so
 * voice handles are tested before use while timing goes on regardless. The main playback keeps its
 * record between plays, whereas one-shots are removed once they end or are stopped.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Positions within this of a clip's end count as the end (the frame clock adds up 1/60 s steps).
constexpr double kEndEpsilon = 1e-7;

float Clamp01(float v) {
  if (!(v > 0.0f)) return 0.0f;  // also NaN
  return v < 1.0f ? v : 1.0f;
}

}  // namespace

AudioSource::~AudioSource() {
  // Normally detached already through OnDisable; the voices go with their owners.
  DetachFromAudioWorld();
}

// ---------------------------------------------------------------- lifecycle

void AudioSource::Awake() { SetVolume(volumeLevel); }  // a volume read from data is clamped too

void AudioSource::OnEnable() {
  AttachToAudioWorld();
  if (playOnAwake && clipAsset) Play();
}

void AudioSource::OnDisable() {
  Stop();
  DetachFromAudioWorld();
}

void AudioSource::OnDestroy() {
  Stop();
  DetachFromAudioWorld();
}

// Does nothing when already attached. A source that finds no AudioWorld here stays detached, and
// CheckPlayable tries again at the next play call.
void AudioSource::AttachToAudioWorld() {
  if (audio) return;
  World* w = world();
  if (!w) return;
  if (AudioWorld* a = w->Service<AudioWorld>()) a->Register(this);
}

void AudioSource::DetachFromAudioWorld() {
  if (audio) audio->Unregister(this);
}

int64_t AudioSource::CurrentFrame() const {
  World* w = world();
  return w ? w->time().frameCount : 0;
}

// Returning true guarantees a game object, which is why callers then use gameObject()->name()
// without a check. A missing audio world does not refuse the call: it is warned about once per
// source, held back by warnedNoAudioWorld.
bool AudioSource::CheckPlayable(const char* what) {
  GameObject* go = gameObject();
  std::string name = go ? go->name() : std::string("(no object)");
  // Enabled on an active object is enough (not only after its own OnEnable), so a neighbour's
  // Awake may already start it.
  if (IsDestroyed() || !enabled() || !go || !go->activeInHierarchy()) {
    Log::Warning(std::string("Audio source is disabled or inactive; ") + what + " ignored: " + name);
    return false;
  }
  AttachToAudioWorld();
  if (!audio && !warnedNoAudioWorld) {
    warnedNoAudioWorld = true;
    Log::Warning(
        "Audio source has no audio world; its clips will not advance (make an engine::AudioWorld for "
        "its world): " +
        name);
  }
  return true;
}

// ---------------------------------------------------------------- settings

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  // Setting the same clip again leaves a running playback and its position untouched; a different
  // clip ends the main playback and rewinds, but one-shots play on.
  if (clip == clipAsset) return;
  if (mainVoice.active) {
    if (mainVoice.voice) mainVoice.voice.backend()->Stop(mainVoice.voice.id());
    mainVoice.voice.Reset();
    mainVoice.active = false;
    mainVoice.paused = false;
  }
  mainVoice.position = 0.0;
  mainVoice.clip = clip;
  clipAsset = std::move(clip);
}

void AudioSource::SetVolume(float value) { volumeLevel = Clamp01(value); }

void AudioSource::SetTime(double seconds) {
  const AudioClip* c = mainVoice.active ? mainVoice.clip.get() : clipAsset.get();
  if (!c) return;
  if (!std::isfinite(seconds)) {
    Log::Warning("Audio source time not set: not a finite number: " +
                 (gameObject() ? gameObject()->name() : ""));
    return;
  }
  // Keeps the position inside the clip: at 100 Hz a 2 s clip allows 0 to 1.99. With no active
  // playback the position is only stored, and the next Play starts from it.
  double last = c->length() - 1.0 / c->frequency();  // the start of the last sample frame
  mainVoice.position = std::clamp(seconds, 0.0, std::max(0.0, last));
  if (mainVoice.active && mainVoice.voice)
    mainVoice.voice.backend()->Seek(mainVoice.voice.id(), mainVoice.position);
}

// ---------------------------------------------------------------- playback

void AudioSource::StartVoice(Playback& p, bool oneShot, double from) {
  p.voice = AudioVoice::Create(p.clip, oneShot);
  p.active = true;
  p.paused = false;
  p.position = from;
  // Advance skips a playback during its hold frame, so one started in frame 10 is still at its
  // start position after that frame and first moves in frame 11.
  p.holdFrame = CurrentFrame();
  if (!p.voice) return;
  AudioBackend* backend = p.voice.backend();
  // The sent values mirror what the backend was last told, and Sync compares against them. A new
  // voice starts unmuted and not looping, so only true needs sending, and all of it goes out
  // before Play so the first samples already sound right.
  p.sentVolume = Clamp01(volumeLevel * p.scale);
  p.sentMute = mute;
  p.sentLoop = !oneShot && loop;
  backend->SetVolume(p.voice.id(), p.sentVolume);
  if (p.sentMute) backend->SetMute(p.voice.id(), true);
  if (p.sentLoop) backend->SetLoop(p.voice.id(), true);
  backend->Play(p.voice.id(), from);
}

void AudioSource::Play() {
  if (!CheckPlayable("Play")) return;
  if (!clipAsset) {
    Log::Warning("Audio source has no clip to play: " + gameObject()->name());
    return;
  }
  if (mainVoice.active && mainVoice.paused) {
    mainVoice.paused = false;
    mainVoice.holdFrame = CurrentFrame();
    if (mainVoice.voice) mainVoice.voice.backend()->Resume(mainVoice.voice.id());
    return;
  }
  if (mainVoice.active) {  // playing: start over
    mainVoice.position = 0.0;
    mainVoice.holdFrame = CurrentFrame();
    if (mainVoice.voice) mainVoice.voice.backend()->Play(mainVoice.voice.id(), 0.0);
    return;
  }
  // The position is not reset here, so a SetTime made while stopped takes effect.
  mainVoice.clip = clipAsset;
  StartVoice(mainVoice, false, mainVoice.position);
}

void AudioSource::Stop() {
  if (mainVoice.active) {
    if (mainVoice.voice) mainVoice.voice.backend()->Stop(mainVoice.voice.id());
    mainVoice.voice.Reset();
    mainVoice.active = false;
    mainVoice.paused = false;
  }
  mainVoice.position = 0.0;
  for (Playback& p : oneShots) {
    if (p.voice) p.voice.backend()->Stop(p.voice.id());
    p.voice.Reset();
  }
  oneShots.clear();
}

void AudioSource::Pause() {
  if (mainVoice.active && !mainVoice.paused) {
    mainVoice.paused = true;
    if (mainVoice.voice) mainVoice.voice.backend()->Pause(mainVoice.voice.id());
  }
  for (Playback& p : oneShots) {
    if (p.paused) continue;
    p.paused = true;
    if (p.voice) p.voice.backend()->Pause(p.voice.id());
  }
}

void AudioSource::UnPause() {
  int64_t frame = CurrentFrame();
  if (mainVoice.active && mainVoice.paused) {
    mainVoice.paused = false;
    mainVoice.holdFrame = frame;
    if (mainVoice.voice) mainVoice.voice.backend()->Resume(mainVoice.voice.id());
  }
  for (Playback& p : oneShots) {
    if (!p.paused) continue;
    p.paused = false;
    p.holdFrame = frame;
    if (p.voice) p.voice.backend()->Resume(p.voice.id());
  }
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!CheckPlayable("PlayOneShot")) return;
  if (!clip) {
    Log::Warning("PlayOneShot without a clip: " + gameObject()->name());
    return;
  }
  if (oneShots.size() >= kMaxOneShots) {  // the oldest makes room
    Playback& oldest = oneShots.front();
    if (oldest.voice) oldest.voice.backend()->Stop(oldest.voice.id());
    oneShots.erase(oneShots.begin());
  }
  oneShots.emplace_back();
  Playback& p = oneShots.back();
  p.clip = std::move(clip);
  // Scales above 1 are kept, since clamping happens after multiplying by the source volume: 0.25
  // with scale 2 gives 0.5.
  p.scale = std::isnan(volumeScale) || volumeScale < 0.0f ? 0.0f : volumeScale;
  StartVoice(p, true, 0.0);
}

void AudioSource::EndMain() {
  mainVoice.voice.Reset();
  mainVoice.active = false;
  mainVoice.paused = false;
  mainVoice.position = 0.0;
}

void AudioSource::Sync(Playback& p, bool isMain) {
  if (!p.voice) return;
  AudioBackend* backend = p.voice.backend();
  float volume = Clamp01(volumeLevel * p.scale);
  if (volume != p.sentVolume) {
    p.sentVolume = volume;
    backend->SetVolume(p.voice.id(), volume);
  }
  if (mute != p.sentMute) {
    p.sentMute = mute;
    backend->SetMute(p.voice.id(), mute);
  }
  bool wantLoop = isMain && loop;
  if (wantLoop != p.sentLoop) {
    p.sentLoop = wantLoop;
    backend->SetLoop(p.voice.id(), wantLoop);
  }
}

void AudioSource::Advance(double seconds, int64_t frame) {
  // The negated test turns NaN as well as negative steps into 0; settings are still synced then.
  if (!(seconds > 0.0)) seconds = 0.0;
  Playback& m = mainVoice;
  if (m.active && !m.paused && m.holdFrame != frame) {
    m.position += seconds;
    double length = m.clip->length();
    if (m.position >= length - kEndEpsilon) {
      if (loop) {
        // Carries the overshoot into the next round: a 2 s clip reaching 2.02 continues at 0.02. A
        // position just short of the end but within kEndEpsilon comes through fmod unchanged, so
        // the next line sets it to 0.
        m.position = std::fmod(m.position, length);
        if (m.position >= length - kEndEpsilon) m.position = 0.0;
      } else {
        EndMain();
      }
    }
  }
  if (m.active) Sync(m, true);

  for (Playback& p : oneShots) {
    if (p.paused || p.holdFrame == frame) continue;
    p.position += seconds;
    if (p.position >= p.clip->length() - kEndEpsilon) {
      p.voice.Reset();
      p.active = false;
    }
  }
  // Finished one-shots are only marked in the loop above and erased here, so the loop never
  // iterates over a changing container and Sync sees just the survivors.
  oneShots.erase(
      std::remove_if(oneShots.begin(), oneShots.end(), [](const Playback& p) { return !p.active; }),
      oneShots.end());
  for (Playback& p : oneShots) Sync(p, false);
}

}  // namespace engine
