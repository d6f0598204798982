/*
 * Turns an attack request into a volley of pooled bullets. TriggerAttack settles on an enemy
 * within range and stores it in shootTarget, and ShootToDirection reads it back to aim and
 * launches each bullet through Fire. The mask and damage getters ask the owner afresh on each
 * call, so they follow the weapon's current user.
 */
#include "game/characters/RangeWeapon.h"

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "game/characters/BaseBullet.h"
#include "game/characters/CharacterUseWeapon.h"
#include "game/characters/Health.h"

namespace game {

void RangeWeapon::Initialization() {
  Weapon::Initialization();
  // A pool already assigned through the field wins over one found on this object.
  if (!_miniPool) _miniPool = gameObject()->GetComponent<MiniPool>();
}

int RangeWeapon::AttackLayer() const {
  CharacterUseWeapon* user = owner.Get();
  return user ? static_cast<int>(user->AttackLayerMask().value) : 0;
}

int RangeWeapon::Damage() const {
  CharacterUseWeapon* user = owner.Get();
  return user ? user->Damage() : 1;
}

bool RangeWeapon::TriggerAttack(int, float realRange, int attackLayerMask, engine::Transform* target) {
  const glm::vec3 here = transform()->position();
  if (target) {
    // A given target that is out of range ends the attack; the search below is not used as a
    // fallback.
    if (glm::distance(target->position(), here) > realRange) return false;
    shootTarget = target;
  } else {
    const std::vector<engine::Ref<Health>>& living = Health::Registered(attackLayerMask);
    Health* nearest = nullptr;
    float best = 0.0f;
    for (const auto& entry : living) {
      Health* health = entry.Get();
      if (!health || !health->IsAllowDamage || !health->gameObject()->activeInHierarchy()) continue;
      const float d = glm::distance(health->transform()->position(), here);
      if (d > realRange) continue;
      // best means nothing until nearest is set, hence the first test. At equal distances the
      // later entry wins.
      if (!nearest || d <= best) {
        nearest = health;
        best = d;
      }
    }
    if (!nearest) return false;
    shootTarget = nearest->transform();
  }
  ShootToDirection();
  if (engine::ParticleEffect* effect = muzzle.Get()) effect->Play();
  return true;
}

// The base call scales the weapon, and the same number sets the volley size used by
// ShootToDirection.
void RangeWeapon::SetWeaponMultiple(int value) {
  Weapon::SetWeaponMultiple(value);
  maxLineBullet = value;
}

void RangeWeapon::Fire(const glm::vec3& at, const glm::vec3& direction) {
  MiniPool* pool = _miniPool.Get();
  if (!pool) return;
  engine::Transform* t = pool->Spawn(glm::vec3(0.0f));
  if (!t) return;
  // Shots fly in the world, not with the character that fired them.
  t->SetParent(nullptr, true);
  t->SetPosition(at);
  if (auto* bullet = t->gameObject()->GetComponent<BaseBullet>()) {
    // The bullet gets its weapon before Shoot, so it already knows it when the flight starts.
    bullet->SetWeapon(this);
    bullet->Shoot(direction);
  }
}

void RangeWeapon::ShootToDirection() {
  engine::Transform* target = shootTarget.Get();
  engine::Transform* gun = gunPoint.Get();
  if (!target) return;
  const glm::vec3 gunPosition = gun ? gun->position() : transform()->position();
  const glm::vec3 ownerPosition = Owner() ? Owner()->transform()->position() : transform()->position();
  // The middle shot starts above the owner's x and z at gun height. With the owner at z 0, the
  // muzzle at z 0.8 and an enemy at z 0.5, it still flies forward, while aiming from the muzzle
  // would point it backwards.
  const glm::vec3 start(ownerPosition.x, gunPosition.y, ownerPosition.z);
  const glm::vec3 d = target->position() - start;
  Fire(start, d);
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const glm::quat left = glm::angleAxis(glm::radians(-kSideAngleDegrees), up);
  const glm::quat right = glm::angleAxis(glm::radians(kSideAngleDegrees), up);
  // The loop starts at 1 because the middle shot is already fired: maxLineBullet 1 gives one
  // bullet, 2 gives three.
  for (int k = 1; k < maxLineBullet; ++k) {
    Fire(gunPosition, left * d);
    Fire(gunPosition, right * d);
  }
}

}  // namespace game
