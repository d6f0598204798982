/*
 * Plays effects and music through a silent backend and checks what would be heard: which clips got
 * a voice, how loud, and whether muted. The tests build a player with two sources and a small
 * table in memory, then step the world, so effects, cross-fades and mute fades advance by counted
 * frames. Volumes and mute flags pass through the current key-value store, which the player reads
 * at start-up and writes when toggled. The last tests read a table from JSON and load the authored
 * player from the game's data.
 */
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/EngineTypes.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioWorld.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Instantiate.h"
#include "engine/data/TypeRegistry.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTypes.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/AudioAssistantData.h"
#include "game/ui/AudioNames.h"
#include "game/ui/AudioTypes.h"
#include "game/ui/MuteButton.h"

namespace {

using engine::AudioSource;
using engine::LogLevel;
using Call = engine::SilentAudioBackend::CallKind;
using game::AudioAssistant;
using game::AudioAssistantData;
using game::MuteButton;
using game::NameMusic;
using game::NameSound;

constexpr double kFrame = 1.0 / 60.0;

// A silent mono clip of `seconds` (the clip name is what the backend's recording shows).
std::shared_ptr<const engine::AudioClip> Clip(const std::string& name, double seconds) {
  // Rounded to whole samples: 0.1 s gives 2205. Zeros are enough, as the tests look at names,
  // lengths and volumes and not at the sound itself.
  auto frames = static_cast<size_t>(seconds * 22050.0 + 0.5);
  return engine::AudioClip::FromSamples(name, 1, 22050, std::vector<int16_t>(frames, 0));
}

// A world with its audio world and a silent backend that records what plays, and a fresh
// memory-only store; all current for the test. The player is made like the root object: two
// sources (music looping), then the AudioAssistant.
class AudioAssistantTest : public ::testing::Test {
 protected:
  // Runs from the outside in: types, backend and store first, then the world, then the audio world
  // that is built on it. The mix buffer is static, so it is cleared lest a sound shot in one test
  // be held back in the next.
  void SetUp() override {
    engine::RegisterEngineTypes();
    engine::RegisterUiTypes();
    game::RegisterGameAudioTypes();
    ASSERT_TRUE(engine::AudioBackend::SetCurrent(&backend));
    engine::KeyValueStore::SetCurrent(&store);
    world.emplace();
    engine::World::SetCurrent(&*world);
    audio.emplace(*world);
    AudioAssistant::mixBuffer.clear();
  }
  void TearDown() override {
    // The audio world refers to the world and so ends first. With both gone no voice may be left,
    // and that count is taken before the backend is withdrawn.
    audio.reset();
    world.reset();
    AudioAssistant::mixBuffer.clear();
    engine::KeyValueStore::SetCurrent(nullptr);
    EXPECT_EQ(engine::AudioBackend::LiveVoiceCount(), 0u);
    engine::AudioBackend::SetCurrent(nullptr);
  }

  static std::shared_ptr<AudioAssistantData> Table() {
    // The rows cover the cases the tests need: one clip, several clips, and a row with no clips.
    // SHOOT has no row at all. The clip names are what the backend's record is searched for.
    auto data = std::make_shared<AudioAssistantData>();
    data->tracks = {{NameMusic::Game_Play, Clip("Theme", 30.0)}, {NameMusic::Menu, Clip("MenuTheme", 30.0)}};
    data->sounds = {{NameSound::BONK, {Clip("Bonk", 0.2)}},
                    {NameSound::UI_Touch, {Clip("Click", 0.1)}},
                    {NameSound::ZOMBIE_HURT, {Clip("GruntA", 0.2), Clip("GruntB", 0.2), Clip("GruntC", 0.2)}},
                    {NameSound::PLAYER_HURT, {}}};
    return data;
  }

  AudioAssistant* MakePlayer(std::shared_ptr<AudioAssistantData> data = Table()) {
    engine::GameObject* go = world->CreateGameObject("Root");
    // The player takes its sources by position, first music, then effects, and does so while being
    // added, so both must exist before it. The table is assigned after that start-up, which
    // therefore cannot depend on it.
    auto* music = go->AddComponent<AudioSource>();
    music->playOnAwake = false;
    music->loop = true;
    go->AddComponent<AudioSource>()->playOnAwake = false;
    auto* player = go->AddComponent<AudioAssistant>();
    player->audioData = engine::AssetRef<AudioAssistantData>("test/AudioTable.json", std::move(data));
    return player;
  }

  void Frames(int count, double dt = kFrame) {
    for (int i = 0; i < count; ++i) world->Step(dt);
  }

