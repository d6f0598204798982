#pragma once

#include <vector>

#include "engine/data/DataAsset.h"
#include "engine/data/Reflection.h"
#include "game/ui/AudioNames.h"
#include "game/ui/MusicTrack.h"
#include "game/ui/Sound.h"

namespace game {

// The game's music and sound-effect table (data/audio/AudioAssistantData.json):
//   {"type": "AudioAssistantData",
//    "tracks": [{"name": "Game_Play", "track": "sounds/Game_Play.ogg"}],
//    "sounds": [{"name": "BONK", "clips": ["sounds/BONK.ogg"]}, ...]}
// Names that are no member of NameMusic / NameSound read as None / NONE (with a warning), so those
// rows are never played.
class AudioAssistantData : public engine::DataAsset {
 public:
  ENGINE_ASSET(AudioAssistantData, engine::DataAsset)
  static void Reflect(engine::TypeBuilder<AudioAssistantData>& t) {
    t.Field("tracks", &AudioAssistantData::tracks).Field("sounds", &AudioAssistantData::sounds);
  }

  std::vector<MusicTrack> tracks;
  std::vector<Sound> sounds;

  // The first sound with that name, or nullptr.
  const Sound* GetSoundByName(NameSound name) const;
  // Every track row with that name, in table order.
  std::vector<const MusicTrack*> GetTracksByName(NameMusic name) const;
};

}  // namespace game
