#pragma once

#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Reflection.h"
#include "game/characters/BaseCharacter.h"
#include "game/characters/ZombieIsland.h"
#include "game/characters/ai/BrainStateData.h"

namespace game {

class AIBrain;
class CharacterCollectPack;
class CharacterMovement;
class CharacterUseWeapon;

// Characters that are reused rather than destroyed and think with an AI brain: survivors and
// resource zombies. Death stops brain, movement and weapon; the end of the death animation tells
// OnDieAction's listeners (spawners, shelters) and parks the object.
class BasePoolCharacter : public BaseCharacter {
 public:
  ENGINE_COMPONENT(BasePoolCharacter, BaseCharacter)
  static void Reflect(engine::TypeBuilder<BasePoolCharacter>& t) {
    t.Field("minCloseToTarget", &BasePoolCharacter::minCloseToTarget)
        .Field("dataBrain", &BasePoolCharacter::dataBrain);
  }

  // The states its brain thinks with (handed to the AIBrain of the same object).
  engine::AssetRef<BrainStateData> dataBrain;
  // How close the AI comes to its target before it stops walking.
  float minCloseToTarget = 1.0f;
  // Raised with the object when the death animation has finished (the object is still active).
  engine::MulticastDelegate<engine::GameObject*> OnDieAction;

  CharacterMovement* Movement() const { return characterMovement.Get(); }
  CharacterUseWeapon* UseWeaponComponent() const { return UseWeapon.Get(); }
  AIBrain* Brain() const { return brain.Get(); }
  // The island it belongs to; none for the big boss or after the island is gone.
  ZombieIsland* IslandManager() const;
  void SetIslandManager(ZombieIsland* island);

  void SetTarget(engine::Transform* target) { Target = target; }
  void ClearOldTarget() { Target.Reset(); }

  void Initialization() override;
  void StartDie(engine::GameObject* attacker) override;
  void OnDie() override;
  void OnRefresh() override;
  virtual void SetHealth(int health);
  // Chooses a target; nothing in this base (survivors choose one).
  virtual void GetTarget() {}
  // The character's backpack; none in this base (survivors carry one).
  virtual CharacterCollectPack* GetBackPack() { return nullptr; }

 protected:
  engine::Ref<CharacterMovement> characterMovement;
  engine::Ref<CharacterUseWeapon> UseWeapon;
  engine::Ref<AIBrain> brain;
  engine::Ref<engine::Component> _islandManager;
};

}  // namespace game
