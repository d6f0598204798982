/*
 * Plays clips through audio sources and checks both what the source reports and what reached the
 * backend, which records its voices and calls. A source holds one voice for its main clip and
 * further ones for one-shots. Positions advance with the world's frames, driven by the audio
 * world. Volume, mute and loop are set on the source and reach running voices at the end of a
 * frame, so the tests change a setting, step one frame and then look at the voice.
 */
#include <cmath>
#include <limits>

#include "AudioFixture.h"

namespace enginetest {
namespace {

using engine::AudioSource;
using engine::LogCapture;
using engine::LogLevel;

// Expected positions are frame counts times this value, so it must equal the step that Frames
// takes.
constexpr double kFrame = 1.0 / 60.0;

TEST_F(AudioTest, PlayPauseResumeStopDriveStateAndPosition) {
  AudioSource* s = MakeSource(SilentClip("Tune", 2.0));
  EXPECT_FALSE(s->isPlaying());

  s->Play();
  EXPECT_TRUE(s->isPlaying());
  ASSERT_NE(VoiceOf(s), nullptr);
  EXPECT_EQ(VoiceOf(s)->state, VoiceState::Playing);
  Frames(30);
  EXPECT_NEAR(s->time(), 30 * kFrame, 1e-9);

  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  EXPECT_EQ(VoiceOf(s)->state, VoiceState::Paused);
  Frames(20);
  EXPECT_NEAR(s->time(), 30 * kFrame, 1e-9) << "a paused clip holds its position";

  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(VoiceOf(s)->state, VoiceState::Playing);
  Frames(15);
  EXPECT_NEAR(s->time(), 45 * kFrame, 1e-9);

  // Play on a paused source continues it rather than starting over.
  s->Pause();
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 45 * kFrame, 1e-9);
  // Still one start: resuming goes on with the paused voice instead of playing it anew.
  EXPECT_EQ(VoiceOf(s)->plays, 1);

  // Play on a playing source starts over.
  s->Play();
  EXPECT_EQ(s->time(), 0.0);
  EXPECT_EQ(VoiceOf(s)->plays, 2);
  EXPECT_EQ(VoiceOf(s)->position, 0.0);

  // The id is taken before Stop, because the source can't lead to its voice afterwards.
  engine::VoiceId voice = s->voiceId();
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FALSE(s->isPaused());
  EXPECT_EQ(s->time(), 0.0);
  EXPECT_EQ(backend.Find(voice), nullptr) << "a stopped clip gives its voice back";
  EXPECT_EQ(backend.CountCalls(Call::Stop, "Tune"), 1u);

