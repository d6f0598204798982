#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/data/EnumInfo.h"
#include "engine/data/TypeInfo.h"

namespace engine {

class Object;

// Every registered component, data asset and struct type, by name and by C++ type, and the
// names of registered enums. Registration is explicit (a module's Register...Types() function
// calls Register<T>() for each of its types); registering a type again is harmless.
class TypeRegistry {
 public:
  // Registers T (and, first, the reflected base named in its ENGINE_COMPONENT/ENGINE_ASSET) under
  // the name from its macro, with the fields its static Reflect(TypeBuilder<T>&) declares.
  // Returns the type, or nullptr when another type already has the name (logged).
  // Defined in engine/data/TypeBuilder.h (included by engine/data/Reflection.h).
  template <class T>
  static const TypeInfo* Register();
  // The same under a given name, for classes that cannot carry the macro (engine::Transform).
  template <class T>
  static const TypeInfo* RegisterAs(const char* name);

  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Find(std::type_index type);
  template <class T>
  static const TypeInfo* Get() {
    return Find(std::type_index(typeid(T)));
  }
  // The registered type of an object's dynamic type, or nullptr.
  static const TypeInfo* Of(const Object* object);
  // Every registered type, in registration order.
  static std::vector<const TypeInfo*> All();

  // Names for an enum's values: RegisterEnum<CURRENCY_TYPE>({{"COIN", 0}, {"BRICK", 1}}).
  // Registering again replaces the names.
  template <class E>
  static void RegisterEnum(std::initializer_list<EnumName<E>> names) {
    EnumInfo info;
    for (const auto& n : names) info.values.emplace_back(n.name, n.value);
    SetEnum(std::type_index(typeid(E)), std::move(info));
  }
  template <class E>
  static const EnumInfo* GetEnum() {
    return FindEnum(std::type_index(typeid(E)));
  }
  static const EnumInfo* FindEnum(std::type_index type);

  // ---- used by Register
  // Publishes a new type; nullptr (and an error in the log) when its name is taken.
  static TypeInfo* Add(std::unique_ptr<TypeInfo> info);
  static void SetEnum(std::type_index type, EnumInfo info);
};

}  // namespace engine
