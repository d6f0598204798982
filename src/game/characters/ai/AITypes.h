#pragma once

namespace game {

// Registers the brain, its data and every action and decision type.
void RegisterAITypes();

}  // namespace game
