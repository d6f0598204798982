/*
 * Redraws the label and the fill image when an update names its own profile value, and ignores
 * updates for other types.
 */
#include "game/ui/widgets/DataUserProcess.h"

#include "game/foundation/StringFormat.h"
#include "game/foundation/StringHelper.h"
#include "game/ui/widgets/ProfileValue.h"

namespace game {

void DataUserProcess::Init() {
  if (!txtShowProcess) txtShowProcess = GetComponent<engine::Text>();
}

void DataUserProcess::ShowData(USER_DATA_BASIC type) {
  BaseUserDataAssetUIShow::ShowData(type);
  if (type != userDataType) return;
  const int value = GetProfileValue(type);
  if (engine::Text* label = txtShowProcess.Get())
    label->text = StringFormat::Format(StringHelper::PERCENT_NUMBER, value, goal);
  // The casts keep the fraction: 3 of 10 fills 0.3, where integer division would give 0.
  if (engine::Image* fill = imgProcess.Get())
    fill->SetFillAmount(goal > 0 ? static_cast<float>(value) / static_cast<float>(goal) : 0.0f);
}

}  // namespace game
