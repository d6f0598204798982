#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Reflection.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/BulletData.h"
#include "game/foundation/BasePoolElement.h"

namespace game {

class RangeWeapon;

// A pooled bullet: a kinematic rigidbody with a trigger collider, moved forward every physics step
// for at most its life time; hurts what of the owner's attack layers it touches.
class BaseBullet : public BasePoolElement {
 public:
  ENGINE_COMPONENT(BaseBullet, BasePoolElement)
  static void Reflect(engine::TypeBuilder<BaseBullet>& t) {
    t.Field("_bulletData", &BaseBullet::_bulletData)
        .Field("_trailRenderer", &BaseBullet::_trailRenderer)
        .Field("_collider", &BaseBullet::_collider);
  }

  engine::Ref<RangeWeapon> _weapon;
  engine::AssetRef<BulletData> _bulletData;
  engine::Ref<engine::Rigidbody> _rigidbody;
  engine::Ref<engine::TrailRenderer> _trailRenderer;
  engine::Ref<engine::Collider> _collider;
  float startLiveTime = 0.0f;

  void Init(MiniPool* pool) override;
  virtual void SetWeapon(RangeWeapon* weapon) { _weapon = weapon; }
  virtual void Shoot(const glm::vec3& shootDir);
  virtual void HideBullet();

  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  void FindParts();
};

}  // namespace game
