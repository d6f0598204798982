/*
 * Validates a loaded table of currency looks and searches it from front to back, returning
 * pointers into the table's own vector, which hold only while that table lives unchanged.
 */
#include "game/characters/ItemDropMeshData.h"

namespace game {

bool ItemDropMeshData::OnLoaded(std::string& error) {
  if (listMappingMeshItemDropWithId.empty()) {
    error = "listMappingMeshItemDropWithId needs at least one record";
    return false;
  }
  return true;
}

const MappingMeshItemDropWithId* ItemDropMeshData::GetMeshDataById(int id) const {
  for (const auto& record : listMappingMeshItemDropWithId)
    if (record.id == id) return &record;
  // OnLoaded refuses an empty table, so a loaded one has this fallback.
  return listMappingMeshItemDropWithId.empty() ? nullptr : &listMappingMeshItemDropWithId.front();
}

const MappingMeshItemDropWithId* ItemDropMeshData::Lookup(int id) {
  const ItemDropMeshData* table = Current();
  return table ? table->GetMeshDataById(id) : nullptr;
}

}  // namespace game