  // Runs frames until the cross-fade ends (at most `limit`), recording the music volume after each.
  std::vector<float> RunCrossFade(AudioAssistant* player, int limit = 200) {
    std::vector<float> volumes;
    // The limit ends the loop if a fade never finishes, and callers then see IsCrossFading still
    // true. The result holds one volume per frame run.
    while (player->IsCrossFading() && static_cast<int>(volumes.size()) < limit) {
      Frames(1);
      volumes.push_back(player->music->volume());
    }
    return volumes;
  }

  // Counts voices ever created for the clip, including those that have ended; PlayingCount is the
  // one that tells what sounds now.
  size_t Plays(const std::string& clip) const { return backend.CountCalls(Call::Create, clip); }

  engine::SilentAudioBackend backend;
  engine::KeyValueStore store;
  // Optional, so that SetUp can create them after the backend and TearDown can end them in a fixed
  // order before its voice check.
  std::optional<engine::World> world;
  std::optional<engine::AudioWorld> audio;
};

// ---------------------------------------------------------------- start-up

TEST_F(AudioAssistantTest, StartUpNormalisesAndRewritesTheStoredVolumes) {
  // An empty optional means the key is absent from the store. Only the difference between zero and
  // non-zero survives start-up: a stored 0.3 for music comes back as 0.8, a stored 0 as 0.
  struct Case {
    std::optional<float> storedMusic, storedSfx;
    float music, sfx;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, 0.8f, 0.5f},  // absent: the defaults, now stored
      {0.3f, 0.2f, 0.8f, 0.5f},                  // any other level is replaced by the fixed one
      {0.0f, 0.0f, 0.0f, 0.0f},                  // 0 stays 0
      {1.0f, 0.9f, 0.8f, 0.5f},
  };
  engine::GameObject* previous = nullptr;
  for (const Case& c : cases) {
    // The old player has to go first, because a second one would destroy itself instead of
    // starting up.
    if (previous) engine::Destroy(previous);
    store.DeleteAll();
    if (c.storedMusic) store.SetFloat(AudioAssistant::KEY_MUSIC_VOLUME, *c.storedMusic);
    if (c.storedSfx) store.SetFloat(AudioAssistant::KEY_SFX_VOLUME, *c.storedSfx);

    AudioAssistant* player = MakePlayer();
    previous = player->gameObject();
    ASSERT_EQ(AudioAssistant::instance.Get(), player);
    // The key is spelled out here rather than taken from the constant, so a renamed key, which
    // would lose players' stored settings, fails the test. The fallback of -1 below exposes a
    // value that was not written.
    EXPECT_EQ(store.TypeOf("Music Volume"), engine::KeyValueStore::ValueType::Float);
    EXPECT_FLOAT_EQ(store.GetFloat("Music Volume", -1.0f), c.music);
    EXPECT_FLOAT_EQ(store.GetFloat("SFX Volume", -1.0f), c.sfx);
    EXPECT_FLOAT_EQ(player->music->volume(), c.music);
    EXPECT_FLOAT_EQ(player->sfx->volume(), c.sfx);
  }
}

TEST_F(AudioAssistantTest, StartUpTakesTheSourcesInOrderAndKeepsTheFirstPlayer) {
  AudioAssistant* player = MakePlayer();
  std::vector<AudioSource*> sources = player->gameObject()->GetComponents<AudioSource>();
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_EQ(player->music.Get(), sources[0]);
  EXPECT_EQ(player->sfx.Get(), sources[1]);

  // A second player destroys its own object; the first stays registered.
  AudioAssistant* second = MakePlayer();
  engine::GameObject* secondObject = second->gameObject();
  // Checked before any frame runs: the surplus object is marked destroyed during its own start-up.
  EXPECT_TRUE(secondObject->IsDestroyed());
  EXPECT_EQ(AudioAssistant::instance.Get(), player);
  Frames(1);

  // Too few sources is an error in the log, not a crash; the player plays nothing.
  engine::Destroy(player->gameObject());
  // The capture must exist before the component is added, as the error is logged at that moment.
  engine::LogCapture log;
  engine::GameObject* bare = world->CreateGameObject("Bare");
  bare->AddComponent<AudioSource>()->playOnAwake = false;
  auto* lonely = bare->AddComponent<AudioAssistant>();
  lonely->audioData = engine::AssetRef<AudioAssistantData>("test/AudioTable.json", Table());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Audio assistant needs two audio sources"));
  // Both calls need the effects source this player lacks, and they have to return quietly.
  AudioAssistant::Shot(NameSound::BONK);
  lonely->MuteSFX();
  Frames(2);
  EXPECT_EQ(Plays("Bonk"), 0u);
}

// ---------------------------------------------------------------- sound effects

