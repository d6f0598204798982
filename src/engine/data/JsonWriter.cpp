/*
 * Writes an object reference as a readable path, built by walking the Transform parents up to the
 * root.
 */
#include "engine/data/JsonWriter.h"

#include "engine/core/GameObject.h"

namespace engine {

nlohmann::json JsonWriter::WriteRef(const Object* target) { return {{"outside", Describe(target)}}; }

std::string JsonWriter::Describe(const Object* target) {
  const GameObject* go = dynamic_cast<const GameObject*>(target);
  const Component* component = nullptr;
  if (!go) {
    component = dynamic_cast<const Component*>(target);
    // Null, a component without a game object, and any other kind of Object all give "?".
    if (!component || !component->gameObject()) return "?";
    go = component->gameObject();
  }
  std::string path = go->name();
  // Each ancestor's name goes in front, so the root comes first.
  for (const Transform* t = go->transform()->parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  if (component) {
    const char* type = component->TypeName();
    path += " (";
    path += (type && *type) ? type : "unregistered component";
    path += ")";
  }
  return path;
}

}  // namespace engine
