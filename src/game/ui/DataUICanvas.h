#pragma once

#include <vector>

#include "engine/data/AssetRef.h"
#include "engine/data/DataAsset.h"
#include "engine/data/Prefab.h"
#include "engine/data/Reflection.h"
#include "game/ui/UICanvasKey.h"

namespace game {

// The layer templates, one prefab per UICanvasKey: the template of key k sits at index k (null for
// keys without a layer). A template's root carries a Canvas, the layer's AbsUICanvas subclass and
// optionally a CanvasGroup, a GraphicRaycaster and an Animator. data/ui/layers/DataUICanvas.json.
class DataUICanvas : public engine::DataAsset {
 public:
  ENGINE_ASSET(DataUICanvas, engine::DataAsset)
  static void Reflect(engine::TypeBuilder<DataUICanvas>& t) {
    t.Field("listLayer", &DataUICanvas::listLayer);
  }

  std::vector<engine::AssetRef<engine::Prefab>> listLayer;

  // The template of the key, or null (no entry at that index, or a null entry).
  const engine::Prefab* GetTemplate(UICanvasKey key) const;
};

}  // namespace game