TEST_F(AudioAssistantTest, ShotIsPlayedOncePerSoundUntilTheBufferIsEmptiedEveryThirdFrame) {
  AudioAssistant* player = MakePlayer();
  AudioAssistant::Shot(NameSound::BONK);
  AudioAssistant::Shot(NameSound::BONK);
  AudioAssistant::Shot(NameSound::UI_Touch);  // another sound is not held back
  EXPECT_EQ(Plays("Bonk"), 1u);
  EXPECT_EQ(Plays("Click"), 1u);
  EXPECT_EQ(player->sfx->OneShotCount(), 2u);
  // The buffer of sounds already played is emptied every third frame, so after three frames BONK
  // is certainly free again.
  Frames(3);
  AudioAssistant::Shot(NameSound::BONK);
  EXPECT_EQ(Plays("Bonk"), 2u) << "three frames later it plays again";

  // Asked every frame, it plays every third frame, whatever the frame time or time scale.
  auto playsOfThirtyFrames = [&](double dt) {
    // Without this lead-in the count could depend on where in the three-frame cycle the previous
    // calls stopped.
    for (int i = 0; i < 3; ++i) {  // into the steady rhythm first
      AudioAssistant::Shot(NameSound::BONK);
      Frames(1, dt);
    }
    const size_t before = Plays("Bonk");
    // Thirty frames hold ten clearings of the buffer, and each clearing lets one more shot
    // through, hence the 10 expected below.
    for (int i = 0; i < 30; ++i) {
      AudioAssistant::Shot(NameSound::BONK);
      Frames(1, dt);
    }
    return Plays("Bonk") - before;
  };
  struct Case {
    double dt;
    float timeScale;
  };
  // The frame lengths run from 1/240 s to 0.1 s and the scales from 0 to 2, yet the count stays
  // 10, because the rhythm is counted in frames. Effects therefore keep playing while the game is
  // paused.
  for (const Case& c : {Case{kFrame, 1.0f}, Case{0.1, 1.0f}, Case{kFrame, 0.0f}, Case{1.0 / 240.0, 2.0f}}) {
    world->time().timeScale = c.timeScale;
    EXPECT_EQ(playsOfThirtyFrames(c.dt), 10u) << "dt " << c.dt << ", time scale " << c.timeScale;
  }
  world->time().timeScale = 1.0f;

  // Running the start-up again keeps one clearing timer.
  player->InitConstant();
  // The frame in between puts the two restarts at different points of the cycle. A timer left over
  // from the first would empty the buffer at extra moments and push the count above 10.
  Frames(1);
  player->InitConstant();
  EXPECT_EQ(playsOfThirtyFrames(kFrame), 10u);
}

TEST_F(AudioAssistantTest, ASoundWithThreeClipsPlaysEachOfThem) {
  MakePlayer();
  // A fixed seed makes the random choice of clips repeatable.
  world->random().Seed(20240611);
  constexpr int kCalls = 90;
  for (int i = 0; i < kCalls; ++i) {
    AudioAssistant::Shot(NameSound::ZOMBIE_HURT);
    // Three frames empty the buffer, so none of the 90 shots is held back and the total must be
    // exactly 90.
    Frames(3);
  }
  const size_t a = Plays("GruntA"), b = Plays("GruntB"), c = Plays("GruntC");
  EXPECT_EQ(a + b + c, static_cast<size_t>(kCalls));
  // An even share would be 30 plays per clip; half of that is demanded, which leaves room for
  // chance but catches a clip that is rarely picked.
  for (size_t n : {a, b, c}) EXPECT_GE(n, 15u) << a << " / " << b << " / " << c;
}

TEST_F(AudioAssistantTest, ShotWithoutSomethingToPlayDoesNothing) {
  auto data = Table();
  // This row has a clip, so it shows that NONE is refused for its name and not for want of
  // something to play.
  data->sounds.push_back({NameSound::NONE, {Clip("Nothing", 0.1)}});  // e.g. an unknown name read as NONE
  MakePlayer(data);
  engine::LogCapture log;
  for (NameSound name :
       {NameSound::NONE, NameSound::PLAYER_HURT /* no clips */, NameSound::SHOOT /* no row */})
    AudioAssistant::Shot(name);
  Frames(1);
  EXPECT_EQ(backend.CountCalls(Call::Create), 0u);
  EXPECT_TRUE(AudioAssistant::mixBuffer.empty()) << "a sound that played nothing does not hold back the next";
  // A sound with nothing to play is an ordinary case and leaves no warning, unlike a music track
  // without a clip.
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);

  // And before any player exists.
  engine::Destroy(AudioAssistant::instance.Get()->gameObject());
  // The static calls have to look for the player first, since here there is none.
  AudioAssistant::Shot(NameSound::BONK);
  AudioAssistant::MuteSoundCurrent();
  EXPECT_EQ(backend.CountCalls(Call::Create), 0u);
}

