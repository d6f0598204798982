/*
 * Ties the player's components together and drives targeting, booster talents, death and revival.
 * Initialization caches the sibling components and subscribes to the movement and talent events,
 * so the other methods rely on it having run and skip a component that is absent. Each Update,
 * while isActiveRotate is set, checks or searches for a target and then turns the body toward it.
 * StartDie switches off the weapon and interaction, OnRefresh switches them back on, and Revive
 * wraps OnRefresh with the move and the settling of the backpack.
 */
#include "game/characters/Player.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/haptics/Haptics.h"
#include "engine/store/KeyValueStore.h"
#include "game/characters/BaseHealthBar.h"
#include "game/characters/CharacterCollectPack.h"
#include "game/characters/CharacterMovement.h"
#include "game/characters/CharacterUseWeapon.h"
#include "game/characters/Health.h"
#include "game/characters/LootBonusable.h"
#include "game/foundation/StringHelper.h"
#include "game/ui/AudioAssistant.h"
#include "game/world/GameManager.h"

namespace game {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
}  // namespace

void Player::Initialization() {
  BaseCharacter::Initialization();
  MappingEvent();
}

void Player::MappingEvent() {
  _characterMovement = GetComponent<CharacterMovement>();
  // The lambda captures a plain pointer to the movement component, so the subscription is stored
  // for OnDestroy to end.
  if (CharacterMovement* m = _characterMovement.Get())
    _directionSubscription = directionEvent.Subscribe([m](const glm::vec3& d) { m->MoveDirection(d); });
  _lootBonusable = GetComponent<LootBonusable>();
  _useWeapon = GetComponent<CharacterUseWeapon>();
  _backPack = GetComponent<CharacterCollectPack>();
  _agent = GetComponent<engine::NavMeshAgent>();
  if (CharacterUseWeapon* w = _useWeapon.Get()) w->OnAttackImpact = [this] { OnAttackImpact(); };
  if (CharacterCollectPack* pack = _backPack.Get()) pack->SetStatePlaySound(true);
  _talentOnSubscription =
      BoosterTalentEvents::OnTalentActive.Subscribe([this](BoosterTalent t) { OnTalentActive(t); });
  _talentOffSubscription =
      BoosterTalentEvents::OnTalentDeactive.Subscribe([this](BoosterTalent t) { OnTalentDeactive(t); });
  // Health starts with IsAllowDamage false, which hides its owner from target searches and melee
  // blows until this line.
  if (Health* h = _health.Get()) h->IsAllowDamage = true;
}

void Player::ShowObject(const engine::Ref<engine::GameObject>& object, bool visible) {
  if (engine::GameObject* o = object.Get()) o->SetActive(visible);
}

void Player::SetMovementSpeed(float speed) {
  if (CharacterMovement* m = _characterMovement.Get()) m->SetSpeed(speed);
}

// Every change made here has its counterpart in OnTalentDeactive; a new talent needs a case in
// both.
void Player::OnTalentActive(BoosterTalent talent) {
  switch (talent) {
    case BoosterTalent::X2_RESOURCE:
      if (CharacterCollectPack* pack = _backPack.Get()) pack->SetMultipleValue(2);
      ShowObject(objFxBooster, true);
      break;
    case BoosterTalent::SPEED_UP:
      if (engine::Animator* a = _animator.Get()) a->SetFloat(kMoveMultiple, 2.0f);
      ShowObject(objTrailMoving, true);
      multipleValueMM = 2;
      // currentMovement itself stays unboosted, so that ending the talent can restore it directly.
      SetMovementSpeed(currentMovement * 2.0f);
      break;
    case BoosterTalent::X2_ATK_SPEED:
      if (CharacterUseWeapon* w = _useWeapon.Get()) w->SetMultipleDamageValue(2);
      ShowObject(objFxBooster, true);
      break;
    case BoosterTalent::SUPER_WEAPON:
      if (CharacterUseWeapon* w = _useWeapon.Get()) w->SetMultipleValue(2);
      break;
  }
}

