/*
 * Writes the current profile value into the label when an update names its own type, after the
 * base class has handled the same call.
 */
#include "game/ui/widgets/DataUserShowValue.h"

#include <string>

#include "game/ui/widgets/ProfileValue.h"

namespace game {

void DataUserShowValue::Init() {
  if (!txtShowValue) txtShowValue = GetComponent<engine::Text>();
}

void DataUserShowValue::ShowData(USER_DATA_BASIC type) {
  BaseUserDataAssetUIShow::ShowData(type);
  if (type != userDataType) return;
  if (engine::Text* label = txtShowValue.Get()) label->text = std::to_string(GetProfileValue(type));
}

}  // namespace game
