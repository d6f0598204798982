/*
 * Gives the type registry name and value pairs for two enums, taking the ease names from EaseName.
 */
#include "engine/tween/TweenTypes.h"

#include <typeindex>

#include "engine/data/Reflection.h"
#include "engine/tween/Ease.h"

namespace engine {

void RegisterTweenTypes() {
  EnumInfo eases;
  // Counts up to Flash, so Flash must stay the last ease and the values must have no gaps.
  for (int i = 0; i <= static_cast<int>(Ease::Flash); ++i)
    eases.values.emplace_back(EaseName(static_cast<Ease>(i)), i);
  TypeRegistry::SetEnum(std::type_index(typeid(Ease)), std::move(eases));
  TypeRegistry::RegisterEnum<LoopType>(
      {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}, {"Incremental", LoopType::Incremental}});
}

}  // namespace engine
