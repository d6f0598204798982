/*
 * Checks how audio sources and clip references travel between JSON and live objects. One test
 * fills a source through its registered type info, activates it, compares the resulting voice with
 * the data and writes the fields back; the other drives the field traits for the two clip
 * reference types directly. Both rely on SetUp having registered the audio types and set the data
 * root that clip paths are resolved against.
 */
#include <nlohmann/json.hpp>

#include "AudioFixture.h"
#include "engine/audio/AudioClipField.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioTypes.h"
#include "engine/data/JsonReader.h"
#include "engine/data/JsonWriter.h"
#include "engine/data/TypeRegistry.h"

namespace enginetest {
namespace {

using engine::AudioClip;
using engine::AudioClips;
using engine::AudioSource;

class AudioSourceDataTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    engine::RegisterAudioTypes();
    AudioClips::SetDataRoot(SALVAGE_DATA_DIR);
  }
};

TEST_F(AudioSourceDataTest, FieldsComeFromDataUnderTheGameNames) {
  const engine::TypeInfo* info = engine::TypeRegistry::Find("AudioSource");
  ASSERT_NE(info, nullptr);
  engine::RegisterAudioTypes();  // again: harmless
  EXPECT_EQ(engine::TypeRegistry::Find("AudioSource"), info);

  engine::GameObject* go = world->CreateGameObject("Music");
  // The object stays inactive while its fields are filled in, so Awake and OnEnable run on the
  // loaded data and not on the defaults.
  go->SetActive(false);
  auto* s = go->AddComponent<AudioSource>();
  engine::JsonReader reader("scenes/Test.json");
  nlohmann::json fields = {{"clip", "sounds/Game_Play.ogg"},
                           {"volume", 3.5},
                           {"mute", true},
                           {"loop", true},
                           {"playOnAwake", true}};
  ASSERT_TRUE(info->ReadFields(s, fields, reader)) << reader.error();

  go->SetActive(true);  // Awake clamps the volume read from data; OnEnable plays
  EXPECT_EQ(s->volume(), 1.0f);
  ASSERT_TRUE(s->isPlaying());
  ASSERT_NE(VoiceOf(s), nullptr);
  // This compares pointers, so it holds only if loading the same path again returns the cached
  // clip.
  EXPECT_EQ(VoiceOf(s)->clip, AudioClips::Load("sounds/Game_Play.ogg"));
  EXPECT_TRUE(VoiceOf(s)->loop);
  EXPECT_TRUE(VoiceOf(s)->mute);
  EXPECT_EQ(VoiceOf(s)->volume, 1.0f);

  engine::JsonWriter writer;
  nlohmann::json written = info->WriteFields(s, writer);
  EXPECT_EQ(written["clip"], "sounds/Game_Play.ogg");
  // The written volume is the clamped 1.0, not the 3.5 that was read, because Awake has changed
  // the field by now.
  EXPECT_EQ(written["volume"], 1.0);
  EXPECT_EQ(written["loop"], true);

  // Each failing read gets its own reader, so the error text checked below can only come from that
  // read.
  engine::JsonReader bad("scenes/Test.json");
  EXPECT_FALSE(info->ReadFields(s, nlohmann::json{{"clip", "sounds/Nope.ogg"}}, bad));
  EXPECT_NE(bad.error().find("cannot load audio clip \"sounds/Nope.ogg\": file not found"), std::string::npos)
      << bad.error();
  engine::JsonReader wrongType("scenes/Test.json");
  EXPECT_FALSE(info->ReadFields(s, nlohmann::json{{"clip", 7}}, wrongType));
  EXPECT_NE(wrongType.error().find("expected an audio clip path"), std::string::npos) << wrongType.error();
}

TEST_F(AudioSourceDataTest, ClipFieldsOfBothSpellingsShareTheCachedClip) {
  engine::JsonReader reader("tables/Sounds.json");
  engine::AssetRef<AudioClip> ref;
  ASSERT_TRUE(engine::FieldTraits<engine::AssetRef<AudioClip>>::Read(ref, "sounds/BONK.ogg", reader))
      << reader.error();
  EXPECT_EQ(ref.path(), "sounds/BONK.ogg");
  EXPECT_EQ(ref.shared(), AudioClips::Load("sounds/BONK.ogg"));

  std::shared_ptr<const AudioClip> clip;
  // The "./" in this path must be normalized away before the cache lookup; otherwise the same file
  // would be loaded twice and the pointers would differ.
  ASSERT_TRUE(engine::FieldTraits<std::shared_ptr<const AudioClip>>::Read(clip, "sounds/./BONK.ogg", reader));
  EXPECT_EQ(clip, ref.shared());
  // A JSON null is a valid value that clears the reference, so the read succeeds and the earlier
  // clip is dropped.
  ASSERT_TRUE(engine::FieldTraits<std::shared_ptr<const AudioClip>>::Read(clip, nullptr, reader));
  EXPECT_EQ(clip, nullptr);

  engine::JsonWriter writer;
  EXPECT_EQ(engine::FieldTraits<engine::AssetRef<AudioClip>>::Write(ref, writer), "sounds/BONK.ogg");
  EXPECT_TRUE(engine::FieldTraits<std::shared_ptr<const AudioClip>>::Write(clip, writer).is_null());
  // A clip made in code has no file to name.
  EXPECT_TRUE(engine::FieldTraits<std::shared_ptr<const AudioClip>>::Write(SilentClip("Code", 0.1), writer)
                  .is_null());
}

}  // namespace
}  // namespace enginetest