  // Nothing to pause or resume: no calls, no state.
  backend.ClearCalls();
  s->Pause();
  s->UnPause();
  EXPECT_TRUE(backend.calls().empty());
  EXPECT_FALSE(s->isPaused());
}

TEST_F(AudioTest, ClipEndsByItselfAfterItsLengthAtSixtyFps) {
  AudioSource* s = MakeSource(SilentClip("One", 1.0));
  s->Play();  // between frames: time runs from the next frame on
  engine::VoiceId voice = s->voiceId();
  Frames(59);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 59 * kFrame, 1e-9);
  // Frame 60 reaches 60/60 = 1.0 s, the clip's length. A clip that ends returns its position to 0
  // and gives its voice back, just as Stop does.
  Frames(1);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0);
  EXPECT_EQ(backend.Find(voice), nullptr);
  EXPECT_EQ(backend.CountCalls(Call::Destroy, "One"), 1u);

  // Started from inside a frame (Update), it also plays for exactly its length in frames.
  struct Starter : engine::Behaviour {
    AudioSource* source = nullptr;
    int64_t startFrame = 3;
    void Update() override {
      if (engine::Time::frameCount() == startFrame) source->Play();
    }
  };
  auto* starter = s->gameObject()->AddComponent<Starter>();
  starter->source = s;
  // The next frame, replacing the default above, which has already passed by now.
  starter->startFrame = world->time().frameCount + 1;
  Frames(1);
  ASSERT_TRUE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0) << "no time passes in the frame a clip starts";
  // The start frame itself adds no time, so the clip needs 60 frames after it: 59 here and the
  // last one below.
  Frames(59);
  EXPECT_TRUE(s->isPlaying());
  Frames(1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, LoopingClipWrapsAndKeepsOneVoice) {
  AudioSource* s = MakeSource(SilentClip("Loop", 0.5));
  s->loop = true;
  s->Play();
  ASSERT_NE(VoiceOf(s), nullptr);
  EXPECT_TRUE(VoiceOf(s)->loop);
  engine::VoiceId voice = s->voiceId();

  Frames(40);  // 0.667 s
  EXPECT_TRUE(s->isPlaying());
  // 40 frames are 0.667 s; less one pass of 0.5 s that leaves 0.167 s.
  EXPECT_NEAR(s->time(), 40 * kFrame - 0.5, 1e-6);
  Frames(20);  // exactly two passes
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.0, 1e-6);
  EXPECT_EQ(s->voiceId(), voice);
  EXPECT_EQ(VoiceOf(s)->plays, 1) << "the backend loops the voice itself";

  // Switching looping off lets the current pass finish.
  s->loop = false;
  // The cleared flag needs a frame to reach the voice. With the 28 below, 29 frames of the pass
  // are gone (0.483 s), and the 30th ends it at 0.5 s.
  Frames(1);
  EXPECT_FALSE(VoiceOf(s)->loop);
  Frames(28);
  EXPECT_TRUE(s->isPlaying());
  Frames(1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, VolumeIsClampedAndReachesVoicesAtTheEndOfTheFrame) {
  AudioSource* s = MakeSource(SilentClip("Vol", 5.0));
  struct Case {
    float set;
    float expected;
  };
  // NaN compares false with both bounds and would slip through a plain clamp, so it has to be
  // turned into 0 explicitly. Infinity is clamped to 1 like any other large value.
  const Case cases[] = {{0.25f, 0.25f},
                        {1.5f, 1.0f},
                        {-0.5f, 0.0f},
                        {1.0f, 1.0f},
                        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                        {std::numeric_limits<float>::infinity(), 1.0f}};
  s->Play();
  for (const Case& c : cases) {
    s->SetVolume(c.set);
    EXPECT_EQ(s->volume(), c.expected) << "set " << c.set;
    Frames(1);
    EXPECT_EQ(VoiceOf(s)->volume, c.expected) << "set " << c.set;
  }

  // A one-shot plays at volume × scale, clamped, and follows later volume changes.
  s->SetVolume(0.5f);
  s->PlayOneShot(SilentClip("Shot", 1.0), 0.5f);
  s->PlayOneShot(SilentClip("Loud", 1.0), 4.0f);
  const auto& voices = backend.voices();
  ASSERT_EQ(voices.size(), 3u);
  // 0.5 × 0.5 = 0.25, while 0.5 × 4 = 2 is cut to 1.
  EXPECT_FLOAT_EQ(voices[1].volume, 0.25f);
  EXPECT_FLOAT_EQ(voices[2].volume, 1.0f);
  // The scale is stored as given and the clamp applies to the product. The loud shot therefore
  // goes to 0.2 × 4 = 0.8; had its scale been clamped to 1 at the start, it would play at 0.2.
  s->SetVolume(0.2f);
  Frames(1);
  EXPECT_FLOAT_EQ(backend.voices()[0].volume, 0.2f);
  EXPECT_FLOAT_EQ(backend.voices()[1].volume, 0.1f);
  EXPECT_FLOAT_EQ(backend.voices()[2].volume, 0.8f);
}

TEST_F(AudioTest, MuteSilencesEveryVoiceWhilePositionsGoOn) {
  AudioSource* s = MakeSource(SilentClip("Music", 3.0));
  s->Play();
  s->PlayOneShot(SilentClip("Fx", 1.0));
  s->mute = true;
  // Half a second, shorter than both clips, so both voices are still there to be looked at.
  Frames(30);
  for (const auto& v : backend.voices()) EXPECT_TRUE(v.mute) << v.clip->name();
  EXPECT_NEAR(s->time(), 30 * kFrame, 1e-9);
  EXPECT_TRUE(s->isPlaying());

  // A muted source starts new voices muted; unmuting reaches them all.
  s->PlayOneShot(SilentClip("Fx2", 1.0));
  EXPECT_TRUE(backend.voices().back().mute);
  s->mute = false;
  Frames(1);
  for (const auto& v : backend.voices()) EXPECT_FALSE(v.mute) << v.clip->name();
}

