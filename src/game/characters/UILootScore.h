#pragma once

#include "engine/core/Ref.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Reflection.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/BasePoolElement.h"
#include "game/foundation/CurrencyAvatarData.h"

namespace game {

// The floating "+ N" label with the currency's icon over a character that picked something up.
// It faces the screen, rises by riseHeight while it fades out over animDuration, then goes back
// to its pool.
class UILootScore : public BasePoolElement {
 public:
  ENGINE_COMPONENT(UILootScore, BasePoolElement)
  static void Reflect(engine::TypeBuilder<UILootScore>& t) {
    t.Field("txtAmount", &UILootScore::txtAmount)
        .Field("imgUnit", &UILootScore::imgUnit)
        .Field("_currencyAvatarData", &UILootScore::_currencyAvatarData)
        .Field("_canvasGroup", &UILootScore::_canvasGroup)
        .Field("riseHeight", &UILootScore::riseHeight)
        .Field("animDuration", &UILootScore::animDuration);
  }

  static constexpr const char* FORMAT_LOOT = "+ {0}";

  engine::Ref<engine::Text> txtAmount;
  engine::Ref<engine::Image> imgUnit;
  engine::AssetRef<CurrencyAvatarData> _currencyAvatarData;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  // The label's animation.
  float riseHeight = 1.0f;
  float animDuration = 0.8f;

  void ShowUpData(int id, int amount);
  // The end of the animation: back to the pool.
  void DoneAnim() { Despawn(); }
};

}  // namespace game
