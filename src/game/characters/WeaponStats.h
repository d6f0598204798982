#pragma once

#include <cstdint>

#include "engine/data/DataAsset.h"
#include "engine/data/Reflection.h"

namespace game {

enum class WeaponType : std::int32_t { MELEE = 0, RANGE = 1 };

// How a weapon fights (data/weapons/*.json), shared by every weapon that uses it.
class WeaponStats : public engine::DataAsset {
 public:
  ENGINE_ASSET(WeaponStats, engine::DataAsset)
  static void Reflect(engine::TypeBuilder<WeaponStats>& t) {
    t.Field("rangeAttack", &WeaponStats::rangeAttack)
        .Field("damage", &WeaponStats::damage)
        .Field("attackInterval", &WeaponStats::attackInterval)
        .Field("precheckValue", &WeaponStats::precheckValue)
        .Field("weaponType", &WeaponStats::weaponType);
  }

  float rangeAttack = 1.8f;     // reach in units
  int damage = 1;               // health points per blow or bullet
  float attackInterval = 1.0f;  // seconds between the starts of two attacks
  float precheckValue = 1.3f;   // factor on the reach within which an attack is started
  WeaponType weaponType = WeaponType::MELEE;

  bool OnLoaded(std::string& error) override;
};

}  // namespace game
