#pragma once

#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Text.h"
#include "game/ui/widgets/BaseUserDataAssetUIShow.h"

namespace game {

// A label that shows a profile value as a plain number. The label is the Text on its own object
// unless one is authored.
class DataUserShowValue : public BaseUserDataAssetUIShow {
 public:
  ENGINE_COMPONENT(DataUserShowValue, BaseUserDataAssetUIShow)
  static void Reflect(engine::TypeBuilder<DataUserShowValue>& t) {
    t.Field("txtShowValue", &DataUserShowValue::txtShowValue);
  }

  // ---- authored
  engine::Ref<engine::Text> txtShowValue;

  void Init() override;
  void ShowData(USER_DATA_BASIC type) override;
};

}  // namespace game