void Player::OnTalentDeactive(BoosterTalent talent) {
  switch (talent) {
    case BoosterTalent::X2_RESOURCE:
      if (CharacterCollectPack* pack = _backPack.Get()) pack->SetMultipleValue(1);
      ShowObject(objFxBooster, false);
      break;
    case BoosterTalent::SPEED_UP:
      multipleValueMM = 1;
      ShowObject(objTrailMoving, false);
      if (engine::Animator* a = _animator.Get()) a->SetFloat(kMoveMultiple, 1.0f);
      SetMovementSpeed(currentMovement);
      break;
    case BoosterTalent::X2_ATK_SPEED:
      if (CharacterUseWeapon* w = _useWeapon.Get()) w->SetMultipleDamageValue(1);
      ShowObject(objFxBooster, false);
      break;
    case BoosterTalent::SUPER_WEAPON:
      if (CharacterUseWeapon* w = _useWeapon.Get()) w->SetMultipleValue(1);
      break;
  }
}

void Player::OnAttackImpact() {
  engine::KeyValueStore& store = engine::KeyValueStore::Current();
  // Vibration needs a stored value of 1; a missing key counts as off. The sound plays either way.
  if (store.HasKey(StringHelper::KEY_SAVE_VIBRATE) && store.GetInt(StringHelper::KEY_SAVE_VIBRATE) == 1)
    engine::Haptics::Current().Play(engine::HapticPattern::MediumImpact);
  AudioAssistant::Shot(NameSound::BONK);
}

void Player::SetHealthBar(BaseHealthBar* bar) {
  if (Health* h = _health.Get()) {
    h->SetHealthBar(bar);
    // Pushes the current values at once, so a newly attached bar does not wait for the next hit.
    h->UpdateHealthBar(true);
  }
}

// Clearing isActiveRotate makes Update return early, so both the target search and the turning
// stop along with the weapon.
void Player::SetAttackState(bool isActive) {
  if (CharacterUseWeapon* w = _useWeapon.Get()) w->SetEnabled(isActive);
  isActiveRotate = isActive;
}

void Player::SetBonusLoot(int amountBonus) {
  if (LootBonusable* loot = _lootBonusable.Get()) loot->SetAmountBonus(amountBonus);
}

// Keeps the base speed apart from the multiplier: a base of 5 set during SPEED_UP moves at 10, and
// drops to 5 when the talent ends.
void Player::SetMoveSpeed(float moveSpeed) {
  currentMovement = moveSpeed;
  SetMovementSpeed(static_cast<float>(multipleValueMM) * moveSpeed);
}

void Player::OnDamage(int amount) {
  BaseCharacter::OnDamage(amount);
  AudioAssistant::Shot(NameSound::PLAYER_HURT);
}

// OnRefresh undoes the weapon and interaction changes. What the backpack still holds is settled
// later by Revive, through saving or clearing.
void Player::StartDie(engine::GameObject* attacker) {
  BaseCharacter::StartDie(attacker);
  if (CharacterUseWeapon* w = _useWeapon.Get()) w->SetActive(false);
  if (CharacterCollectPack* pack = _backPack.Get()) pack->DropAllButNotClear();
  if (GameManager* gm = GameManager::Instance()) gm->StateInteractive(false);
}

void Player::OnDie() {
  BaseCharacter::OnDie();
  AudioAssistant::Shot(NameSound::PLAYER_DIE);
  if (GameManager* gm = GameManager::Instance()) gm->OnPlayerDie();
}

void Player::OnRefresh() {
  BaseCharacter::OnRefresh();
  gameObject()->SetActive(true);
  if (Health* h = _health.Get()) {
    h->Refill();
    h->UpdateHealthBar(true);
  }
  if (CharacterUseWeapon* w = _useWeapon.Get()) w->SetActive(true);
  if (GameManager* gm = GameManager::Instance()) gm->StateInteractive(true);
}

