/*
 * Plays music and sound effects through two audio sources on one object and keeps their volume and
 * mute settings in the key-value store. InitConstant must run first: it registers the shared
 * instance, finds the sources and applies the stored settings. PlayMusic picks a clip and hands it
 * to the CrossFade coroutine, while Shot plays an effect at once through the shared instance. Shot
 * also notes the effect's name in mixBuffer, and ClearMixBufferLoop empties that list at
 * intervals, which limits how often one effect can start.
 */
#include "game/ui/AudioAssistant.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {

// A uniformly random index below `count` from the engine's seeded random (0 without a world).
int RandomIndex(size_t count) {
  // A single candidate needs no draw, so the seeded random sequence is not advanced for it.
  if (count <= 1) return 0;
  engine::World* world = engine::World::Current();
  if (!world) return 0;
  return world->random().Range(0, static_cast<int>(count));
}

// The fixed per-frame step of the fades; a step that would never end a fade counts as 0.02.
float FadeStep() {
  return AudioAssistant::timeUnScaleDentaTime > 0.0f ? AudioAssistant::timeUnScaleDentaTime : 0.02f;
}

}  // namespace

// ---------------------------------------------------------------- volumes

float AudioAssistant::musicVolume() {
  return engine::KeyValueStore::Current().GetFloat(KEY_MUSIC_VOLUME, kMusicVolumeLevel);
}

// Writes the setting only: the playing source keeps its volume until ChangeMusicVolume or a fade
// sets it.
void AudioAssistant::SetMusicVolume(float value) {
  engine::KeyValueStore::Current().SetFloat(KEY_MUSIC_VOLUME, value);
}

float AudioAssistant::sfxVolume() {
  return engine::KeyValueStore::Current().GetFloat(KEY_SFX_VOLUME, kSfxVolumeLevel);
}

void AudioAssistant::SetSfxVolume(float value) {
  engine::KeyValueStore::Current().SetFloat(KEY_SFX_VOLUME, value);
}

// Works as an on/off switch: 0 stays 0, and any other value becomes kMusicVolumeLevel. A call with
// 0.3 therefore stores and applies the full level.
void AudioAssistant::ChangeMusicVolume(float v) {
  const float level = v == 0.0f ? 0.0f : kMusicVolumeLevel;
  SetMusicVolume(level);
  if (engine::AudioSource* source = music.Get()) source->SetVolume(level);
}

void AudioAssistant::ChangeSFXVolume(float v) {
  const float level = v == 0.0f ? 0.0f : kSfxVolumeLevel;
  SetSfxVolume(level);
  if (engine::AudioSource* source = sfx.Get()) source->SetVolume(level);
}

// ---------------------------------------------------------------- start-up

void AudioAssistant::Awake() { InitConstant(); }

void AudioAssistant::InitConstant() {
  // The first instance stays. A later one leaves before touching the sources or settings, so it
  // never replaces the registered instance.
  if (AudioAssistant* current = instance.Get(); current && current != this) {
    ENGINE_TRACE("Second audio assistant destroyed with its object: " + gameObject()->name());
    if (engine::World* w = world()) w->Destroy(gameObject());
    return;
  }
  instance = this;

  std::vector<engine::AudioSource*> sources = gameObject()->GetComponents<engine::AudioSource>();
  // The order of the components decides their roles. A missing source stays null, and the methods
  // that use it then do nothing.
  music = sources.empty() ? nullptr : sources[0];
  sfx = sources.size() < 2 ? nullptr : sources[1];
  if (sources.size() < 2)
    engine::Log::Error("Audio assistant needs two audio sources (music, then effects) on its object: " +
                       gameObject()->name() + " has " + std::to_string(sources.size()));

  ChangeMusicVolume(musicVolume());
  ChangeSFXVolume(sfxVolume());

  // One clearing task for the object's life, however often the start-up runs.
  if (!clearTask.IsRunning()) clearTask = StartCoroutine(ClearMixBufferLoop());

  const engine::KeyValueStore& store = engine::KeyValueStore::Current();
  // Only a stored 1 means muted; a missing key reads as 0, so sound is on by default.
  sfx_mode = store.GetInt(KEY_SFX_MUTE, 0) == 1;
  if (engine::AudioSource* source = sfx.Get()) source->mute = sfx_mode;
  mute = store.GetInt(KEY_MUSIC_MUTE, 0) == 1;
  if (engine::AudioSource* source = music.Get()) source->mute = mute;
}

engine::Task AudioAssistant::ClearMixBufferLoop() {
  float timer = timeUnScaleDentaTime;
  while (true) {
    if (timer >= mixBufferClearDelay) {
      mixBuffer.clear();
      timer = timeUnScaleDentaTime;
    } else {
      timer += timeUnScaleDentaTime;
    }
    co_await engine::NextFrame();
  }
}

// ---------------------------------------------------------------- music

void AudioAssistant::PlayMusic(NameMusic trackName, float delay, float delayStartFadeOut) {
  // Stays null for NameMusic::None, which makes CrossFade fade the current music out and stop it.
  std::shared_ptr<const engine::AudioClip> clip;
  if (trackName != NameMusic::None) {
    currentTrack = trackName;
    std::vector<const MusicTrack*> playable;
    if (audioData)
      for (const MusicTrack* track : audioData->GetTracksByName(trackName))
        if (track->track) playable.push_back(track);
    // Returning here leaves the running music and its fade untouched.
    if (playable.empty()) {
      engine::Log::Warning("Music track has no clip in the audio table, nothing played: " +
                           ToString(trackName));
      return;
    }
    clip = playable[static_cast<size_t>(RandomIndex(playable.size()))]->track;
  }
  // A cross-fade still running would keep writing the volume and put its own clip back on.
  crossFadeTask.Stop();
  crossFadeTask = StartCoroutine(CrossFade(std::move(clip), delay, delayStartFadeOut));
}

