#pragma once

namespace game {

// Registers the challenge manager, the challenge screen and its task rows.
void RegisterChallengeTypes();

}  // namespace game
