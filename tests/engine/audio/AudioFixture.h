/*
 * Gives audio tests a clip factory and a fixture whose voices exist only as records in a silent
 * backend, so a test reads state, volume and position instead of listening. SetUp installs the
 * backend before a world exists, MakeSource puts a source on a new object, Frames advances the
 * world, and VoiceOf finds the record behind a source's main voice. TearDown unwinds this in
 * reverse, uninstalling the backend last.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioWorld.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace enginetest {

using Call = engine::SilentAudioBackend::CallKind;
using VoiceState = engine::SilentAudioBackend::VoiceState;

// A silent clip of `seconds` at 22050 Hz (mono).
inline std::shared_ptr<const engine::AudioClip> SilentClip(const std::string& name, double seconds) {
  // Adding 0.5 before the truncating cast rounds to the nearest frame, so 0.1 s gives 2205 samples
  // even if the product lands just below that.
  auto frames = static_cast<size_t>(seconds * 22050.0 + 0.5);
  return engine::AudioClip::FromSamples(name, 1, 22050, std::vector<int16_t>(frames, 0));
}

// A world with an audio world, recorded by its own silent backend, stepped at 60 fps.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine::AudioBackend::SetCurrent(&backend));
    world.emplace();
    engine::World::SetCurrent(&*world);
    audio.emplace(*world);
  }
  void TearDown() override {
    // The audio world was built on the world, so it goes first. Resetting it is harmless if a test
    // has already done so.
    audio.reset();
    world.reset();
    EXPECT_EQ(engine::AudioBackend::LiveVoiceCount(), 0u) << "voices outlived their world";
    engine::AudioBackend::SetCurrent(nullptr);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Step(1.0 / 60.0);
  }

  // A source on a new active object, with playOnAwake off unless asked for.
  engine::AudioSource* MakeSource(std::shared_ptr<const engine::AudioClip> clip,
                                  const std::string& name = "Speaker") {
    engine::GameObject* go = world->CreateGameObject(name);
    auto* source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->SetClip(std::move(clip));
    return source;
  }

  const engine::SilentAudioBackend::Voice* VoiceOf(const engine::AudioSource* source) const {
    return backend.Find(source->voiceId());
  }

  // Members are destroyed in reverse order, so the backend outlives both worlds.
  engine::SilentAudioBackend backend;
  std::optional<engine::World> world;
  std::optional<engine::AudioWorld> audio;
};

}  // namespace enginetest