// ---------------------------------------------------------------- music

TEST_F(AudioAssistantTest, CrossFadeStepsByTwoHundredthsAndStaysLowUntilTheLastStep) {
  AudioAssistant* player = MakePlayer();
  // The full volume is 0.8, so the ceiling during a fade is 0.3 × 0.8 = 0.24, plus a little for
  // rounding.
  const float full = AudioAssistant::musicVolume();
  const float ceiling = 0.3f * full + 1e-6f;

  // Nothing on the source yet: no fade-out, the new track fades in.
  player->PlayMusic(NameMusic::Game_Play, 0.3f, 0.0f);
  EXPECT_EQ(player->currentTrack, NameMusic::Game_Play);
  std::vector<float> first = RunCrossFade(player);
  ASSERT_FALSE(player->IsCrossFading());
  // A fade of 0.3 in steps of 0.02 takes 15 steps at one a frame. The upper bounds leave a few
  // frames for starting and finishing.
  EXPECT_GE(first.size(), 15u);
  EXPECT_LE(first.size(), 18u);
  EXPECT_EQ(player->music->clip()->name(), "Theme");
  EXPECT_TRUE(player->music->isPlaying());
  EXPECT_FLOAT_EQ(first.back(), full);
  // The last entry is left out, as that is where the volume jumps from at most 0.24 to 0.8.
  for (size_t i = 0; i + 1 < first.size(); ++i) EXPECT_LE(first[i], ceiling) << "frame " << i;

  // The switch: fade-out from 0.3 × volume, the new clip, fade-in.
  player->PlayMusic(NameMusic::Menu, 0.3f, 0.0f);
  EXPECT_NEAR(player->music->volume(), 0.3f * full, 1e-6f) << "the first step comes at once";
  // The state right after the request is entry 0, so an index equals the number of frames run
  // since then.
  std::vector<float> volumes{player->music->volume()};
  std::vector<std::string> clips{player->music->clip()->name()};
  while (player->IsCrossFading() && volumes.size() < 200) {
    Frames(1);
    volumes.push_back(player->music->volume());
    // A source without a clip is noted as an empty name, which keeps both lists the same length.
    clips.push_back(player->music->clip() ? player->music->clip()->name() : "");
  }
  // The first entry at which the new clip is on the source. If it never appears, this equals the
  // list's size and the assertion below stops the test.
  const size_t switchAt =
      static_cast<size_t>(std::find(clips.begin(), clips.end(), "MenuTheme") - clips.begin());
  ASSERT_LT(switchAt, clips.size());
  EXPECT_GE(switchAt, 15u) << "about 15 frames of fade-out";
  EXPECT_LE(switchAt, 17u);
  EXPECT_GE(volumes.size() - switchAt, 15u) << "about 15 frames of fade-in";
  EXPECT_LE(volumes.size() - switchAt, 18u);
  for (size_t i = 1; i < switchAt; ++i) EXPECT_LE(volumes[i], volumes[i - 1]) << "fading out at frame " << i;
  for (size_t i = 0; i + 1 < volumes.size(); ++i) EXPECT_LE(volumes[i], ceiling) << "frame " << i;
  EXPECT_FLOAT_EQ(volumes.back(), full);
  EXPECT_EQ(player->currentTrack, NameMusic::Menu);
  // The old track's voice has ended rather than playing on silently beneath the new one.
  EXPECT_EQ(backend.PlayingCount("Theme"), 0u);
  EXPECT_EQ(backend.PlayingCount("MenuTheme"), 1u);
}

TEST_F(AudioAssistantTest, CrossFadeWaitsScaledTimeBetweenTheFades) {
  AudioAssistant* player = MakePlayer();
  player->PlayMusic(NameMusic::Game_Play, 0.3f, 0.0f);
  RunCrossFade(player);
  // A fade of 0.1 in steps of 0.02 is over after 5 frames, and the 0.5 s wait begins there.
  player->PlayMusic(NameMusic::Menu, 0.1f, 0.5f);
  Frames(10);  // the short fade-out ended after 5 frames; the new clip is on and waits 0.5 s from there
  EXPECT_EQ(player->music->clip()->name(), "MenuTheme");
  EXPECT_FALSE(player->music->isPlaying());
  // Halves the time scale in the middle of the wait. Measured in real time it would be over after
  // the next 40 frames (5 + 40 frames are 0.75 s), so the silence checked next shows that scaled
  // time counts.
  world->time().timeScale = 0.5f;
  Frames(40);  // 0.08 + 0.33 s of scaled time: still waiting
  EXPECT_FALSE(player->music->isPlaying());
  // Adds 15 × 1/120 = 0.125 s to the 0.42 s already waited, which takes it past 0.5 s.
  Frames(15);
  EXPECT_TRUE(player->music->isPlaying());
}

