#pragma once

#include "engine/core/Ref.h"
#include "engine/graphics/TrailRenderer.h"
#include "game/characters/Weapon.h"

namespace game {

// A weapon that hits every enemy within its reach at once.
class MeleeWeapon : public Weapon {
 public:
  ENGINE_COMPONENT(MeleeWeapon, Weapon)
  static void Reflect(engine::TypeBuilder<MeleeWeapon>& t) {
    t.Field("trailRenderer", &MeleeWeapon::trailRenderer).Field("rangeMultiple", &MeleeWeapon::rangeMultiple);
  }

  engine::Ref<engine::TrailRenderer> trailRenderer;
  int rangeMultiple = 1;

  void StartWeapon(CharacterUseWeapon* newOwner) override;
  bool TriggerAttack(int damage, float realRange, int attackLayerMask, engine::Transform* target) override;
  void SetWeaponMultiple(int value) override;
  void UnEquipItem(engine::GameObject*) override {}
  void ActiveWeapon() override;
  void DeactiveWeapon() override;
};

// The pan, the salvager's first weapon.
class WPan : public MeleeWeapon {
 public:
  ENGINE_COMPONENT(WPan, MeleeWeapon)
};

}  // namespace game
