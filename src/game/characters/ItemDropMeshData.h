#pragma once

#include <memory>
#include <vector>

#include "engine/data/AssetRef.h"
#include "engine/data/DataAsset.h"
#include "engine/data/Reflection.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Model.h"
#include "engine/math/Color.h"

namespace game {

// One currency's look: the model of its drops, backpack blocks and carried weapon, and its tint.
struct MappingMeshItemDropWithId {
  ENGINE_STRUCT(MappingMeshItemDropWithId)
  static void Reflect(engine::TypeBuilder<MappingMeshItemDropWithId>& t) {
    t.Field("id", &MappingMeshItemDropWithId::id)
        .Field("mesh", &MappingMeshItemDropWithId::mesh)
        .Field("mat", &MappingMeshItemDropWithId::mat)
        .Field("baseColor", &MappingMeshItemDropWithId::baseColor);
  }

  int id = 0;
  engine::AssetRef<engine::Model> mesh;
  engine::Material mat;  // kept with the record; the game tints through baseColor
  engine::Color baseColor = engine::Color::White();
};

// The table of currency looks (data/tables/ItemDropMeshData.json). The current region's table is
// the one drops and blocks look their currency up in.
class ItemDropMeshData : public engine::DataAsset {
 public:
  ENGINE_ASSET(ItemDropMeshData, engine::DataAsset)
  static void Reflect(engine::TypeBuilder<ItemDropMeshData>& t) {
    t.Field("listMappingMeshItemDropWithId", &ItemDropMeshData::listMappingMeshItemDropWithId);
  }

  std::vector<MappingMeshItemDropWithId> listMappingMeshItemDropWithId;

  bool OnLoaded(std::string& error) override;

  // The first record with that id; the first record of the table when none has it; nullptr for
  // an empty table.
  const MappingMeshItemDropWithId* GetMeshDataById(int id) const;

  // The table of the region being played (set by whoever loads the region; nullptr before).
  static const ItemDropMeshData* Current() { return _current.get(); }
  static void SetCurrent(std::shared_ptr<const ItemDropMeshData> table) { _current = std::move(table); }
  // The current table's record for `id`, or nullptr without a table.
  static const MappingMeshItemDropWithId* Lookup(int id);

 private:
  inline static std::shared_ptr<const ItemDropMeshData> _current;
};

}  // namespace game