TEST_F(AudioAssistantTest, PlayMusicNoneFadesOutAndStops) {
  AudioAssistant* player = MakePlayer();
  player->PlayMusic(NameMusic::Game_Play, 0.3f, 0.0f);
  RunCrossFade(player);
  ASSERT_EQ(backend.PlayingCount("Theme"), 1u);

  player->PlayMusic(NameMusic::None, 0.3f, 0.0f);
  std::vector<float> volumes = RunCrossFade(player);
  // Only the fade-out runs, 15 steps again, as there is no new track to bring in.
  EXPECT_GE(volumes.size(), 14u);
  EXPECT_LE(volumes.size(), 17u);
  EXPECT_FALSE(player->music->isPlaying());
  // The clip is taken off as well as stopped, which leaves the source as it was before the first
  // track.
  EXPECT_EQ(player->music->clip(), nullptr);
  EXPECT_EQ(backend.PlayingCount("Theme"), 0u);
  EXPECT_EQ(player->currentTrack, NameMusic::Game_Play) << "None is no request for a track";
}

TEST_F(AudioAssistantTest, PlayMusicOfATrackWithoutAClipLogsAndKeepsTheMusic) {
  auto data = Table();
  data->tracks.push_back({NameMusic::Level_Select, nullptr});
  AudioAssistant* player = MakePlayer(data);
  player->PlayMusic(NameMusic::Game_Play, 0.3f, 0.0f);
  RunCrossFade(player);

  // Both ways of lacking a clip must behave alike. The cast makes a value that has no row in the
  // table, and ToString still has to give it a text for the warning.
  for (NameMusic name : {NameMusic::Level_Select /* row without a clip */, NameMusic(42) /* no row */}) {
    // A new capture for each name, so the first warning cannot satisfy the second check.
    engine::LogCapture log;
    player->PlayMusic(name, 0.3f, 0.0f);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning,
                     "Music track has no clip in the audio table, nothing played: " + game::ToString(name)));
    EXPECT_FALSE(player->IsCrossFading());
    EXPECT_EQ(player->currentTrack, name) << "still the last track asked for";
    // 20 frames are more than the 15 steps of a fade-out, so a fade started by mistake would have
    // lowered the volume or changed the clip by now.
    Frames(20);
    EXPECT_EQ(player->music->clip()->name(), "Theme");
    EXPECT_TRUE(player->music->isPlaying());
    EXPECT_FLOAT_EQ(player->music->volume(), 0.8f);
  }
}

TEST_F(AudioAssistantTest, ANewRequestEndsTheCrossFadeStillRunning) {
  AudioAssistant* player = MakePlayer();
  player->PlayMusic(NameMusic::Game_Play, 0.3f, 0.0f);
  RunCrossFade(player);

  // Silence asked for during a long fade-out stays silence: the older fade never puts its
  // track on afterwards.
  player->PlayMusic(NameMusic::Menu, 1.0f, 0.0f);
  // A fade of 1.0 has 50 steps, so after 5 frames the older request is still far from putting its
  // track on.
  Frames(5);
  player->PlayMusic(NameMusic::None, 0.3f, 0.0f);
  // Long enough for the 15 steps of the new fade and for the 45 the older one had left, had it
  // gone on.
  Frames(120);
  EXPECT_EQ(player->music->clip(), nullptr);
  EXPECT_FALSE(player->music->isPlaying());
  EXPECT_EQ(backend.PlayingCount(), 0u);

  // A track asked for while an older one waits to fade in keeps its full volume afterwards.
  player->PlayMusic(NameMusic::Menu, 0.3f, 1.0f);
  // With no clip on the source there is no fade-out, so after 5 frames the menu track is in its
  // wait of 1 s.
  Frames(5);
  player->PlayMusic(NameMusic::Game_Play, 0.3f, 0.0f);
  RunCrossFade(player);
  ASSERT_EQ(player->music->clip()->name(), "Theme");
  // That wait would have ended about 60 frames after the request. These frames, following the 5
  // and the new fades, run well past that moment, so a leftover fade-in would show as a dip in the
  // volume.
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    ASSERT_FLOAT_EQ(player->music->volume(), 0.8f) << "frame " << i;
  }
  EXPECT_EQ(backend.PlayingCount("Theme"), 1u);
  EXPECT_EQ(backend.PlayingCount("MenuTheme"), 0u);
}

