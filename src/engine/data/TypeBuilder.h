/*
 * Holds the template side of type registration. Register checks the type's macro, and RegisterAs
 * registers the reflected base first, adds a TypeInfo, then runs the type's own Reflect with a
 * TypeBuilder. Each Field call there appends a MemberField, which keeps a member pointer and later
 * reads, writes or copies that member through untyped object pointers.
 */
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/data/DataAsset.h"
#include "engine/data/FieldInfo.h"
#include "engine/data/FieldTraits.h"
#include "engine/data/TypeInfo.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

// A field stored as a data member of Owner (or of one of its bases).
template <class Owner, class M>
class MemberField final : public FieldInfo {
 public:
  MemberField(std::string name, M Owner::*member)
      : FieldInfo(std::move(name), detail::HasRefs<M>()), _member(member) {}

  bool Read(void* object, const nlohmann::json& value, JsonReader& reader) const override {
    return FieldTraits<M>::Read(Self(object)->*_member, value, reader);
  }
  nlohmann::json Write(const void* object, JsonWriter& writer) const override {
    return FieldTraits<M>::Write(Self(object)->*_member, writer);
  }
  void Copy(void* to, const void* from, CloneMap& map) const override {
    detail::CopyValue<M>(Self(to)->*_member, Self(from)->*_member, map);
  }

 private:
  // See FieldInfo: components and assets come as their Object part, structs as themselves.
  static Owner* Self(void* p) {
    // A void pointer must be cast back to the type it was made from. With several bases the Object
    // part can sit at another address than Owner, so a direct cast to Owner could point at the
    // wrong bytes.
    if constexpr (std::is_base_of_v<Object, Owner>)
      return static_cast<Owner*>(static_cast<Object*>(p));
    else
      return static_cast<Owner*>(p);
  }
  static const Owner* Self(const void* p) {
    if constexpr (std::is_base_of_v<Object, Owner>)
      return static_cast<const Owner*>(static_cast<const Object*>(p));
    else
      return static_cast<const Owner*>(p);
  }

  M Owner::*_member;
};

// Handed to a type's static Reflect function to declare its fields, under the names the data
// files use:
//   static void Reflect(engine::TypeBuilder<Mover>& t) { t.Field("speed", &Mover::speed).Field("_target",
//   &Mover::_target); }
// Fields of reflected bases are added by the registry before Reflect runs.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : _info(info) {}

  // C is deduced separately from T because &Mover::x has the type of a pointer into the base when
  // x is declared in a base of Mover.
  template <class M, class C>
  TypeBuilder& Field(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "Field needs a data member of the type or of one of its bases");
    static_assert(!std::is_function_v<M>, "Field needs a data member, not a member function");
    static_assert(!std::is_const_v<M>, "a const member cannot be read from data");
    detail::Prepare<M>();
    // A pointer to a base's member converts implicitly to one of the derived type, so the stored
    // field works on T throughout.
    M T::*own = member;
    _info.AddField(std::make_unique<MemberField<T, M>>(name, own));
    return *this;
  }

  const TypeInfo& info() const { return _info; }

 private:
  // Borrowed: the builder lives only while Reflect runs.
  TypeInfo& _info;
};

namespace detail {

// Also true for a class that merely inherits the macro's names, which is why Register compares
// EngineReflectSelf with T as well.
template <class T>
concept HasReflectMacro = requires {
  typename T::EngineReflectSelf;
  { T::EngineTypeName() } -> std::convertible_to<const char*>;
};
// T declares its own Reflect (not just inherits its base's).
template <class T>
concept HasOwnReflect = requires {
  static_cast<void (*)(TypeBuilder<T>&)>(&T::Reflect);
};
template <class T>
concept HasReflectedBase = requires {
  typename T::EngineReflectBase;
  typename T::EngineReflectBase::EngineReflectSelf;
};

}  // namespace detail

template <class T>
const TypeInfo* TypeRegistry::Register() {
  static_assert(
      detail::HasReflectMacro<T>,
      "TypeRegistry::Register<T> needs ENGINE_COMPONENT(T, Base), ENGINE_ASSET(T, Base) or ENGINE_STRUCT(T) "
      "in the class body");
  // If Fast derives from Mover and lacks the macro, EngineReflectSelf is Mover. Without this check
  // Fast would be registered under Mover's name.
  static_assert(
      std::is_same_v<typename T::EngineReflectSelf, T>,
      "T has no ENGINE_COMPONENT/ENGINE_ASSET/ENGINE_STRUCT of its own (the one found is its base's)");
  return RegisterAs<T>(T::EngineTypeName());
}

template <class T>
const TypeInfo* TypeRegistry::RegisterAs(const char* name) {
  // Registering again returns the first result, so types that share a base can each ask for it and
  // its Reflect does not run twice.
  if (const TypeInfo* existing = Get<T>()) return existing;
  const TypeInfo* base = nullptr;
  if constexpr (detail::HasReflectedBase<T>) {
    static_assert(std::is_base_of_v<typename T::EngineReflectBase, T>,
                  "the base named in ENGINE_COMPONENT/ENGINE_ASSET is not a base of the type");
    using Base = typename T::EngineReflectBase::EngineReflectSelf;
    // If the named base has no macro of its own, the lookup finds the one it inherits, so Base is
    // the nearest reflected ancestor.
    if constexpr (!std::is_same_v<Base, T>) base = Register<Base>();
  }
  constexpr TypeKind kind = std::is_base_of_v<Component, T>   ? TypeKind::Component
                            : std::is_base_of_v<DataAsset, T> ? TypeKind::Asset
                                                              : TypeKind::Struct;
  // Stays null for structs, abstract types, types without a default constructor, and Transform, so
  // no instance can be made through the factory for these.
  TypeInfo::Factory factory = nullptr;
  if constexpr (kind != TypeKind::Struct && std::is_default_constructible_v<T> && !std::is_abstract_v<T> &&
                !std::is_same_v<T, Transform>)
    factory = []() -> Object* { return new T(); };
  TypeInfo* info = Add(std::make_unique<TypeInfo>(name, kind, std::type_index(typeid(T)), base, factory));
  // When Add gives null, the type's Reflect is not run and the caller gets null.
  if (!info) return nullptr;
  // An inherited Reflect takes a TypeBuilder of the base, so it does not satisfy the concept and
  // the base's fields are not declared a second time.
  if constexpr (detail::HasOwnReflect<T>) {
    TypeBuilder<T> builder(*info);
    T::Reflect(builder);
  }
  return info;
}

}  // namespace engine
