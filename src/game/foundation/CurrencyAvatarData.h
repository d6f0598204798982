#pragma once

#include <string>
#include <vector>

#include "engine/data/DataAsset.h"
#include "engine/data/Reflection.h"

namespace game {

// One currency's icon: a CURRENCY_TYPE value and the sprite name in the game's atlas.
struct CurrencyMapping {
  ENGINE_STRUCT(CurrencyMapping)
  int id = 0;
  std::string sprAvata;
  static void Reflect(engine::TypeBuilder<CurrencyMapping>& t) {
    t.Field("id", &CurrencyMapping::id).Field("sprAvata", &CurrencyMapping::sprAvata);
  }
};

// The table of currency icons (data/tables/CurrencyAvatarData.json).
class CurrencyAvatarData : public engine::DataAsset {
 public:
  ENGINE_ASSET(CurrencyAvatarData, engine::DataAsset)
  std::vector<CurrencyMapping> listMappingAvatarCurrency;
  static void Reflect(engine::TypeBuilder<CurrencyAvatarData>& t) {
    t.Field("listMappingAvatarCurrency", &CurrencyAvatarData::listMappingAvatarCurrency);
  }

  // The sprite name of the first mapping with that id; empty (no sprite) when none matches.
  std::string GetAvatarById(int id) const;
};

}  // namespace game
