/*
 * Makes the challenge component types known to the engine's type registry in one call, so that
 * callers need none of their headers.
 */
#include "game/features/challenges/ChallengeTypes.h"

#include "engine/data/Reflection.h"
#include "game/features/challenges/ChallengeManager.h"
#include "game/features/challenges/UI_Challenge.h"
#include "game/features/challenges/UI_ChallengeElement.h"

namespace game {

void RegisterChallengeTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Register<ChallengeManager>();
  TypeRegistry::Register<UI_ChallengeElement>();
  TypeRegistry::Register<UI_Challenge>();
}

}  // namespace game
