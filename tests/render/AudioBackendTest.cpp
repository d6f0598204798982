// The OpenAL backend on OpenAL Soft's null device (ctest sets ALSOFT_DRIVERS=null).
#include <gtest/gtest.h>

#include "app/OpenAlBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

// One second of sound: 8000 frames at 8000 Hz, with channels samples per frame. The values repeat
// every 40 samples and climb from -16000 to 15200 in steps of 800, which stays within 16 bits.
std::shared_ptr<const engine::AudioClip> Tone(const char* name, int channels) {
  std::vector<int16_t> samples(static_cast<size_t>(8000 * channels));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 40) * 800 - 16000);
  return engine::AudioClip::FromSamples(name, channels, 8000, std::move(samples));
}

TEST(OpenAlBackend, VoicesShareOneBufferPerClipAndLetGoOfIt) {
  app::OpenAlBackend backend;
  std::string error;
  // A machine without an audio device skips the test instead of failing it.
  if (!backend.Open(error)) GTEST_SKIP() << "no OpenAL device: " << error;
  auto mono = Tone("mono", 1);
  auto surround = Tone("surround", 6);  // mixed down to stereo
  const engine::VoiceId a = backend.CreateVoice(mono, false);
  const engine::VoiceId b = backend.CreateVoice(mono, true);
  const engine::VoiceId c = backend.CreateVoice(surround, false);
  // An id of 0 means that no voice was made.
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  ASSERT_NE(c, 0u);
  EXPECT_EQ(backend.voiceCount(), 3u);
  // Both mono voices play the same clip and share its buffer, so three voices need two buffers.
  EXPECT_EQ(backend.bufferCount(), 2u);
  // These calls have no checks of their own; they run each control on a live voice, and the counts
  // below show that none of them disturbed the bookkeeping.
  backend.Play(a, 0.25);
  backend.SetVolume(a, 0.5f);
  backend.SetMute(a, true);
  backend.SetLoop(a, true);
  backend.Pause(a);
  backend.Seek(a, 0.5);
  backend.Resume(a);
  backend.Stop(a);
  backend.Play(9999, 0.0);  // unknown voices are ignored
  backend.DestroyVoice(9999);
  backend.DestroyVoice(a);
  // Voice b still uses the mono buffer, so it outlives voice a and goes when b is destroyed.
  EXPECT_EQ(backend.bufferCount(), 2u);
  backend.DestroyVoice(b);
  EXPECT_EQ(backend.bufferCount(), 1u);
  backend.DestroyVoice(c);
  EXPECT_EQ(backend.voiceCount(), 0u);
  EXPECT_EQ(backend.bufferCount(), 0u);
}

TEST(OpenAlBackend, PlaysTheEnginesSourcesAsTheCurrentBackend) {
  app::OpenAlBackend backend;
  std::string error;
  if (!backend.Open(error)) GTEST_SKIP() << "no OpenAL device: " << error;
  ASSERT_TRUE(engine::AudioBackend::SetCurrent(&backend));
  {
    // The inner scope destroys the audio world and then the world while the backend is still open
    // and current, so the voices can be released through it and counted afterwards.
    engine::World world;
    engine::World::SetCurrent(&world);
    engine::AudioWorld audio(world);
    engine::GameObject* go = world.CreateGameObject("Speaker");
    auto* source = go->AddComponent<engine::AudioSource>();
    source->SetClip(Tone("music", 2));
    source->loop = true;
    source->Play();
    source->PlayOneShot(Tone("shot", 1));
    // Ten steps are a sixth of a second. The one-shot lasts a full second, so it still holds a
    // voice beside the looping music.
    for (int i = 0; i < 10; ++i) world.Step(1.0 / 60.0);
    EXPECT_EQ(backend.voiceCount(), 2u);
    EXPECT_TRUE(source->isPlaying());
  }
  EXPECT_EQ(backend.voiceCount(), 0u) << "the world's end stops its voices";
  // Unset before the local backend is destroyed, so no current pointer is left to a dead object.
  EXPECT_TRUE(engine::AudioBackend::SetCurrent(nullptr));
}

}  // namespace