void Player::Revive(const glm::vec3& position, bool isSave) {
  // Only x and z are taken from the argument: reviving at (3, 9, 4) while standing at height 0.5
  // gives (3, 0.5, 4).
  const glm::vec3 at(position.x, transform()->position().y, position.z);
  transform()->SetPosition(at);
  OnRefresh();
  // The agent is warped to the same point so that its position agrees with the transform.
  if (engine::NavMeshAgent* a = _agent.Get()) a->Warp(at);
  if (CharacterCollectPack* pack = _backPack.Get()) {
    if (isSave)
      pack->SaveAllCurrency();
    else
      pack->ClearBackPack();
  }
}

void Player::Update() {
  if (!isActiveRotate) return;
  SearchingClosestTarget();
  FaceToClosestTarget();
}

// Each call does one of three things: keeps a valid target, releases a lost one, or looks for a
// new one. A release returns at once, so the next search waits for the following call.
void Player::SearchingClosestTarget() {
  const CharacterUseWeapon* weapon = _useWeapon.Get();
  if (!weapon) return;
  const float range = weapon->RangeAttack();
  if (engine::Transform* target = Target.Get()) {
    const Health* h = targetHealth.Get();
    // _hasTargetHealth records whether the target had a Health when chosen. A Health that has
    // since gone therefore counts as lost, while a target that never had one is judged by distance
    // alone.
    const bool healthOk =
        !_hasTargetHealth || (h && h->IsAllowDamage && h->gameObject()->activeInHierarchy());
    if (healthOk && glm::distance(transform()->position(), target->position()) <= range * kKeepRangeFactor)
      return;
  }
  // Raw() still tells that a target was set after Get() has turned null, so a destroyed target
  // also passes through this release and the agent gets its turning speed back.
  if (Target.Raw() != nullptr || _hasTargetHealth) {
    Target.Reset();
    targetHealth.Reset();
    _hasTargetHealth = false;
    if (engine::NavMeshAgent* a = _agent.Get()) a->angularSpeed = kFreeAngularSpeed;
    return;
  }
  engine::Transform* found = Health::GetClosetTarget(transform(), range, weapon->AttackLayerMask().value);
  if (!found) return;
  Target = found;
  targetHealth = found->gameObject()->GetComponent<Health>();
  _hasTargetHealth = static_cast<bool>(targetHealth);
  // With a target held, FaceToClosestTarget does the turning; an angular speed of 0 keeps the
  // agent from rotating the body against it.
  if (engine::NavMeshAgent* a = _agent.Get()) a->angularSpeed = 0.0f;
}

void Player::FaceToClosestTarget() {
  const engine::Transform* target = Target.Get();
  if (!target) return;
  const glm::vec3 d = target->position() - transform()->position();
  // Height is ignored, and x comes before z so that yaw is measured from +z: a target straight
  // along +z gives 0 degrees, one along +x gives 90.
  const float yaw = std::atan2(d.x, d.z) * kDegreesPerRadian;
  const glm::quat want = engine::Transform::EulerToQuat(glm::vec3(0.0f, yaw, 0.0f));
  // The step is a share of the remaining angle, so the turn eases in. The clamp keeps a long frame
  // from overshooting the wanted rotation.
  const float t = std::clamp(static_cast<float>(engine::Time::deltaTime()) * kFaceTurnRate, 0.0f, 1.0f);
  transform()->SetRotation(glm::slerp(transform()->rotation(), want, t));
}

void Player::OnDestroy() {
  BaseCharacter::OnDestroy();
  // The talent events are static and can outlive this player, and their callbacks capture this, so
  // the subscriptions must end here.
  _directionSubscription.Reset();
  _talentOnSubscription.Reset();
  _talentOffSubscription.Reset();
}

}  // namespace game
