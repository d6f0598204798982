/*
 * Resolves a requested index to one key of a list; callers pass -1 to get a random pick.
 */
#include "game/screens/description/DescriptionResource.h"

namespace game {

std::string DescriptionData::content(int index, engine::Random& random) const {
  if (contents.empty()) return {};
  const int count = static_cast<int>(contents.size());
  if (index < 0 || index >= count) index = random.Range(0, count);
  return contents[static_cast<size_t>(index)];
}

}  // namespace game
