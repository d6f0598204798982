/*
 * Drives reading, writing, copying and creation of objects through a list of field descriptions.
 * AddField fills that list during registration, on top of what the constructor takes from the
 * base; the later operations walk it or search it by name. ReadFields and CopyFields can be split
 * into a pass without reference fields and a pass with only those, which together visit each field
 * once.
 */
#include "engine/data/TypeInfo.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/data/DataAsset.h"
#include "engine/data/JsonReader.h"

namespace engine {

TypeInfo::TypeInfo(std::string name, TypeKind kind, std::type_index type, const TypeInfo* base,
                   Factory factory)
    : _name(std::move(name)), _kind(kind), _type(type), _base(base), _factory(factory) {
  if (_base) {
    // Only pointers are copied; the base keeps owning these fields. It must therefore have all its
    // fields before a derived type is built, and must outlive it.
    _fields = _base->_fields;
    _hasRefs = _base->_hasRefs;
  }
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
  for (const FieldInfo* f : _fields)
    if (f->name() == name) return f;
  return nullptr;
}

std::string TypeInfo::FieldNames() const {
  std::string out;
  for (const FieldInfo* f : _fields) {
    if (!out.empty()) out += ", ";
    out += f->name();
  }
  return out;
}

bool TypeInfo::IsA(const TypeInfo* other) const {
  // A null `other` gives false, since t is never null inside the loop.
  for (const TypeInfo* t = this; t; t = t->_base)
    if (t == other) return true;
  return false;
}

std::unique_ptr<Component> TypeInfo::CreateComponent() const {
  // The kind is checked before the downcast: the factory returns a plain Object*, and a
  // static_cast to the wrong class would be undefined behaviour.
  if (!_factory || _kind != TypeKind::Component) return nullptr;
  return std::unique_ptr<Component>(static_cast<Component*>(_factory()));
}

std::unique_ptr<DataAsset> TypeInfo::CreateAsset() const {
  if (!_factory || _kind != TypeKind::Asset) return nullptr;
  return std::unique_ptr<DataAsset>(static_cast<DataAsset*>(_factory()));
}

void TypeInfo::AddField(std::unique_ptr<FieldInfo> field) {
  // The search covers inherited fields too, so names stay unique across the whole chain and
  // FindField has at most one match.
  if (FindField(field->name())) {
    Log::Error("Field registered twice: " + _name + "." + field->name());
    return;
  }
  field->_owner = this;
  _hasRefs = _hasRefs || field->HasRefs();
  // The raw pointer is stored before the move, which leaves `field` null.
  _fields.push_back(field.get());
  _own.push_back(std::move(field));
}

// Stops at the first failure; fields read before it keep their new values.
bool TypeInfo::ReadFields(void* object, const nlohmann::json& value, JsonReader& reader, Fields which) const {
  if (!value.is_object()) return reader.Expected("an object with the fields of " + _name, value);
  for (auto it = value.begin(); it != value.end(); ++it) {
    const FieldInfo* field = FindField(it.key());
    // Opened before the unknown-field check so that both Fail and the field's Read run within this
    // key's scope.
    JsonReader::Scope at(reader, it.key());
    if (!field) {
      if (which == Fields::OnlyRefs) continue;
      std::string known = FieldNames();
      return reader.Fail(
          "unknown field \"" + it.key() + "\" of " + _name +
          (known.empty() ? std::string(" (it has no fields)") : " (its fields: " + known + ")"));
    }
    if (which == Fields::WithoutRefs && field->HasRefs()) continue;
    if (which == Fields::OnlyRefs && !field->HasRefs()) continue;
    if (!field->Read(object, it.value(), reader)) return false;
  }
  return true;
}

nlohmann::json TypeInfo::WriteFields(const void* object, JsonWriter& writer) const {
  // Starting from an explicit object makes a type without fields give {} rather than null.
  nlohmann::json out = nlohmann::json::object();
  for (const FieldInfo* f : _fields) out[f->name()] = f->Write(object, writer);
  return out;
}

void TypeInfo::CopyFields(void* to, const void* from, CloneMap& map, Fields which) const {
  for (const FieldInfo* f : _fields) {
    if (which == Fields::OnlyRefs && !f->HasRefs()) continue;
    if (which == Fields::WithoutRefs && f->HasRefs()) continue;
    f->Copy(to, from, map);
  }
}

}  // namespace engine