TEST_F(AudioTest, OneShotsOverlapTheMainClipAndEachOther) {
  AudioSource* s = MakeSource(SilentClip("Music", 10.0));
  auto shot = SilentClip("Shot", 0.2);
  s->Play();
  s->PlayOneShot(shot);
  Frames(5);
  s->PlayOneShot(shot, 0.5f);  // the same clip again, overlapping the first
  EXPECT_EQ(backend.PlayingCount(), 3u);
  EXPECT_EQ(backend.PlayingCount("Shot"), 2u);
  EXPECT_EQ(s->OneShotCount(), 2u);
  EXPECT_TRUE(s->isPlaying());
  int oneShotVoices = 0;
  for (const auto& v : backend.voices()) oneShotVoices += v.oneShot ? 1 : 0;
  EXPECT_EQ(oneShotVoices, 2);

  // Each one-shot ends after its own length (12 frames); the main clip goes on.
  Frames(7);
  // The first shot has had 5 + 7 = 12 frames, its full 0.2 s. The second started 5 frames later
  // and has 5 left.
  EXPECT_EQ(s->OneShotCount(), 1u);
  EXPECT_EQ(backend.PlayingCount(), 2u);
  Frames(5);
  EXPECT_EQ(s->OneShotCount(), 0u);
  EXPECT_EQ(backend.PlayingCount(), 1u);
  EXPECT_TRUE(s->isPlaying());

  // Pause holds one-shots too, Stop ends them too.
  s->PlayOneShot(shot);
  s->Pause();
  // More than twice the length of the shot, which would be over if Pause didn't hold it.
  Frames(30);
  EXPECT_EQ(s->OneShotCount(), 1u);
  EXPECT_EQ(backend.PlayingCount(), 0u);
  s->UnPause();
  EXPECT_EQ(backend.PlayingCount(), 2u);
  s->Stop();
  EXPECT_EQ(s->OneShotCount(), 0u);
  EXPECT_EQ(backend.VoiceCount(), 0u);

  // One-shots need no main clip, and a flood keeps only the newest kMaxOneShots.
  for (size_t i = 0; i < AudioSource::kMaxOneShots + 5; ++i) s->PlayOneShot(shot);
  EXPECT_EQ(s->OneShotCount(), AudioSource::kMaxOneShots);
  EXPECT_EQ(backend.VoiceCount(), AudioSource::kMaxOneShots);
  // isPlaying speaks for the main clip; any number of one-shots leaves it false.
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, ChangingTheClipStopsTheMainClip) {
  AudioSource* s = MakeSource(SilentClip("A", 2.0));
  s->Play();
  s->PlayOneShot(SilentClip("Fx", 1.0));
  Frames(10);
  auto same = s->clip();
  s->SetClip(same);
  EXPECT_TRUE(s->isPlaying()) << "the same clip changes nothing";
  // A different clip stops the old one and resets the position but doesn't start by itself, hence
  // the Play further down.
  s->SetClip(SilentClip("B", 2.0));
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0);
  EXPECT_EQ(backend.PlayingCount("A"), 0u);
  EXPECT_EQ(s->OneShotCount(), 1u) << "one-shots go on";
  s->Play();
  EXPECT_EQ(backend.PlayingCount("B"), 1u);
}

