#pragma once

#include <memory>
#include <utility>

#include "engine/core/Component.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Reflection.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Model.h"

namespace engine {

// Which geometry an object's MeshRenderer draws: a composite model, or a mesh (one set in code,
// else the named primitive). With a model set, the model wins.
class MeshFilter : public Component {
 public:
  ENGINE_COMPONENT(MeshFilter, Component)
  static void Reflect(TypeBuilder<MeshFilter>& t) {
    t.Field("primitive", &MeshFilter::primitive).Field("model", &MeshFilter::model);
  }

  // ---- authored fields
  PrimitiveType primitive = PrimitiveType::None;
  AssetRef<Model> model;

  std::shared_ptr<const Mesh> mesh;  // set in code; overrides `primitive`

  void SetPrimitive(PrimitiveType type) {
    primitive = type;
    mesh.reset();
    model.Reset();
  }
  void SetModel(AssetRef<Model> value) { model = std::move(value); }
  void SetModel(std::shared_ptr<const Model> value) {
    std::string path = value ? value->assetPath() : std::string();
    model = AssetRef<Model>(std::move(path), std::move(value));
  }
  // The mesh to draw when there is no model: `mesh`, else the primitive's (null for None).
  std::shared_ptr<const Mesh> sharedMesh() const { return mesh ? mesh : Mesh::GetPrimitive(primitive); }
  bool empty() const { return !model && !sharedMesh(); }
};

}  // namespace engine
