/*
 * Holds the process-wide tables behind the static TypeRegistry functions. Add publishes a type in
 * three tables at once, and the lookups return nullptr for what was not registered.
 */
#include "engine/data/TypeRegistry.h"

#include <map>
#include <memory>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

namespace {

struct Tables {
  // Owns the types, in registration order. The maps point at the same objects, whose addresses
  // stay put when the vector grows.
  std::vector<std::unique_ptr<TypeInfo>> types;
  // std::less<> lets find() take a string_view without building a string.
  std::map<std::string, TypeInfo*, std::less<>> byName;
  std::unordered_map<std::type_index, TypeInfo*> byType;
  std::unordered_map<std::type_index, EnumInfo> enums;
};

Tables& GetTables() {
  // Built on the first call, so registering during static initialisation also works.
  static Tables tables;
  return tables;
}

}  // namespace

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto& t = GetTables();
  auto it = t.byName.find(name);
  return it == t.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
  auto& t = GetTables();
  auto it = t.byType.find(type);
  return it == t.byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Of(const Object* object) {
  if (!object) return nullptr;
  // Exact match only: an object of an unregistered subclass gives nullptr, not its base's type.
  return Find(std::type_index(typeid(*object)));
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> out;
  for (const auto& t : GetTables().types) out.push_back(t.get());
  return out;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) {
  auto& t = GetTables();
  auto it = t.enums.find(type);
  // The address survives later insertions, and SetEnum assigns in place, so a pointer held by a
  // caller sees replaced names.
  return it == t.enums.end() ? nullptr : &it->second;
}

TypeInfo* TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
  auto& t = GetTables();
  // Checked before any table changes, so a refused type leaves no trace and is destroyed with
  // `info`.
  if (t.byName.count(info->name())) {
    Log::Error("Two types registered under one name: " + info->name());
    return nullptr;
  }
  TypeInfo* raw = info.get();
  t.byName.emplace(raw->name(), raw);
  t.byType.emplace(raw->type(), raw);
  t.types.push_back(std::move(info));
  return raw;
}

void TypeRegistry::SetEnum(std::type_index type, EnumInfo info) { GetTables().enums[type] = std::move(info); }

}  // namespace engine
