#pragma once

#include "engine/core/Ref.h"
#include "engine/graphics/ParticleEffect.h"
#include "game/characters/Weapon.h"
#include "game/foundation/MiniPool.h"

namespace game {

// A weapon that fires bullets from its own pool at one enemy: the owner's target, else the nearest
// enemy in reach. With the super weapon a volley adds bullets at ±10 degrees.
class RangeWeapon : public Weapon {
 public:
  ENGINE_COMPONENT(RangeWeapon, Weapon)
  static void Reflect(engine::TypeBuilder<RangeWeapon>& t) {
    t.Field("_miniPool", &RangeWeapon::_miniPool)
        .Field("gunPoint", &RangeWeapon::gunPoint)
        .Field("maxLineBullet", &RangeWeapon::maxLineBullet)
        .Field("muzzle", &RangeWeapon::muzzle);
  }

  static constexpr float kSideAngleDegrees = 10.0f;

  engine::Ref<MiniPool> _miniPool;
  engine::Ref<engine::Transform> gunPoint;
  int maxLineBullet = 1;
  engine::Ref<engine::Transform> shootTarget;
  engine::Ref<engine::ParticleEffect> muzzle;

  void Initialization() override;
  bool TriggerAttack(int damage, float realRange, int attackLayerMask, engine::Transform* target) override;
  void SetWeaponMultiple(int value) override;
  void UnEquipItem(engine::GameObject*) override {}
  void DeactiveWeapon() override {}
  virtual void ShootToDirection();

  // The owner's attack mask and damage (nothing and 1 without an owner).
  int AttackLayer() const;
  int Damage() const;

 private:
  void Fire(const glm::vec3& at, const glm::vec3& direction);
};

}  // namespace game