// ---------------------------------------------------------------- mute toggles

TEST_F(AudioAssistantTest, MusicMuteFadesOutThenMutesAndUnmutingBeforeTheEndFadesBackUp) {
  AudioAssistant* player = MakePlayer();
  player->PlayMusic(NameMusic::Game_Play, 0.3f, 0.0f);
  RunCrossFade(player);
  AudioSource* music = player->music.Get();

  // Off: a 1 s fade, then muted.
  player->MuteMusic();
  // The player's flag and the stored value change at the click, while the source is muted only
  // when the fade ends. A mute button can therefore show the new state at once.
  EXPECT_TRUE(player->mute);
  EXPECT_EQ(store.GetInt("music_mute", -1), 1);
  Frames(30);
  EXPECT_GT(music->volume(), 0.0f);
  EXPECT_LT(music->volume(), 0.8f);
  EXPECT_FALSE(music->mute) << "still fading";
  // 30 + 31 = 61 frames, one more than the 60 in the 1 s fade, which allows for rounding in the
  // summed frame times.
  Frames(31);
  EXPECT_FLOAT_EQ(music->volume(), 0.0f);
  EXPECT_TRUE(music->mute);
  // Looks at the backend's voice as well, because a flag set on the source alone would not silence
  // what is playing.
  EXPECT_TRUE(backend.Find(music->voiceId())->mute);

  // On: unmuted at once, back up over 1 s.
  player->MuteMusic();
  EXPECT_FALSE(player->mute);
  EXPECT_EQ(store.GetInt("music_mute", -1), 0);
  EXPECT_FALSE(music->mute);
  Frames(61);
  EXPECT_FLOAT_EQ(music->volume(), 0.8f);

  // Off and on again before the fade-out ends: the fade-out never mutes it.
  player->MuteMusic();
  // Halfway through the fade-out, so the second click has to start from this lower volume and not
  // from 0.
  Frames(30);
  const float low = music->volume();
  player->MuteMusic();
  EXPECT_FALSE(music->mute);
  Frames(1);
  EXPECT_GT(music->volume(), low) << "fading back up";
  Frames(40);  // past the end the first fade would have had
  EXPECT_FALSE(music->mute);
  EXPECT_GT(music->volume(), low);
  // The fade back up has now had 1 + 40 + 40 = 81 frames, beyond its 60.
  Frames(40);
  EXPECT_FALSE(music->mute);
  EXPECT_FLOAT_EQ(music->volume(), 0.8f);
  EXPECT_FALSE(backend.Find(music->voiceId())->mute);
  EXPECT_FALSE(player->IsMuteFading());
}

TEST_F(AudioAssistantTest, StoredMuteFlagsSilenceFromStartUpAndTogglesAreFlushed) {
  const std::filesystem::path file =
      std::filesystem::path(::testing::TempDir()) / "AudioAssistantTest_store.json";
  std::filesystem::remove(file);
  {
    // The seeding store is closed before the file is opened again, so what the next store reads
    // can only come from the disk.
    engine::KeyValueStore seed(file);
    seed.SetInt("quite_mod", 1);
    seed.SetInt("music_mute", 1);
    ASSERT_TRUE(seed.Save());
  }
  engine::KeyValueStore saved(file);
  engine::KeyValueStore::SetCurrent(&saved);

  AudioAssistant* player = MakePlayer();
  EXPECT_TRUE(player->sfx_mode);
  EXPECT_TRUE(player->mute);
  EXPECT_TRUE(player->sfx->mute);
  EXPECT_TRUE(player->music->mute);
  AudioAssistant::Shot(NameSound::BONK);  // plays, silently
  Frames(1);
  // No music was requested, so the one voice belongs to the shot. Muted effects still create
  // voices, which are silent.
  ASSERT_EQ(backend.VoiceCount(), 1u);
  EXPECT_TRUE(backend.voices()[0].mute);

  player->MuteSFX();
  player->MuteMusic();
  EXPECT_FALSE(player->sfx->mute);
  EXPECT_FALSE(player->music->mute);
  {
    // Nothing in this test saves the store after the clicks, so a second store finding the new
    // values proves that the toggles wrote them to disk themselves.
    engine::KeyValueStore reread(file);  // what reached the disk
    EXPECT_EQ(reread.GetInt("quite_mod", -1), 0);
    EXPECT_EQ(reread.GetInt("music_mute", -1), 0);
  }
  // Toggles back, so that the 1 is seen to reach the file as well as the 0.
  player->MuteSFX();
  EXPECT_TRUE(player->sfx->mute);
  EXPECT_EQ(engine::KeyValueStore(file).GetInt("quite_mod", -1), 1);

  // The player ends while its store is still current. The fixture's store then returns before the
  // local one goes out of scope.
  engine::Destroy(player->gameObject());
  Frames(1);
  engine::KeyValueStore::SetCurrent(&store);
  std::filesystem::remove(file);
  std::filesystem::remove(file.string() + ".bak");
}

