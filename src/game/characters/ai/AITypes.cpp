/*
 * Enters the AI types, and the characters and objects that go with them, in the engine's type
 * registry in one call. The registry works with types by their reflection, so the call belongs
 * before the loading of data that uses them. A new action or decision needs its own line here
 * besides its class.
 */
#include "game/characters/ai/AITypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/characters/BigBossSpawnManager.h"
#include "game/characters/HealingMachine.h"
#include "game/characters/ResourceSpawner.h"
#include "game/characters/Survivor.h"
#include "game/characters/Treasure.h"
#include "game/characters/ZombieResource.h"
#include "game/characters/ZombieResourceBigBoy.h"
#include "game/characters/ai/AIActions.h"
#include "game/characters/ai/AIBrain.h"
#include "game/characters/ai/AIDecisions.h"
#include "game/characters/ai/BrainStateData.h"

namespace game {

void RegisterAITypes() {
  using engine::TypeRegistry;
  // These strings are the names of the enum's values in the registry, so renaming one affects data
  // that spells it out.
  TypeRegistry::RegisterEnum<AITransition::TransitionType>(
      {{"AND", AITransition::TransitionType::AND}, {"OR", AITransition::TransitionType::OR}});
  TypeRegistry::Register<AIAction>();
  TypeRegistry::Register<AIDecision>();
  TypeRegistry::Register<BrainStateData>();
  TypeRegistry::Register<AIBrain>();

  // The base AIAction is registered above, ahead of the classes derived from it.
  // AIActionMoveToBase does nothing but is still listed, because authored graphs name it.
  TypeRegistry::Register<AIActionClearTarget>();
  TypeRegistry::Register<AIActionFindResource>();
  TypeRegistry::Register<AIActionMoveToBase>();
  TypeRegistry::Register<AIActionMoveToTarget>();
  TypeRegistry::Register<AIActionResourceZombieMoveAround>();
  TypeRegistry::Register<AIActionStopMoving>();

  TypeRegistry::Register<AIDecisionCheckHeathState>();
  TypeRegistry::Register<AIDecisionIsFoundResource>();
  TypeRegistry::Register<AIDecisionIsFullHealth>();
  TypeRegistry::Register<AIDecisionIsFullPack>();
  TypeRegistry::Register<AIDecisionIsTargetDie>();
  TypeRegistry::Register<AIDecisionIsTargetNotAttackable>();
  TypeRegistry::Register<AIDecisionIsTargetOutOfRange>();
  TypeRegistry::Register<AIDecisionTimeInState>();
  TypeRegistry::Register<AIDescionIsAllowAttack>();
  TypeRegistry::Register<AIDescionIsReachedTarget>();

  // ZombieResource comes before ZombieResourceBigBoy, which derives from it and reflects only its
  // own two fields.
  TypeRegistry::Register<ZombieResource>();
  TypeRegistry::Register<ZombieResourceBigBoy>();
  TypeRegistry::Register<Survivor>();
  TypeRegistry::Register<ResourceSpawner>();
  TypeRegistry::Register<BigBossSpawnManager>();
  TypeRegistry::Register<Treasure>();
  TypeRegistry::Register<HealingMachine>();
}

}  // namespace game
