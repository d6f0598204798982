#pragma once

namespace game {

// Registers the audio player's types with the engine's type registry: the names of NameMusic,
// NameSound and MuteButton::TypeVolumeButton, the data asset AudioAssistantData (with its rows
// MusicTrack and Sound) and the components AudioAssistant and MuteButton. Called from
// game::RegisterGameTypes() after the engine's types; calling it again is harmless.
void RegisterGameAudioTypes();

}  // namespace game
