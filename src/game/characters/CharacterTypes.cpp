#include "game/characters/CharacterTypes.h"

#include "engine/data/Reflection.h"
#include "game/characters/AnimationEventTrigger.h"
#include "game/characters/BaseCharacter.h"
#include "game/characters/BaseHealthBar.h"
#include "game/characters/BasePoolCharacter.h"
#include "game/characters/CharacterMovement.h"
#include "game/characters/Health.h"
#include "game/characters/Player.h"
#include "game/world/GameManager.h"

namespace game {

void RegisterCharacterTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Register<Health>();
  TypeRegistry::Register<AnimationEventTrigger>();
  TypeRegistry::Register<BaseCharacter>();
  TypeRegistry::Register<BasePoolCharacter>();
  TypeRegistry::Register<CharacterMovement>();
  TypeRegistry::Register<Player>();
  TypeRegistry::Register<BaseHealthBar>();
  TypeRegistry::Register<GameManager>();
}

}  // namespace game
