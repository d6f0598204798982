#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace game {

// The entry of a per-level table. A level outside the table is an authoring error: it is logged
// and the nearest entry is used (0 for an empty table), so play goes on.
inline int LevelTableLookup(const std::vector<int>& table, int level, const char* tableName, int buildingId) {
  if (level >= 0 && static_cast<size_t>(level) < table.size()) return table[static_cast<size_t>(level)];
  engine::Log::Error(std::string("Level outside its table, nearest entry used: ") + tableName +
                     " of building " + std::to_string(buildingId) + ", level " + std::to_string(level) +
                     ", table size " + std::to_string(table.size()));
  if (table.empty()) return 0;
  return level < 0 ? table.front() : table.back();
}

}  // namespace game
