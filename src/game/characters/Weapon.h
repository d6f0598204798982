#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Reflection.h"
#include "game/characters/WeaponStats.h"

namespace game {

class CharacterUseWeapon;

// The weapon model in a character's hand. Its owner (the weapon user) decides when to attack; the
// weapon deals the blow.
class Weapon : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(Weapon, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<Weapon>& t) { t.Field("weaponStats", &Weapon::weaponStats); }

  engine::AssetRef<WeaponStats> weaponStats;
  engine::Ref<CharacterUseWeapon> owner;
  bool isInit = false;

  // The owner's scene object (null without an owner).
  engine::GameObject* Owner() const;

  virtual void Initialization() { isInit = true; }
  virtual void StartWeapon(CharacterUseWeapon* newOwner);
  // True when the blow was dealt.
  virtual bool TriggerAttack(int damage, float realRange, int attackLayerMask, engine::Transform* target);
  // The super weapon: the model grows to 0.2 × value + 0.8.
  virtual void SetWeaponMultiple(int value);
  virtual void UnEquipItem(engine::GameObject* ownerObject) = 0;
  virtual void ActiveWeapon() {}
  virtual void DeactiveWeapon() = 0;

  void Awake() override {
    if (!isInit) Initialization();
  }
};

}  // namespace game
