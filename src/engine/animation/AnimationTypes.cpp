/*
 * Gives the type registry the text names of the two update modes, then the controller type and the
 * animator type.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/data/Reflection.h"

namespace engine {

void RegisterAnimationTypes() {
  TypeRegistry::RegisterEnum<AnimatorUpdateMode>(
      {{"Normal", AnimatorUpdateMode::Normal}, {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}});
  TypeRegistry::Register<AnimatorController>();
  TypeRegistry::Register<Animator>();
}

}  // namespace engine
