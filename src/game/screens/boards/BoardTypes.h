#pragma once

namespace game {

// The building boards' components and data assets.
void RegisterBoardTypes();

}  // namespace game