// The clip is taken by value, so the coroutine shares ownership of it while suspended; a reference
// could dangle after PlayMusic returns.
engine::Task AudioAssistant::CrossFade(std::shared_ptr<const engine::AudioClip> clip, float delay,
                                       float delayStartFadeOut) {
  // The fades advance by this step per frame, so their real length follows the frame rate. A delay
  // of 1 with a step of 0.02 takes about 50 frames.
  const float step = FadeStep();
  float t = delay;
  engine::AudioSource* source = music.Get();
  if (source && source->clip()) {
    while (t > 0.0f) {
      // The source is fetched again after each wait, because it may have been destroyed while the
      // coroutine was suspended.
      if (!(source = music.Get())) co_return;
      source->SetVolume(t * musicVolume());  // SetVolume keeps it within 0..1
      t -= step;
      co_await engine::NextFrame();
    }
  }
  if (!(source = music.Get())) co_return;
  source->SetClip(clip);
  if (!clip) {
    source->Stop();
    co_return;
  }
  co_await engine::WaitForSeconds(delayStartFadeOut);
  if (!(source = music.Get())) co_return;
  t = 0.0f;
  if (!source->isPlaying()) source->Play();
  while (t < delay) {
    source->SetVolume(t * musicVolume());
    t += step;
    co_await engine::NextFrame();
    if (!(source = music.Get())) co_return;
  }
  // The loop stops short of the full value, so the exact volume is set here. With a delay of 0
  // both loops are skipped and this alone sets it.
  source->SetVolume(musicVolume());
}

void AudioAssistant::Pause() {
  if (engine::AudioSource* source = music.Get()) source->Pause();
}

void AudioAssistant::PlayAgain() {
  if (engine::AudioSource* source = music.Get()) source->UnPause();
}

// ---------------------------------------------------------------- sound effects

void AudioAssistant::Shot(NameSound clip) {
  if (clip == NameSound::NONE) return;
  AudioAssistant* self = instance.Get();
  if (!self || !self->audioData) return;
  const Sound* sound = self->audioData->GetSoundByName(clip);
  if (!sound) return;
  // An effect already started since the last clearing is dropped, so many requests in one frame do
  // not stack up into one loud sound.
  if (std::find(mixBuffer.begin(), mixBuffer.end(), clip) != mixBuffer.end()) return;
  // Must be checked before the draw: RandomIndex returns 0 for an empty list, which would index
  // past its end.
  if (sound->clips.empty()) return;
  mixBuffer.push_back(clip);
  if (engine::AudioSource* source = self->sfx.Get())
    source->PlayOneShot(sound->clips[static_cast<size_t>(RandomIndex(sound->clips.size()))]);
}

// Stops the effects source without changing the mute setting, so later shots still play.
void AudioAssistant::MuteSoundCurrent() {
  if (AudioAssistant* self = instance.Get())
    if (engine::AudioSource* source = self->sfx.Get()) source->Stop();
}

// ---------------------------------------------------------------- mute toggles

void AudioAssistant::MuteMusic() {
  mute = !mute;
  engine::KeyValueStore& store = engine::KeyValueStore::Current();
  // Stored before the source is looked up, so the choice is kept even when there is no source to
  // fade.
  store.SetInt(KEY_MUSIC_MUTE, mute ? 1 : 0);
  store.Save();

  engine::AudioSource* source = music.Get();
  if (!source) return;
  // The fade of the previous toggle ends here: a fade-out must not mute the music once it is
  // back on, and a fade-in must not raise it again once it is going off.
  muteFade.Kill();
  // The callbacks hold a Ref and test it, since the source may be gone by the time the tween calls
  // them.
  engine::Ref<engine::AudioSource> target = source;
  auto getter = [target] { return target ? target->volume() : 0.0f; };
  auto setter = [target](float v) {
    if (target) target->SetVolume(v);
  };
  if (mute) {
    muteFade = engine::TweenAlpha(source, getter, setter, 0.0f, kMuteFadeSeconds).OnComplete([target] {
      // The source is muted only once the fade has ended; muting it earlier would cut the music
      // off at once.
      if (target) target->mute = true;
    });
  } else {
    // Unmuted before the fade, or the rise would not be heard. It starts from the current volume,
    // so a fade-out interrupted at 0.4 rises from 0.4.
    source->mute = false;
    muteFade = engine::TweenAlpha(source, getter, setter, musicVolume(), kMuteFadeSeconds);
  }
}

void AudioAssistant::MuteSFX() {
  sfx_mode = !sfx_mode;
  engine::KeyValueStore& store = engine::KeyValueStore::Current();
  store.SetInt(KEY_SFX_MUTE, sfx_mode ? 1 : 0);
  store.Save();
  // Takes effect at once, without the fade that music gets.
  if (engine::AudioSource* source = sfx.Get()) source->mute = sfx_mode;
}

}  // namespace game
