#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/data/DataAsset.h"
#include "engine/data/Reflection.h"
#include "engine/graphics/Mesh.h"
#include "engine/math/Color.h"

namespace engine {

// One primitive of a composite model, placed in the model's space.
struct ModelPart {
  ENGINE_STRUCT(ModelPart)
  static void Reflect(TypeBuilder<ModelPart>& t) {
    t.Field("name", &ModelPart::name)
        .Field("primitive", &ModelPart::primitive)
        .Field("position", &ModelPart::position)
        .Field("rotation", &ModelPart::rotation)
        .Field("scale", &ModelPart::scale)
        .Field("color", &ModelPart::color);
  }

  std::string name;
  PrimitiveType primitive = PrimitiveType::Cube;
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};  // Euler degrees, as Transform's
  glm::vec3 scale{1.0f};
  Color color = Color::White();

  glm::quat rotationQuat() const;
  glm::mat4 localMatrix() const;
};

// A model built from primitives, a data asset (data/models/*.json):
//   { "type": "Model",
//     "parts": [ {"name": "Deck", "primitive": "cube", "position": [0, 0.1, 0],
//                 "rotation": [0, 45, 0], "scale": [2, 0.2, 3], "color": "#8B5A2B"}, ... ] }
// Primitives: "cube", "sphere", "cylinder", "capsule", "cone", "plane", "quad". Colours are
// "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1. A model needs at least one part.
// Load it with Assets::Load<Model>("models/Raft.json") or as a MeshFilter's "model".
class Model : public DataAsset {
 public:
  ENGINE_ASSET(Model, DataAsset)
  static void Reflect(TypeBuilder<Model>& t) { t.Field("parts", &Model::parts); }

  std::vector<ModelPart> parts;

  bool OnLoaded(std::string& error) override;

  // Reads a model from any path or from text, outside the asset cache (tools, tests); the
  // "type" key may be left out. On a problem logs it (file, JSON location, what was expected)
  // and returns null.
  static std::shared_ptr<Model> LoadFile(const std::string& path);
  static std::shared_ptr<Model> Parse(std::string_view jsonText, const std::string& sourceName,
                                      std::string* error = nullptr);
};

}  // namespace engine
