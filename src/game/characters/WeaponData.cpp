/*
 * Vets weapon and bullet assets after their fields are read; the first bad field fills the error
 * text and makes OnLoaded return false.
 */
#include <cmath>
#include <string>

#include "game/characters/BulletData.h"
#include "game/characters/WeaponStats.h"

namespace game {

namespace {

// The finite test turns away infinity, which would pass the comparison; 0 fails as well.
bool Positive(float value, const char* field, std::string& error) {
  if (std::isfinite(value) && value > 0.0f) return true;
  error = std::string(field) + " must be a positive number, found " + std::to_string(value);
  return false;
}

}  // namespace

bool WeaponStats::OnLoaded(std::string& error) {
  if (damage < 0) {
    error = "damage must not be negative, found " + std::to_string(damage);
    return false;
  }
  // && stops at the first failure, so error names that field.
  return Positive(rangeAttack, "rangeAttack", error) && Positive(attackInterval, "attackInterval", error) &&
         Positive(precheckValue, "precheckValue", error);
}

bool BulletData::OnLoaded(std::string& error) {
  return Positive(speedMove, "speedMove", error) && Positive(lifeTime, "lifeTime", error);
}

}  // namespace game
