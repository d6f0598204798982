#pragma once

namespace engine {

// Registers the audio module's reflected types (AudioSource) with engine::TypeRegistry. Called
// once from engine::RegisterEngineTypes(); calling it again is harmless.
void RegisterAudioTypes();

}  // namespace engine
