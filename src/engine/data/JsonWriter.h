#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Object;

// What a field writes JSON with (state dumps). It decides how a reference to another object is
// written: {"ref": <id>} for an object inside the dump, {"outside": "<path>"} for one outside it.
class JsonWriter {
 public:
  virtual ~JsonWriter() = default;
  // `target` is alive and not null.
  virtual nlohmann::json WriteRef(const Object* target);

  // "Root/Child/Leaf" for a game object, "Root/Child (TypeName)" for a component.
  static std::string Describe(const Object* target);
};

}  // namespace engine