TEST_F(AudioTest, SetTimeSeeksAndSetsTheStartOfTheNextPlay) {
  AudioSource* s = MakeSource(SilentClip("Seek", 2.0));
  // With nothing playing there is no voice to seek, so the time is kept for the next Play, which
  // starts the voice there.
  s->SetTime(1.5);
  s->Play();
  EXPECT_DOUBLE_EQ(VoiceOf(s)->position, 1.5);
  Frames(6);
  EXPECT_NEAR(s->time(), 1.6, 1e-9);
  s->SetTime(0.25);
  EXPECT_DOUBLE_EQ(VoiceOf(s)->position, 0.25);
  // One seek, from the call made while playing; the start at 1.5 s went along with Play and isn't
  // counted.
  EXPECT_EQ(backend.CountCalls(Call::Seek, "Seek"), 1u);
  // A time past the end is pulled to just below the clip length, so that the position stays inside
  // the clip.
  s->SetTime(99.0);
  EXPECT_LT(s->time(), 2.0);
  EXPECT_GT(s->time(), 1.99);
  s->SetTime(-3.0);
  EXPECT_EQ(s->time(), 0.0);
  {
    LogCapture log;
    s->SetTime(std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio source time not set"));
  }
  EXPECT_EQ(s->time(), 0.0);
}

TEST_F(AudioTest, PositionsRunOnRealTimeWhateverTheTimeScale) {
  AudioSource* s = MakeSource(SilentClip("Real", 1.0));
  // Game time stands still, yet 30 frames must still move the clip by 0.5 s.
  world->time().timeScale = 0.0;
  s->Play();
  Frames(30);
  EXPECT_NEAR(s->time(), 0.5, 1e-9);
  world->time().timeScale = 1.0;
}

TEST_F(AudioTest, PlayOnAwakePlaysWheneverEnabledAndDisablingStops) {
  engine::GameObject* go = world->CreateGameObject("Jukebox");
  // Inactive before the source is added, so that the clip can be set before the source is first
  // enabled.
  go->SetActive(false);
  auto* s = go->AddComponent<AudioSource>();
  s->SetClip(SilentClip("Song", 3.0));
  {
    LogCapture log;
    s->PlayOneShot(SilentClip("Fx", 1.0));  // refused: the object is inactive
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PlayOneShot ignored: Jukebox"));
  }
  EXPECT_EQ(backend.VoiceCount(), 0u);

  // Nothing here turns playing on awake on, so it has to be the default.
  go->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  Frames(10);
  s->PlayOneShot(SilentClip("Fx", 1.0));
  EXPECT_EQ(backend.VoiceCount(), 2u);

  // Disabling ends one-shots along with the main clip and takes the source off the audio world's
  // list.
  s->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(backend.VoiceCount(), 0u);
  EXPECT_EQ(audio->SourceCount(), 0u);
  {
    LogCapture log;
    s->Play();
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Audio source is disabled or inactive; Play ignored: Jukebox"));
  }
  EXPECT_FALSE(s->isPlaying());

  s->SetEnabled(true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0);

  // Destroying the object gives every voice back.
  s->PlayOneShot(SilentClip("Fx", 1.0));
  engine::Destroy(go);
  // The destroyed object is freed at the end of the frame, after which no voice may be left in
  // this or any other backend.
  Frames(1);
  EXPECT_EQ(backend.VoiceCount(), 0u);
  EXPECT_EQ(engine::AudioBackend::LiveVoiceCount(), 0u);
  EXPECT_EQ(audio->SourceCount(), 0u);
}

TEST_F(AudioTest, MissingClipOrAudioWorldIsReportedNotFatal) {
  AudioSource* s = MakeSource(nullptr);
  {
    LogCapture log;
    s->Play();
    s->PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio source has no clip to play: Speaker"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PlayOneShot without a clip: Speaker"));
  }
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(backend.VoiceCount(), 0u);

  // Without an audio world a source still plays (a real backend would sound), but its clock
  // stands still; one warning per source says why.
  audio.reset();
  s->SetClip(SilentClip("Frozen", 0.1));
  {
    LogCapture log;
    s->Play();
    s->Stop();
    // Plays a second time to show that the warning isn't repeated.
    s->Play();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("Audio source has no audio world"));
  }
  // 30 frames are 0.5 s, five times the clip's length, so it would have ended if its clock ran.
  Frames(30);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0);

  // An audio world made later picks up the enabled sources.
  audio.emplace(*world);
  EXPECT_EQ(audio->SourceCount(), 1u);
  // The clip starts moving from 0 once the new audio world drives it and ends after 6 frames,
  // which is 0.1 s.
  Frames(6);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, BackendCannotChangeUnderLiveVoices) {
  AudioSource* s = MakeSource(SilentClip("Held", 1.0));
  s->Play();
  engine::SilentAudioBackend other;
  {
    LogCapture log;
    EXPECT_FALSE(engine::AudioBackend::SetCurrent(&other));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Audio backend not switched: 1 voices"));
  }
  EXPECT_EQ(&engine::AudioBackend::Current(), &backend);
  // Voices belong to the backend that made them, so the switch is accepted once the last one has
  // been stopped.
  s->Stop();
  EXPECT_TRUE(engine::AudioBackend::SetCurrent(&other));
  s->Play();
  EXPECT_EQ(other.VoiceCount(), 1u);
  EXPECT_EQ(backend.VoiceCount(), 0u);
  // The voice in the second backend must end before switching back, and the switch must come
  // before that local backend goes out of scope.
  s->Stop();
  EXPECT_TRUE(engine::AudioBackend::SetCurrent(&backend));
}

TEST_F(AudioTest, SecondAudioWorldForTheSameWorldDoesNothing) {
  LogCapture log;
  // The duplicate reports an error and stays detached, leaving the first audio world registered as
  // the world's service.
  engine::AudioWorld second(*world);
  EXPECT_FALSE(second.IsAttached());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "An audio world already exists for this world"));
  EXPECT_EQ(world->Service<engine::AudioWorld>(), &*audio);
}

}  // namespace
}  // namespace enginetest
