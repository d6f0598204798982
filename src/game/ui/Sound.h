#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipField.h"
#include "engine/data/Reflection.h"
#include "game/ui/AudioNames.h"

namespace game {

// One row of the sound-effect table: a sound name and the clips it stands for; each time the
// sound is played one of them is picked at random.
struct Sound {
  ENGINE_STRUCT(Sound)
  static void Reflect(engine::TypeBuilder<Sound>& t) {
    t.Field("name", &Sound::name).Field("clips", &Sound::clips);
  }

  NameSound name = NameSound::NONE;
  std::vector<std::shared_ptr<const engine::AudioClip>> clips;  // data paths ("sounds/BONK.ogg")
};

}  // namespace game
