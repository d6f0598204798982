#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/CurrencyAvatarData.h"
#include "game/foundation/CurrencyType.h"

namespace game {

// One slot of a requirement label: a currency icon and an amount.
class SimpleCurrencyShow : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(SimpleCurrencyShow, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<SimpleCurrencyShow>& t) {
    t.Field("_avatarData", &SimpleCurrencyShow::_avatarData)
        .Field("type", &SimpleCurrencyShow::type)
        .Field("imgShow", &SimpleCurrencyShow::imgShow)
        .Field("_txtShow", &SimpleCurrencyShow::_txtShow);
  }

  engine::AssetRef<CurrencyAvatarData> _avatarData;
  CURRENCY_TYPE type = CURRENCY_TYPE::COIN;
  engine::Ref<engine::Image> imgShow;
  engine::Ref<engine::Text> _txtShow;

  // Stores the currency and shows its icon at the icon's own size.
  void SetType(CURRENCY_TYPE value);
  // Back to COIN, hidden.
  void Clear();
  void SetValue(const std::string& value);
  CURRENCY_TYPE GetTypeCurrency() const { return type; }
};

}  // namespace game
