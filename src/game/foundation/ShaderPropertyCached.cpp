/*
 * Looks up and stores the engine's id of the "_Color" shader property.
 */
#include "game/foundation/ShaderPropertyCached.h"

#include "engine/graphics/Shader.h"

namespace game {

void ShaderPropertyCached::GetHashIdProperty() { colorProperty = engine::Shader::PropertyToID("_Color"); }

}  // namespace game
