#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class JsonReader;
class JsonWriter;
class CloneMap;
class TypeInfo;

// One reflected field of a type: its name and how to read it from JSON, write it to JSON and
// copy it from another instance (remapping references). Made by TypeBuilder::Field.
//
// `object` points at the instance the way TypeInfo hands it out: for components and data assets
// the engine::Object part of the instance (static_cast<Object*>(component)), for structs the
// struct itself.
class FieldInfo {
 public:
  FieldInfo(std::string name, bool hasRefs) : _name(std::move(name)), _hasRefs(hasRefs) {}
  virtual ~FieldInfo() = default;
  FieldInfo(const FieldInfo&) = delete;
  FieldInfo& operator=(const FieldInfo&) = delete;

  const std::string& name() const { return _name; }
  // The type that declared the field (a base of the type it is looked up on, for inherited ones).
  const TypeInfo* owner() const { return _owner; }
  // True when the value can hold references to objects (Ref<T>, or structs and lists of them).
  bool HasRefs() const { return _hasRefs; }

  virtual bool Read(void* object, const nlohmann::json& value, JsonReader& reader) const = 0;
  virtual nlohmann::json Write(const void* object, JsonWriter& writer) const = 0;
  virtual void Copy(void* to, const void* from, CloneMap& map) const = 0;

 private:
  friend class TypeInfo;
  std::string _name;
  bool _hasRefs = false;
  const TypeInfo* _owner = nullptr;
};

}  // namespace engine
