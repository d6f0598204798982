/*
 * Both lookups scan their table from the start, and the pointers they return lead into those
 * vectors, so they go stale once a table changes.
 */
#include "game/ui/AudioAssistantData.h"

namespace game {

const Sound* AudioAssistantData::GetSoundByName(NameSound name) const {
  for (const Sound& sound : sounds)
    if (sound.name == name) return &sound;
  return nullptr;
}

std::vector<const MusicTrack*> AudioAssistantData::GetTracksByName(NameMusic name) const {
  std::vector<const MusicTrack*> found;
  for (const MusicTrack& track : tracks)
    if (track.name == name) found.push_back(&track);
  return found;
}

}  // namespace game