// ---------------------------------------------------------------- MuteButton

class AudioMuteButtonTest : public AudioAssistantTest {
 protected:
  struct Toggle {
    MuteButton* button;
    engine::Image* on;
    engine::Image* off;
  };
  // A toggle as the settings screen has it: the button with its two state images as children.
  Toggle MakeToggle(MuteButton::TypeVolumeButton type) {
    engine::GameObject* go = world->CreateGameObject("Toggle");
    // Kept inactive while it is put together, because the button draws its state when enabled and
    // needs its type and both images by then.
    go->SetActive(false);
    go->AddComponent<engine::Button>();
    auto* toggle = go->AddComponent<MuteButton>();
    toggle->typeVolumeButton = type;
    auto* on = world->CreateGameObject("On", go->transform())->AddComponent<engine::Image>();
    auto* off = world->CreateGameObject("Off", go->transform())->AddComponent<engine::Image>();
    on->sprite = "btn_sound_on";
    off->sprite = "btn_sound_off";
    toggle->objOn = on;
    toggle->objOff = off;
    go->SetActive(true);
    return {toggle, on, off};
  }
  // Looks at the image's own switch, not at whether its parents are active too.
  static bool Shown(const engine::Image* image) { return image->gameObject()->activeSelf(); }
};

TEST_F(AudioMuteButtonTest, EffectsToggleShowsTheStoredStateAndClicksToggleIt) {
  // A stored 1 means the effects are off, so this toggle starts on its off image while the music
  // one, with nothing stored, starts on.
  store.SetInt("quite_mod", 1);
  AudioAssistant* player = MakePlayer();
  Toggle sfx = MakeToggle(MuteButton::TypeVolumeButton::SFX);
  Toggle music = MakeToggle(MuteButton::TypeVolumeButton::MUSIC);
  EXPECT_TRUE(Shown(sfx.off));
  EXPECT_FALSE(Shown(sfx.on));
  EXPECT_TRUE(Shown(music.on));
  EXPECT_FALSE(Shown(music.off));

  // One press plays the click, flips the player's state, stores it and swaps the images. The click
  // gets its voice even though the effects were off before the press.
  sfx.button->btnClicker->Press();
  EXPECT_EQ(Plays("Click"), 1u);
  EXPECT_FALSE(player->sfx_mode);
  EXPECT_FALSE(player->sfx->mute);
  EXPECT_EQ(store.GetInt("quite_mod", -1), 0);
  EXPECT_TRUE(Shown(sfx.on));
  EXPECT_FALSE(Shown(sfx.off));
  EXPECT_FALSE(player->mute) << "the effects toggle leaves the music alone";

  music.button->btnClicker->Press();
  EXPECT_TRUE(player->mute);
  EXPECT_EQ(store.GetInt("music_mute", -1), 1);
  EXPECT_TRUE(Shown(music.off));
  EXPECT_FALSE(Shown(music.on));
  EXPECT_EQ(Plays("Click"), 1u) << "the second click came within the same frames";
  // Lets the buffer empty, so the third press is heard again.
  Frames(3);
  music.button->btnClicker->Press();
  EXPECT_EQ(Plays("Click"), 2u);
  EXPECT_FALSE(player->mute);
  EXPECT_TRUE(Shown(music.on));

  // Enabling redraws from the player's state.
  player->MuteSFX();
  sfx.button->gameObject()->SetActive(false);
  sfx.button->gameObject()->SetActive(true);
  EXPECT_TRUE(Shown(sfx.off));

  // A destroyed toggle no longer listens.
  engine::Button* button = sfx.button->btnClicker.Get();
  EXPECT_EQ(button->onClick.Count(), 1u);
  world->Destroy(sfx.button);
  // The listener count is read after a frame, which gives the destruction time to be carried out.
  Frames(1);
  EXPECT_EQ(button->onClick.Count(), 0u);
}

// ---------------------------------------------------------------- data

