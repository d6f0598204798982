#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/FieldInfo.h"

namespace engine {

class Object;
class Component;
class DataAsset;
class JsonReader;
class JsonWriter;
class CloneMap;

enum class TypeKind { Component, Asset, Struct };

// A registered type: its name, kind, base, fields (inherited ones first) and factory.
// Made by TypeRegistry::Register<T>() and never changed afterwards.
class TypeInfo {
 public:
  using Factory = Object* (*)();
  enum class Fields { All, WithoutRefs, OnlyRefs };

  TypeInfo(std::string name, TypeKind kind, std::type_index type, const TypeInfo* base, Factory factory);
  TypeInfo(const TypeInfo&) = delete;
  TypeInfo& operator=(const TypeInfo&) = delete;

  const std::string& name() const { return _name; }
  TypeKind kind() const { return _kind; }
  std::type_index type() const { return _type; }
  const TypeInfo* base() const { return _base; }
  // Every field, the base type's first.
  const std::vector<const FieldInfo*>& fields() const { return _fields; }
  const FieldInfo* FindField(std::string_view name) const;
  // Comma-separated field names, for messages.
  std::string FieldNames() const;
  // This type or one derived from it.
  bool IsA(const TypeInfo* other) const;
  bool HasRefs() const { return _hasRefs; }

  // Components and data assets that are concrete and default-constructible can be made by name.
  bool CanCreate() const { return _factory != nullptr; }
  std::unique_ptr<Component> CreateComponent() const;
  std::unique_ptr<DataAsset> CreateAsset() const;

  // The pointer the fields of a component or data asset expect.
  static void* Self(Object* object) { return object; }
  static const void* Self(const Object* object) { return object; }

  // Reads the fields named in a JSON object; keys that are no field are errors (except with
  // OnlyRefs, which a WithoutRefs pass over the same object has checked). Missing keys keep
  // their values.
  bool ReadFields(void* object, const nlohmann::json& value, JsonReader& reader,
                  Fields which = Fields::All) const;
  // Every field, in order.
  nlohmann::json WriteFields(const void* object, JsonWriter& writer) const;
  // Copies every field (only those that hold references with OnlyRefs).
  void CopyFields(void* to, const void* from, CloneMap& map, Fields which = Fields::All) const;

  // The same for a component or data asset given as itself (ReadFields(box, ...)): these pick the
  // object's engine::Object part, whatever the class layout.
  bool ReadFields(Object* object, const nlohmann::json& value, JsonReader& reader,
                  Fields which = Fields::All) const {
    return ReadFields(Self(object), value, reader, which);
  }
  nlohmann::json WriteFields(const Object* object, JsonWriter& writer) const {
    return WriteFields(Self(object), writer);
  }
  void CopyFields(Object* to, const Object* from, CloneMap& map, Fields which = Fields::All) const {
    CopyFields(Self(to), Self(from), map, which);
  }

  // ---- used while registering
  // A field whose name the type (or a base) already has is refused with an error.
  void AddField(std::unique_ptr<FieldInfo> field);

 private:
  std::string _name;
  TypeKind _kind;
  std::type_index _type;
  const TypeInfo* _base = nullptr;
  Factory _factory = nullptr;
  std::vector<std::unique_ptr<FieldInfo>> _own;
  std::vector<const FieldInfo*> _fields;
  bool _hasRefs = false;
};

}  // namespace engine
