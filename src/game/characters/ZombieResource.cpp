/*
 * Carries a zombie from spawn to death. The spawn-done event leads to OnRefresh, which starts the
 * brain and enters the zombie in its island's list; StartDie takes it out again, sends up a skull
 * and counts a kill by the player. In between, a player's hit goes from Health through a callback
 * to the island as an alarm. MoveAround relies on the centre and radius that SetMoveRange stored,
 * and SetHealth on the model scale taken in Initialization.
 */
#include "game/characters/ZombieResource.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/characters/CharacterMovement.h"
#include "game/characters/DropItemOnDamage.h"
#include "game/characters/Health.h"
#include "game/characters/ItemDropMeshData.h"
#include "game/characters/Player.h"
#include "game/characters/WCurrency.h"
#include "game/characters/ai/AIBrain.h"
#include "game/features/challenges/ChallengeProgress.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/UserProfileController.h"
#include "game/ui/AudioAssistant.h"
#include "game/world/GameManager.h"

namespace game {

// The integer division makes the size grow in steps of 100 health: 250 gives 250 / 100 = 2 and so
// factor 1.0, 500 gives (5 - 2) * 0.3 + 1 = 1.9, and 0 to 99 gives 0.4.
float ZombieResource::ScaleForHealth(int maxHealth) {
  return static_cast<float>(maxHealth / 100 - 2) * 0.3f + 1.0f;
}

void ZombieResource::Initialization() {
  BasePoolCharacter::Initialization();
  // SetHealth multiplies this stored scale, not the current one, so repeated calls don't compound.
  if (engine::Transform* model = modelTransf.Get()) baseScale = model->localScale();
  if (Health* h = GetHealth()) {
    // The callback holds a handle instead of a bare this, so a hit reported after the zombie is
    // destroyed does nothing.
    engine::Ref<ZombieResource> self(this);
    h->OnAPlayerHitMe = [self](engine::GameObject* player) {
      if (ZombieResource* z = self.Get()) z->OnAPlayerHitMe(player);
    };
  }
  minCloseToTarget = 1.0f;
}

void ZombieResource::EventTrigger(const std::string& eventName) {
  BasePoolCharacter::EventTrigger(eventName);
  if (eventName == kEventSpawnDone) OnRefresh();
}

void ZombieResource::OnRefresh() {
  BasePoolCharacter::OnRefresh();
  if (AIBrain* b = Brain()) b->ActiveBrain(kStartState);
  if (ZombieIsland* island = IslandManager()) island->AddZombieToList(this);
  DropItemOnDamage* drop = GetComponent<DropItemOnDamage>();
  WCurrency* weapon = gameObject()->GetComponentInChildren<WCurrency>(true);
  // An id without mesh data leaves the weapon's currency as it was.
  if (drop && weapon)
    if (const MappingMeshItemDropWithId* data = ItemDropMeshData::Lookup(drop->idItem))
      weapon->SetDataCurrency(*data);
}

void ZombieResource::StartDie(engine::GameObject* attacker) {
  BasePoolCharacter::StartDie(attacker);
  const glm::vec3 at = transform()->position();
  if (GameManager* gm = GameManager::Instance()) {
    if (engine::Transform* skull = gm->GetSkullDie(at + glm::vec3(0.0f, kSkullStartHeight, 0.0f))) {
      skull->gameObject()->SetActive(true);
      engine::Ref<engine::Transform> skullRef(skull);
      // The skull rises on after this call, so the callback keeps only a handle to it and asks for
      // the manager again; either may be gone by then. For a death at height 1 it climbs from 3 to
      // 4.
      engine::TweenMoveY(skull, at.y + kSkullEndHeight, kSkullRiseSeconds).OnComplete([skullRef] {
        GameManager* manager = GameManager::Instance();
        if (engine::Transform* s = skullRef.Get(); s && manager) manager->StoreSkullDie(s);
      });
    }
  }
  if (ZombieIsland* island = IslandManager()) island->RemoveZombieFromList(this);
  // A death with no attacker, or one caused by something other than a Player, makes no sound and
  // counts for no challenge.
  if (attacker && attacker->GetComponent<Player>()) {
    AudioAssistant::Shot(NameSound::ZOMBIE_DEATH);
    UserProfileController* profile =
        DataManager::Instance() ? DataManager::Instance()->userProfile.Get() : nullptr;
    if (profile && profile->GetBaseItem(USER_DATA_BASIC::CURRENT_CHALLENGE_ID) != 0) CheckForChallenge();
  }
}

void ZombieResource::CheckForChallenge() {
  ChallengeProgress::AddAmountChallenge(ChallengeType::COUNTER_ZOMBIE_KILLED, 1);
}

void ZombieResource::SetIdCurrency(int id) {
  CurrencyHold = static_cast<CURRENCY_TYPE>(id);
  if (DropItemOnDamage* drop = GetComponent<DropItemOnDamage>()) drop->SetIdCurrency(id);
}

void ZombieResource::SetBaseQuantity(int quantity) {
  if (DropItemOnDamage* drop = GetComponent<DropItemOnDamage>()) drop->SetQuantity(quantity);
}

void ZombieResource::SetHealth(int health) {
  BasePoolCharacter::SetHealth(health);
  Health* h = GetHealth();
  // Reads the maximum back from Health after the base has set it, so the size follows what Health
  // holds.
  if (engine::Transform* model = modelTransf.Get(); model && h)
    model->SetLocalScale(baseScale * ScaleForHealth(h->MaxHealth()));
}

void ZombieResource::SetMoveRange(const glm::vec3& position, float radius) {
  spawnPosition = position;
  radiusMove = radius;
}

void ZombieResource::MoveAround() {
  CharacterMovement* movement = Movement();
  if (!movement) return;
  // The circle's y becomes world z, which keeps the goal at spawn height: (0.5, -0.5) with radius
  // 4 round (10, 0, 10) gives (12, 0, 8).
  const glm::vec2 c = world()->random().insideUnitCircle();
  movement->MovePosition(
      glm::vec3(spawnPosition.x + c.x * radiusMove, spawnPosition.y, spawnPosition.z + c.y * radiusMove));
}

void ZombieResource::OnAPlayerHitMe(engine::GameObject* player) {
  AudioAssistant::Shot(NameSound::ZOMBIE_HURT);
  if (ZombieIsland* island = IslandManager()) island->WarningThatAPlayerAttackHere(player->transform());
}

}  // namespace game