TEST_F(AudioAssistantTest, UnknownNamesInTheTableReadAsNone) {
  // A name may be given as text or as a number: 3 is a known track number and reads as Game_Play,
  // while "Outro", "LASER" and 99 are unknown and fall back to none without failing the whole
  // file.
  const nlohmann::json document = nlohmann::json::parse(R"({
    "type": "AudioAssistantData",
    "tracks": [{"name": "Outro", "track": null}, {"name": 3, "track": null}],
    "sounds": [{"name": "LASER", "clips": []}, {"name": 99, "clips": []}, {"name": "BONK", "clips": []}]
  })");
  engine::LogCapture log;
  std::string error;
  std::shared_ptr<engine::DataAsset> asset = engine::Assets::ReadAsset(
      document, "audio/Test.json", engine::TypeRegistry::Get<AudioAssistantData>(), error);
  ASSERT_NE(asset, nullptr) << error;
  const auto* data = dynamic_cast<const AudioAssistantData*>(asset.get());
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->tracks.size(), 2u);
  EXPECT_EQ(data->tracks[0].name, NameMusic::None);
  EXPECT_EQ(data->tracks[1].name, NameMusic::Game_Play);
  ASSERT_EQ(data->sounds.size(), 3u);
  EXPECT_EQ(data->sounds[0].name, NameSound::NONE);
  EXPECT_EQ(data->sounds[1].name, NameSound::NONE);
  EXPECT_EQ(data->sounds[2].name, NameSound::BONK);
  // The warning gives the file, the position and the bad value, so the row can be found in the
  // data.
  EXPECT_TRUE(
      log.Contains(LogLevel::Warning,
                   "Unknown sound name in data, read as none: audio/Test.json at /sounds/0/name: \"LASER\""));
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "Unknown sound number in data, read as none: audio/Test.json at "
                           "/sounds/1/name: 99"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unknown music track name in data, read as none"));

  // A value of the wrong kind is still a malformed file.
  nlohmann::json broken = document;
  // True is neither text nor number, so the whole read fails: the result is null and the error
  // names the place. Working on a copy keeps this the only fault in the document.
  broken["sounds"][2]["name"] = true;
  EXPECT_EQ(engine::Assets::ReadAsset(broken, "audio/Test.json",
                                      engine::TypeRegistry::Get<AudioAssistantData>(), error),
            nullptr);
  EXPECT_NE(error.find("/sounds/2/name"), std::string::npos) << error;
}

TEST_F(AudioAssistantTest, TheAuthoredPlayerPlaysTheGamesSounds) {
  // Assets and audio clips keep separate data roots, so both have to be set before the table is
  // loaded with its clips.
  engine::Assets::SetDataRoot(SALVAGE_DATA_DIR);
  engine::AudioClips::SetDataRoot(SALVAGE_DATA_DIR);
  engine::AssetRef<AudioAssistantData> table =
      engine::Assets::Load<AudioAssistantData>("audio/AudioAssistantData.json");
  ASSERT_TRUE(table);
  // The clip files are named after their sounds, which is why the same ToString text serves as the
  // expected clip name.
  for (NameSound name :
       {NameSound::UI_Touch, NameSound::BONK, NameSound::ZOMBIE_DEATH, NameSound::ZOMBIE_HURT,
        NameSound::PLAYER_DIE, NameSound::PLAYER_HURT, NameSound::BRICK_SOLO, NameSound::BRICK_FLY}) {
    const game::Sound* sound = table->GetSoundByName(name);
    ASSERT_NE(sound, nullptr) << game::ToString(name);
    ASSERT_EQ(sound->clips.size(), 1u);
    ASSERT_NE(sound->clips[0], nullptr);
    EXPECT_EQ(sound->clips[0]->name(), game::ToString(name));
  }
  ASSERT_EQ(table->GetTracksByName(NameMusic::Game_Play).size(), 1u);

  // This player comes from data with its own sources and table, so the checks below cover the
  // authored file as well as the code: both tables must be the same asset and the music source
  // must loop.
  engine::GameObject* root = engine::Instantiate("audio/AudioAssistant.json");
  ASSERT_NE(root, nullptr);
  AudioAssistant* player = root->GetComponent<AudioAssistant>();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(AudioAssistant::instance.Get(), player);
  EXPECT_EQ(player->audioData, table);
  player->PlayMusic(NameMusic::Game_Play, 0.3f, 0.0f);
  RunCrossFade(player);
  EXPECT_EQ(backend.PlayingCount("Game_Play"), 1u);
  EXPECT_TRUE(player->music->loop);
  EXPECT_FLOAT_EQ(player->music->volume(), 0.8f);
  AudioAssistant::Shot(NameSound::BRICK_FLY);
  EXPECT_EQ(Plays("BRICK_FLY"), 1u);
  // The effect went to the second source, leaving the music source free of one-shots, so muting
  // one kind does not touch the other.
  EXPECT_EQ(player->sfx->OneShotCount(), 1u);
  EXPECT_EQ(player->music->OneShotCount(), 0u);
}

}  // namespace
