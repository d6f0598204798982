/*
 * Finds a currency's sprite name by scanning the mappings in list order.
 */
#include "game/foundation/CurrencyAvatarData.h"

namespace game {

std::string CurrencyAvatarData::GetAvatarById(int id) const {
  for (const auto& mapping : listMappingAvatarCurrency)
    if (mapping.id == id) return mapping.sprAvata;
  return {};
}

}  // namespace game
