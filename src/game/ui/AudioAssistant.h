#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Reflection.h"
#include "engine/tasks/Task.h"
#include "engine/tween/TweenHandle.h"
#include "game/ui/AudioAssistantData.h"
#include "game/ui/AudioNames.h"

namespace game {

// The game's music and sound-effect player. It sits on the root object for the whole run, next
// to the DataManager, and plays through the first two AudioSources of its object: the first is
// the music, the second the sound effects. Reached through AudioAssistant::instance; sound
// effects through the static Shot(NameSound).
//
// Settings in the key-value store: "Music Volume" (float, 0.8 when absent) and "SFX Volume"
// (0.5), rewritten at every start-up as 0 or the fixed level; "music_mute" and "quite_mod"
// (1 = muted), written and flushed on every toggle.
//
// Music and buffer timers step once per frame by a fixed 0.02, whatever the frame time or the
// time scale; the wait between fade-out and fade-in is scaled time; the 1-second mute fades are
// tweens on scaled time.
class AudioAssistant : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(AudioAssistant, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<AudioAssistant>& t) {
    t.Field("audioData", &AudioAssistant::audioData);
  }

  static constexpr const char* KEY_MUSIC_VOLUME = "Music Volume";
  static constexpr const char* KEY_SFX_VOLUME = "SFX Volume";
  static constexpr const char* KEY_MUSIC_MUTE = "music_mute";
  static constexpr const char* KEY_SFX_MUTE = "quite_mod";
  // The one level each volume has when it is not 0.
  static constexpr float kMusicVolumeLevel = 0.8f;
  static constexpr float kSfxVolumeLevel = 0.5f;
  // How long the mute toggle fades the music out or back in.
  static constexpr float kMuteFadeSeconds = 1.0f;

  // The registered player (null before the first one woke or after it was destroyed).
  // Not a SingletonComponent<T>: it registers in InitConstant, which the root object calls during
  // its own Awake, possibly before this component's Awake has run, and which may run again.
  inline static engine::Ref<AudioAssistant> instance;
  // Sounds started since the buffer was last emptied; a sound in it is not started again.
  inline static std::vector<NameSound> mixBuffer;
  // The buffer timer's threshold and the fixed step of that timer and of the music fades.
  inline static float mixBufferClearDelay = 0.05f;
  inline static float timeUnScaleDentaTime = 0.02f;

  // ---- authored
  engine::AssetRef<AudioAssistantData> audioData;

  // ---- runtime state
  engine::Ref<engine::AudioSource> music;    // the object's first audio source
  engine::Ref<engine::AudioSource> sfx;      // the object's second audio source
  bool mute = false;                         // music muted
  bool sfx_mode = false;                     // sound effects muted
  NameMusic currentTrack = NameMusic::None;  // the last track asked for

  // The stored "Music Volume" (0.8 when absent) / stores it.
  static float musicVolume();
  static void SetMusicVolume(float value);
  // The stored "SFX Volume" (0.5 when absent) / stores it.
  static float sfxVolume();
  static void SetSfxVolume(float value);

  // Runs InitConstant.
  void Awake() override;

  // Start-up (on creation, and again from the DataManager's start-up): registers this player (a
  // second one destroys its own object), takes the two sources, rewrites the volumes, starts the
  // buffer-clearing task (once) and reads both mute flags from the store.
  void InitConstant();

  // Fades the current track out over `delay` (in 0.02 steps, one per frame), puts on a random
  // clip of the tracks named `trackName`, waits `delayStartFadeOut` seconds of scaled time and
  // fades it in over `delay`. None fades out and stops the music. A name without a playable clip
  // is logged and changes nothing. A new call ends a cross-fade still running.
  void PlayMusic(NameMusic trackName, float delay, float delayStartFadeOut);

  // Plays one random clip of the sound once on the effect source, over other effects, unless the
  // same sound was started since the buffer was last emptied (about three frames). Nothing for
  // NONE, an unknown sound, a sound without clips, or before a player exists. A muted effect
  // source plays silently.
  static void Shot(NameSound clip);
  // Stops whatever the effect source is playing.
  static void MuteSoundCurrent();

  // Toggles the music mute, stores and flushes "music_mute". Muting fades the music to 0 over 1 s
  // and then mutes the source; unmuting unmutes at once and fades up to musicVolume over 1 s
  // (ending a fade-out still running, so it never mutes afterwards).
  void MuteMusic();
  // Toggles the effect mute, stores and flushes "quite_mod", mutes or unmutes the effect source.
  void MuteSFX();

  // Stores 0 for 0 and the fixed level (0.8 / 0.5) for anything else, and applies it.
  void ChangeMusicVolume(float v);
  void ChangeSFXVolume(float v);

  // Pauses / resumes the music source.
  void Pause();
  void PlayAgain();

  // The cross-fade or mute fade currently running (for tools and tests).
  bool IsCrossFading() const { return crossFadeTask.IsRunning(); }
  bool IsMuteFading() const { return muteFade.IsActive(); }

 private:
  engine::Task CrossFade(std::shared_ptr<const engine::AudioClip> clip, float delay, float delayStartFadeOut);
  engine::Task ClearMixBufferLoop();

  engine::TaskHandle crossFadeTask;
  engine::TaskHandle clearTask;
  engine::TweenHandle muteFade;
};

}  // namespace game
