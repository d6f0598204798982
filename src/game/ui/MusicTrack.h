#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipField.h"
#include "engine/data/Reflection.h"
#include "game/ui/AudioNames.h"

namespace game {

// One row of the music table: a track name and its clip. Several rows may share a name; the
// player then picks one of them at random.
struct MusicTrack {
  ENGINE_STRUCT(MusicTrack)
  static void Reflect(engine::TypeBuilder<MusicTrack>& t) {
    t.Field("name", &MusicTrack::name).Field("track", &MusicTrack::track);
  }

  NameMusic name = NameMusic::None;
  std::shared_ptr<const engine::AudioClip> track;  // a data path ("sounds/Game_Play.ogg") or null
};

}  // namespace game
