/*
 * Gives the two character layers their names and enters the character, HUD and gameplay driver
 * components in the engine's type registry, all in a single function without state of its own.
 */
#include "game/characters/CharacterTypes.h"

#include "engine/data/Reflection.h"
#include "engine/physics/Layers.h"
#include "game/characters/AnimationEventTrigger.h"
#include "game/characters/BaseCharacter.h"
#include "game/characters/BaseHealthBar.h"
#include "game/characters/BasePoolCharacter.h"
#include "game/characters/CameraZoomOver.h"
#include "game/characters/CharacterMovement.h"
#include "game/characters/CharacterMovementController.h"
#include "game/characters/Health.h"
#include "game/characters/HealthBar.h"
#include "game/characters/HeartUnit.h"
#include "game/characters/Player.h"
#include "game/characters/SmokeWhenRun.h"
#include "game/characters/TrainingDummy.h"
#include "game/characters/UIHealthBar.h"
#include "game/screens/BaseInGameBoard.h"
#include "game/screens/ButtonChallenge.h"
#include "game/screens/TweenHandTut.h"
#include "game/screens/UI_InGame.h"
#include "game/world/GameManager.h"
#include "game/world/RegionStandIn.h"

namespace game {

void RegisterCharacterTypes() {
  // The layers characters live on: weapons and the target registry look enemies up by layer.
  engine::Layers::SetLayerName(kPlayerLayer, "Player");
  // The numbers come from CharacterTypes.h, so a layer that moves is changed there and its name
  // follows.
  engine::Layers::SetLayerName(kEnemyLayer, "Enemy");
  using engine::TypeRegistry;
  // Each type needs its own line, since the template is instantiated per class, and its
  // declaration must be among the includes above. A new component of this group therefore takes
  // two edits in this file.
  TypeRegistry::Register<Health>();
  TypeRegistry::Register<AnimationEventTrigger>();
  TypeRegistry::Register<BaseCharacter>();
  TypeRegistry::Register<BasePoolCharacter>();
  TypeRegistry::Register<CharacterMovement>();
  TypeRegistry::Register<Player>();
  TypeRegistry::Register<BaseHealthBar>();
  TypeRegistry::Register<HealthBar>();
  TypeRegistry::Register<UIHealthBar>();
  TypeRegistry::Register<HeartUnit>();
  TypeRegistry::Register<CharacterMovementController>();
  TypeRegistry::Register<SmokeWhenRun>();
  TypeRegistry::Register<CameraZoomOver>();
  TypeRegistry::Register<TrainingDummy>();
  // The in-game HUD and its pieces.
  TypeRegistry::Register<BaseInGameBoard>();
  TypeRegistry::Register<TweenHandTut>();
  TypeRegistry::Register<ButtonChallenge>();
  TypeRegistry::Register<UI_InGame>();
  // UI_GamePlay has no include under its own name; its declaration comes in through one of the
  // headers above.
  TypeRegistry::Register<UI_GamePlay>();
  // These last two come from the world headers and are not HUD pieces, although they follow that
  // heading.
  TypeRegistry::Register<GameManager>();
  TypeRegistry::Register<RegionStandIn>();
}

}  // namespace game
