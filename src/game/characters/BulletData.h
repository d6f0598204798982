#pragma once

#include <cstdint>

#include "engine/data/DataAsset.h"
#include "engine/data/Reflection.h"

namespace game {

enum class BulletImpactType : std::int32_t {
  DESTROY_ON_DAMAGE = 0,              // back to the pool after its first hit
  THROUGHT_ALL_TILL_END_TIME = 1,     // hits everything it passes until its life ends
  THROUGHT_ALL_BUT_ONLY_ONE_HIT = 2,  // hits once, then flies on harmlessly
};

// How a bullet flies and what a hit does to it (data/weapons/*.json).
class BulletData : public engine::DataAsset {
 public:
  ENGINE_ASSET(BulletData, engine::DataAsset)
  static void Reflect(engine::TypeBuilder<BulletData>& t) {
    t.Field("bulletImpactType", &BulletData::bulletImpactType)
        .Field("speedMove", &BulletData::speedMove)
        .Field("lifeTime", &BulletData::lifeTime);
  }

  BulletImpactType bulletImpactType = BulletImpactType::DESTROY_ON_DAMAGE;
  float speedMove = 10.0f;  // units a second
  float lifeTime = 3.0f;    // seconds

  bool OnLoaded(std::string& error) override;
};

}  // namespace game
