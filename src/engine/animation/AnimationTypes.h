#pragma once

namespace engine {

// Registers the animation types (AnimatorController, Animator) and their authored fields with the
// type registry. Called once at start-up from RegisterEngineTypes(); calling it again is harmless.
void RegisterAnimationTypes();

}  // namespace engine
