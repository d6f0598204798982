/*
 * Builds models from JSON. Parse and LoadFile differ only in where the text comes from: both pass
 * the parsed document to FromDocument, which has the asset reader create the Model. Failure at
 * either stage leaves a null pointer and a message to log.
 */
#include "engine/graphics/Model.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/JsonError.h"
#include "engine/graphics/GraphicsTypes.h"

namespace engine {

glm::quat ModelPart::rotationQuat() const { return Transform::EulerToQuat(rotation); }

// Scales first, then rotates, then moves, so position is itself never scaled. Unrotated, with
// scale 2 and position x = 5, a point at x = 1 lands at 7.
glm::mat4 ModelPart::localMatrix() const {
  return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotationQuat()) *
         glm::scale(glm::mat4(1.0f), scale);
}

// Stops at the first bad part; indices are zero-based, so the third reports as /parts/2/primitive.
bool Model::OnLoaded(std::string& error) {
  if (parts.empty()) {
    error = "/parts: expected at least one part";
    return false;
  }
  for (size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].primitive == PrimitiveType::None) {
      error = "/parts/" + std::to_string(i) + "/primitive: expected a shape, not \"none\"";
      return false;
    }
  }
  return true;
}

namespace {

std::shared_ptr<Model> FromDocument(nlohmann::json document, const std::string& sourceName,
                                    std::string& message) {
  RegisterGraphicsTypes();  // the reader needs the type; registering again is harmless
  if (document.is_object() && !document.contains("type")) document["type"] = "Model";
  auto model = std::dynamic_pointer_cast<Model>(
      Assets::ReadAsset(document, sourceName, TypeRegistry::Get<Model>(), message));
  // Covers a null result that came without a message, such as an asset of another type failing the
  // cast.
  if (!model && message.empty()) message = JsonError::Format(sourceName, "", "expected a Model");
  return model;
}

}  // namespace

std::shared_ptr<Model> Model::Parse(std::string_view jsonText, const std::string& sourceName,
                                    std::string* error) {
  std::string message;
  nlohmann::json document;
  std::shared_ptr<Model> model;
  if (JsonError::Parse(jsonText, sourceName, document, message))
    model = FromDocument(std::move(document), sourceName, message);
  if (!model) {
    Log::Error(message);
    // Written only on failure; on success the caller's string keeps its old content.
    if (error) *error = message;
  }
  return model;
}

std::shared_ptr<Model> Model::LoadFile(const std::string& path) {
  std::string message;
  nlohmann::json document;
  std::shared_ptr<Model> model;
  if (JsonError::ParseFile(path, document, message)) model = FromDocument(std::move(document), path, message);
  if (!model) Log::Error(message);
  return model;
}

}  // namespace engine
