/*
 * Makes AudioSource known to the reflection registry through one explicit call.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/data/Reflection.h"

namespace engine {

void RegisterAudioTypes() { TypeRegistry::Register<AudioSource>(); }

}  // namespace engine
