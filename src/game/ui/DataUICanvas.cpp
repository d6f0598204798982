/*
 * Uses the key's number as list index; a negative or too large number gives null instead of
 * reading outside the list.
 */
#include "game/ui/DataUICanvas.h"

#include <cstddef>
#include <cstdint>

namespace game {

const engine::Prefab* DataUICanvas::GetTemplate(UICanvasKey key) const {
  const auto index = static_cast<std::int32_t>(key);
  if (index < 0 || static_cast<std::size_t>(index) >= listLayer.size()) return nullptr;
  return listLayer[static_cast<std::size_t>(index)].Get();
}

}  // namespace game
