/*
 * Flies a pooled bullet level along its heading and turns trigger contacts into damage. Init finds
 * the parts, SetWeapon must supply the weapon before a hit can count, and Shoot aims the bullet
 * and starts its clock. FixedUpdate then moves it until its life time runs out, while
 * OnTriggerEnter applies hits and lets the impact type decide whether it flies on.
 */
#include "game/characters/BaseBullet.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/Health.h"
#include "game/characters/RangeWeapon.h"
#include "game/foundation/EngineExtensions.h"

namespace game {

void BaseBullet::Init(MiniPool* pool) {
  BasePoolElement::Init(pool);
  FindParts();
}

void BaseBullet::FindParts() {
  if (!_rigidbody) _rigidbody = gameObject()->GetComponent<engine::Rigidbody>();
  if (!_collider) _collider = gameObject()->GetComponent<engine::Collider>();
  if (!_trailRenderer) _trailRenderer = gameObject()->GetComponentInChildren<engine::TrailRenderer>(true);
}

void BaseBullet::Shoot(const glm::vec3& shootDir) {
  FindParts();
  // Only x and z count, so a slope in the direction is dropped: (0, 0, 1) gives a yaw of 0
  // degrees, (1, 0, 0) gives 90.
  const float yaw = glm::degrees(std::atan2(shootDir.x, shootDir.z));
  transform()->SetEulerAngles(glm::vec3(0.0f, yaw, 0.0f));
  startLiveTime = static_cast<float>(engine::Time::time());
  // The previous flight ended with the collider off, and a bullet with its collider off deals no
  // damage.
  if (engine::Collider* c = _collider.Get()) c->SetEnabled(true);
  if (engine::TrailRenderer* trail = _trailRenderer.Get()) trail->Clear();
}

void BaseBullet::HideBullet() {
  if (engine::Collider* c = _collider.Get()) c->SetEnabled(false);
  Despawn();
}

void BaseBullet::FixedUpdate() {
  const BulletData* data = _bulletData.Get();
  // Without data the defaults of BulletData apply, so the bullet still moves and expires.
  const float speed = data ? data->speedMove : BulletData{}.speedMove;
  const float lifeTime = data ? data->lifeTime : BulletData{}.lifeTime;
  engine::Transform* t = transform();
  t->SetPosition(t->position() + t->forward() * (speed * engine::Time::deltaTime()));
  if (static_cast<float>(engine::Time::time()) - startLiveTime > lifeTime) HideBullet();
}

void BaseBullet::OnTriggerEnter(engine::Collider* other) {
  // A bullet that already spent its hit in this step gets no more.
  engine::Collider* own = _collider.Get();
  if (!other || (own && !own->enabled()) || !gameObject()->activeInHierarchy()) return;
  RangeWeapon* weapon = _weapon.Get();
  if (!weapon) return;
  // An object outside the attack layers, or one without Health, takes no damage and does not stop
  // the bullet.
  if (!EngineExtensions::Contains(static_cast<uint32_t>(weapon->AttackLayer()), other->gameObject()->layer()))
    return;
  Health* health = other->gameObject()->GetComponent<Health>();
  if (!health) return;
  // Damage and owner are read from the weapon at the moment of impact, not when the shot was
  // fired.
  health->Damage(weapon->Damage(), weapon->Owner());
  const BulletImpactType impact =
      _bulletData ? _bulletData->bulletImpactType : BulletImpactType::DESTROY_ON_DAMAGE;
  switch (impact) {
    case BulletImpactType::THROUGHT_ALL_BUT_ONLY_ONE_HIT:
      // The bullet flies on until its life time ends but can hurt nothing more; the next Shoot
      // turns the collider back on.
      if (own) own->SetEnabled(false);
      break;
    case BulletImpactType::DESTROY_ON_DAMAGE: HideBullet(); break;
    case BulletImpactType::THROUGHT_ALL_TILL_END_TIME: break;
  }
}

}  // namespace game
