/*
 * Makes the audio enums, the sound table asset and the two audio components known to the engine's
 * type registry in one call. The member names of NameMusic and NameSound are spelled out here as
 * well as in the tables of AudioNames.cpp, and nothing ties the two lists together, so a member
 * that is added or renamed needs the same edit in both places.
 */
#include "game/ui/AudioTypes.h"

#include "engine/data/Reflection.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/AudioAssistantData.h"
#include "game/ui/AudioNames.h"
#include "game/ui/MuteButton.h"

namespace game {

void RegisterGameAudioTypes() {
  using engine::TypeRegistry;
  TypeRegistry::RegisterEnum<NameMusic>({{"None", NameMusic::None},
                                         {"Menu", NameMusic::Menu},
                                         {"Level_Select", NameMusic::Level_Select},
                                         {"Game_Play", NameMusic::Game_Play}});
  // These pairs repeat kSoundNames row for row, from NONE at 0 to MAGIC_WANT_BOOSTER at 16.
  TypeRegistry::RegisterEnum<NameSound>({{"NONE", NameSound::NONE},
                                         {"UI_Touch", NameSound::UI_Touch},
                                         {"BONK", NameSound::BONK},
                                         {"ZOMBIE_DEATH", NameSound::ZOMBIE_DEATH},
                                         {"ZOMBIE_HURT", NameSound::ZOMBIE_HURT},
                                         {"PLAYER_DIE", NameSound::PLAYER_DIE},
                                         {"PLAYER_HURT", NameSound::PLAYER_HURT},
                                         {"BRICK_SOLO", NameSound::BRICK_SOLO},
                                         {"BRICK_FLY", NameSound::BRICK_FLY},
                                         {"SHOOT", NameSound::SHOOT},
                                         {"STATION_IN_COOLDOWN", NameSound::STATION_IN_COOLDOWN},
                                         {"OBJECTIVE_FINISH", NameSound::OBJECTIVE_FINISH},
                                         {"POPUP_WIN_SHOW", NameSound::POPUP_WIN_SHOW},
                                         {"VIOLATE_CONDITION", NameSound::VIOLATE_CONDITION},
                                         {"POPUP_LOSE", NameSound::POPUP_LOSE},
                                         {"DISCO_BOOSTER", NameSound::DISCO_BOOSTER},
                                         {"MAGIC_WANT_BOOSTER", NameSound::MAGIC_WANT_BOOSTER}});
  // MuteButton reflects a field of this nested enum, so its names are put in ahead of the
  // component.
  TypeRegistry::RegisterEnum<MuteButton::TypeVolumeButton>(
      {{"MUSIC", MuteButton::TypeVolumeButton::MUSIC}, {"SFX", MuteButton::TypeVolumeButton::SFX}});

  // The row structs MusicTrack and Sound have no call of their own; they come in through the
  // asset's reflected tracks and sounds.
  TypeRegistry::Register<AudioAssistantData>();
  TypeRegistry::Register<AudioAssistant>();
  TypeRegistry::Register<MuteButton>();
}

}  // namespace game
