/*
 * Strikes every eligible Health within reach in one blow, using the Health registry instead of a
 * physics query, and switches the swing trail on and off.
 */
#include "game/characters/MeleeWeapon.h"

#include <vector>

#include <glm/glm.hpp>

#include "game/characters/Health.h"

namespace game {

void MeleeWeapon::StartWeapon(CharacterUseWeapon* newOwner) {
  Weapon::StartWeapon(newOwner);
  DeactiveWeapon();
}

// The mask is used whole as a registry key, so it must be a single layer bit: layer 8 is 256,
// while two combined bits match no list and hit nothing.
bool MeleeWeapon::TriggerAttack(int damage, float realRange, int attackLayerMask, engine::Transform*) {
  // A copy: a blow may kill, and a death may change the registry.
  const std::vector<engine::Ref<Health>> living = Health::Registered(attackLayerMask);
  const glm::vec3 here = transform()->position();
  // With rangeMultiple 2, a realRange of 1.5 reaches 3 units.
  const float reach = static_cast<float>(rangeMultiple) * realRange;
  bool hit = false;
  for (const auto& entry : living) {
    Health* health = entry.Get();
    if (!health || !health->IsAllowDamage || !health->gameObject()->activeInHierarchy()) continue;
    if (glm::distance(health->transform()->position(), here) > reach) continue;
    health->Damage(damage, Owner());
    hit = true;
  }
  return hit;
}

void MeleeWeapon::SetWeaponMultiple(int value) {
  Weapon::SetWeaponMultiple(value);
  rangeMultiple = value;
}

void MeleeWeapon::ActiveWeapon() {
  if (engine::TrailRenderer* trail = trailRenderer.Get()) {
    trail->SetEnabled(true);
    // Clearing drops points left from an earlier swing.
    trail->Clear();
  }
}

void MeleeWeapon::DeactiveWeapon() {
  if (engine::TrailRenderer* trail = trailRenderer.Get()) trail->SetEnabled(false);
}

}  // namespace game
