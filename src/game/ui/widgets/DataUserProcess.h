#pragma once

#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/widgets/BaseUserDataAssetUIShow.h"

namespace game {

// A progress label of a profile value toward a goal: "{value}/{goal}" and, when set, a filled
// image at value / goal (0 for a goal of 0 or less). The label is the Text on its own object unless
// one is authored.
class DataUserProcess : public BaseUserDataAssetUIShow {
 public:
  ENGINE_COMPONENT(DataUserProcess, BaseUserDataAssetUIShow)
  static void Reflect(engine::TypeBuilder<DataUserProcess>& t) {
    t.Field("txtShowProcess", &DataUserProcess::txtShowProcess)
        .Field("imgProcess", &DataUserProcess::imgProcess)
        .Field("goal", &DataUserProcess::goal);
  }

  // ---- authored
  engine::Ref<engine::Text> txtShowProcess;
  engine::Ref<engine::Image> imgProcess;  // optional
  int goal = 10;

  void SetGoal(int newGoal) { goal = newGoal; }

  void Init() override;
  void ShowData(USER_DATA_BASIC type) override;
};

}  // namespace game
