/*
 * Keeps the link from a weapon to its user and supplies defaults for subclasses; Owner gives null
 * until StartWeapon has set a live user.
 */
#include "game/characters/Weapon.h"

#include "game/characters/CharacterUseWeapon.h"

namespace game {

namespace {

constexpr float kScalePerMultiple = 0.2f;
constexpr float kBaseScale = 0.8f;

}  // namespace

engine::GameObject* Weapon::Owner() const {
  CharacterUseWeapon* user = owner.Get();
  return user ? user->gameObject() : nullptr;
}

void Weapon::StartWeapon(CharacterUseWeapon* newOwner) { owner = newOwner; }

bool Weapon::TriggerAttack(int, float, int, engine::Transform*) { return false; }

void Weapon::SetWeaponMultiple(int value) {
  // A multiple of 1 gives normal scale 1.0, and 2 gives 1.2.
  transform()->SetLocalScale(glm::vec3(kScalePerMultiple * static_cast<float>(value) + kBaseScale));
}

}  // namespace game
