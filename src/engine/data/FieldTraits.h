#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Assets.h"
#include "engine/data/CloneMap.h"
#include "engine/data/JsonReader.h"
#include "engine/data/JsonWriter.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Color.h"

namespace engine {

template <class T>
inline constexpr bool kNoFieldTraits = false;

// How a field type is read from JSON, written to JSON and copied when an object is cloned.
// Specialise it for a value type of your own:
//
//   template <> struct engine::FieldTraits<Money> {
//     static bool Read(Money& out, const nlohmann::json& in, engine::JsonReader& r);  // r.Fail / r.Expected
//     on error static nlohmann::json Write(const Money& value, engine::JsonWriter& w);
//     // optional: static void Copy(Money& to, const Money& from, engine::CloneMap& map);  (default: to =
//     from)
//     // optional: static bool HasRefs();   true when the value can hold Ref<T> (default: false)
//     // optional: static void Prepare();   runs when a field of this type is registered
//   };
//
// Built in: bool, every integer type, float, double, std::string, enums, glm vectors (vec2, vec3,
// vec4, ivec2, ...), glm::quat, engine::Color, Ref<GameObject> / Ref<SomeComponent>,
// AssetRef<SomeAsset>, reflected structs (ENGINE_STRUCT + Reflect), std::vector<T>,
// std::map<std::string, T> and std::optional<T> of any of these.
template <class T, class Enable = void>
struct FieldTraits {
  static_assert(
      kNoFieldTraits<T>,
      "This field type has no engine::FieldTraits: use a supported type, make it a reflected struct "
      "(ENGINE_STRUCT and a static Reflect), or specialise engine::FieldTraits<T>");
};

namespace detail {

// The optional members of FieldTraits, with their defaults.
template <class T>
bool HasRefs() {
  if constexpr (requires { FieldTraits<T>::HasRefs(); })
    return FieldTraits<T>::HasRefs();
  else
    return false;
}
template <class T>
void CopyValue(T& to, const T& from, CloneMap& map) {
  if constexpr (requires(T & a, const T& b, CloneMap& m) { FieldTraits<T>::Copy(a, b, m); })
    FieldTraits<T>::Copy(to, from, map);
  else
    to = from;
}
template <class T>
void Prepare() {
  if constexpr (requires { FieldTraits<T>::Prepare(); }) FieldTraits<T>::Prepare();
}

// The float whose shortest decimal form reads back as the same float, as a double (so dumps
// show 0.1 rather than 0.10000000149011612).
double ShortestFloat(float value);
// Non-finite numbers are written as the strings "NaN", "Infinity" and "-Infinity".
nlohmann::json WriteNumber(double value);
bool ReadNonFinite(const nlohmann::json& in, double& out);

template <class T>
concept ReflectedStruct = requires {
  typename T::EngineReflectSelf;
}
&&std::is_same_v<typename T::EngineReflectSelf, T> && !std::is_base_of_v<Object, T>;

// A name for T in messages.
template <class T>
std::string TypeLabel() {
  if constexpr (std::is_same_v<T, GameObject>)
    return "GameObject";
  else if constexpr (std::is_same_v<T, Transform>)
    return "Transform";
  else if constexpr (requires { T::EngineTypeName(); })
    return T::EngineTypeName();
  else if (const TypeInfo* info = TypeRegistry::Get<T>())
    return info->name();
  else
    return "component of the field's type";
}

// What a reference {"ref": id} to `target` means for a Ref<U>: a game object id gives the
// object itself or its first U component; a component id gives that component (for
// Ref<GameObject>, its object).
template <class U>
U* RefTarget(Object* target) {
  if constexpr (std::is_same_v<U, GameObject>) {
    if (auto* go = dynamic_cast<GameObject*>(target)) return go;
    if (auto* c = dynamic_cast<Component*>(target)) return c->gameObject();
    return nullptr;
  } else {
    if (auto* u = dynamic_cast<U*>(target)) return u;
    if constexpr (std::is_base_of_v<Component, U>) {
      if (auto* go = dynamic_cast<GameObject*>(target)) return go->GetComponent<U>();
    }
    return nullptr;
  }
}

}  // namespace detail

// ---------------------------------------------------------------- scalars

template <>
struct FieldTraits<bool> {
  static bool Read(bool& out, const nlohmann::json& in, JsonReader& r) {
    if (!in.is_boolean()) return r.Expected("true or false", in);
    out = in.get<bool>();
    return true;
  }
  static nlohmann::json Write(const bool& value, JsonWriter&) { return value; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static bool Read(T& out, const nlohmann::json& in, JsonReader& r) {
    constexpr int64_t lo = static_cast<int64_t>(std::numeric_limits<T>::min());
    constexpr uint64_t hi = static_cast<uint64_t>(std::numeric_limits<T>::max());
    if (!in.is_number()) return r.Expected("an integer", in);
    if (in.is_number_unsigned()) {
      uint64_t u = in.get<uint64_t>();
      if (u > hi) return OutOfRange(in, r);
      out = static_cast<T>(u);
      return true;
    }
    if (in.is_number_integer()) {
      int64_t v = in.get<int64_t>();
      if (v < lo || (v > 0 && static_cast<uint64_t>(v) > hi)) return OutOfRange(in, r);
      out = static_cast<T>(v);
      return true;
    }
    double d = in.get<double>();
    if (std::floor(d) != d) return r.Fail("expected an integer, found " + in.dump());
    // Whole numbers written with a fraction ("3.0"), only where a double holds them exactly.
    if (std::fabs(d) > 9007199254740992.0 || d < static_cast<double>(lo) || d > static_cast<double>(hi))
      return OutOfRange(in, r);
    out = static_cast<T>(d);
    return true;
  }
  static nlohmann::json Write(const T& value, JsonWriter&) { return value; }

 private:
  static bool OutOfRange(const nlohmann::json& in, JsonReader& r) {
    return r.Fail("expected an integer from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                  std::to_string(std::numeric_limits<T>::max()) + ", found " + in.dump());
  }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static bool Read(T& out, const nlohmann::json& in, JsonReader& r) {
    double d = 0.0;
    if (in.is_number()) {
      d = in.get<double>();
    } else if (!detail::ReadNonFinite(in, d)) {
      return r.Expected("a number", in);
    }
    if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
      return r.Fail("number too large: " + in.dump());
    out = static_cast<T>(d);
    return true;
  }
  static nlohmann::json Write(const T& value, JsonWriter&) {
    if constexpr (std::is_same_v<T, float>)
      return detail::WriteNumber(detail::ShortestFloat(value));
    else
      return detail::WriteNumber(static_cast<double>(value));
  }
};

template <>
struct FieldTraits<std::string> {
  static bool Read(std::string& out, const nlohmann::json& in, JsonReader& r) {
    if (!in.is_string()) return r.Expected("a string", in);
    out = in.get<std::string>();
    return true;
  }
  static nlohmann::json Write(const std::string& value, JsonWriter&) { return value; }
};

// Enums: a registered name ("COIN") or the number; written as the name when it has one.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
  using Underlying = std::underlying_type_t<T>;
  static bool Read(T& out, const nlohmann::json& in, JsonReader& r) {
    if (in.is_string()) {
      const EnumInfo* names = TypeRegistry::GetEnum<T>();
      const std::string& name = in.get_ref<const std::string&>();
      if (!names)
        return r.Fail("expected a number (this enum has no registered names), found \"" + name + "\"");
      int64_t value = 0;
      if (!names->ValueOf(name, value))
        return r.Fail("unknown name \"" + name + "\" (expected one of " + names->Names() + ")");
      out = static_cast<T>(value);
      return true;
    }
    if (!in.is_number()) return r.Expected("a name or a number", in);
    Underlying value{};
    if (!FieldTraits<Underlying>::Read(value, in, r)) return false;
    out = static_cast<T>(value);
    return true;
  }
  static nlohmann::json Write(const T& value, JsonWriter&) {
    if (const EnumInfo* names = TypeRegistry::GetEnum<T>())
      if (const char* name = names->NameOf(static_cast<int64_t>(value))) return name;
    return static_cast<Underlying>(value);
  }
};

// ---------------------------------------------------------------- math

// [x, y] / [x, y, z] / [x, y, z, w]
template <glm::length_t L, class T, glm::qualifier Q>
struct FieldTraits<glm::vec<L, T, Q>> {
  static bool Read(glm::vec<L, T, Q>& out, const nlohmann::json& in, JsonReader& r) {
    if (!in.is_array() || in.size() != static_cast<size_t>(L))
      return r.Expected("an array of " + std::to_string(L) + " numbers", in);
    glm::vec<L, T, Q> v;
    for (glm::length_t i = 0; i < L; ++i) {
      JsonReader::Scope at(r, static_cast<size_t>(i));
      if (!FieldTraits<T>::Read(v[i], in[static_cast<size_t>(i)], r)) return false;
    }
    out = v;
    return true;
  }
  static nlohmann::json Write(const glm::vec<L, T, Q>& value, JsonWriter& w) {
    nlohmann::json out = nlohmann::json::array();
    for (glm::length_t i = 0; i < L; ++i) out.push_back(FieldTraits<T>::Write(value[i], w));
    return out;
  }
};

// [x, y, z] Euler degrees (Z, then X, then Y, as Transform uses them) or [x, y, z, w]; written
// as [x, y, z, w] so a dump reads back exactly.
template <class T, glm::qualifier Q>
struct FieldTraits<glm::qua<T, Q>> {
  static bool Read(glm::qua<T, Q>& out, const nlohmann::json& in, JsonReader& r) {
    if (!in.is_array() || (in.size() != 3 && in.size() != 4))
      return r.Expected("an array [x, y, z] of Euler degrees or a quaternion [x, y, z, w]", in);
    T c[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < in.size(); ++i) {
      JsonReader::Scope at(r, i);
      if (!FieldTraits<T>::Read(c[i], in[i], r)) return false;
    }
    if (in.size() == 3) {
      out = glm::qua<T, Q>(Transform::EulerToQuat(glm::vec3(c[0], c[1], c[2])));
      return true;
    }
    glm::qua<T, Q> q(c[3], c[0], c[1], c[2]);  // glm takes w first
    T length = glm::length(q);
    if (!(length > T(0)) || !std::isfinite(length))
      return r.Fail("a rotation quaternion needs a length above zero");
    // Unit quaternions (as written by dumps) are kept bit for bit; others are normalised.
    out = std::fabs(length - T(1)) > T(1e-4) ? q / length : q;
    return true;
  }
  static nlohmann::json Write(const glm::qua<T, Q>& q, JsonWriter& w) {
    return nlohmann::json::array({FieldTraits<T>::Write(q.x, w), FieldTraits<T>::Write(q.y, w),
                                  FieldTraits<T>::Write(q.z, w), FieldTraits<T>::Write(q.w, w)});
  }
};

// [r, g, b], [r, g, b, a] (0..1) or "#RRGGBB" / "#RRGGBBAA"; written as [r, g, b, a].
template <>
struct FieldTraits<Color> {
  static bool Read(Color& out, const nlohmann::json& in, JsonReader& r) {
    if (in.is_string()) {
      if (!Color::FromHex(in.get_ref<const std::string&>(), out))
        return r.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + in.get<std::string>() +
                      "\"");
      return true;
    }
    if (!in.is_array() || (in.size() != 3 && in.size() != 4))
      return r.Expected("a colour [r, g, b, a] or \"#RRGGBB\"", in);
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < in.size(); ++i) {
      JsonReader::Scope at(r, i);
      if (!FieldTraits<float>::Read(c[i], in[i], r)) return false;
    }
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
  }
  static nlohmann::json Write(const Color& c, JsonWriter& w) {
    return nlohmann::json::array({FieldTraits<float>::Write(c.r, w), FieldTraits<float>::Write(c.g, w),
                                  FieldTraits<float>::Write(c.b, w), FieldTraits<float>::Write(c.a, w)});
  }
};

// ---------------------------------------------------------------- references

// {"ref": <id>} (an id of the same scene or prefab file) or null.
template <class U>
struct FieldTraits<Ref<U>> {
  static bool HasRefs() { return true; }
  static bool Read(Ref<U>& out, const nlohmann::json& in, JsonReader& r) {
    if (in.is_null()) {
      out.Reset();
      return true;
    }
    if (!in.is_object() || in.size() != 1 || !in.contains("ref"))
      return r.Expected("a reference {\"ref\": <id>} or null", in);
    if (!r.refs()) return r.Fail("references {\"ref\": <id>} can only be used in scene and prefab files");
    const nlohmann::json& id = in["ref"];
    JsonReader::Scope at(r, "ref");
    Object* target = r.refs()->ResolveRef(id, r);
    if (!target) return false;
    U* typed = detail::RefTarget<U>(target);
    if (!typed) {
      const Component* c = dynamic_cast<const Component*>(target);
      std::string what =
          c ? std::string("the component with id ") + id.dump() + " is a " + c->TypeName() + ", not a "
            : std::string("the object with id ") + id.dump() + " has no ";
      return r.Fail(what + detail::TypeLabel<U>());
    }
    out = typed;
    return true;
  }
  static nlohmann::json Write(const Ref<U>& value, JsonWriter& w) {
    U* target = value.Get();
    if (!target) return nullptr;
    return w.WriteRef(target);
  }
  static void Copy(Ref<U>& to, const Ref<U>& from, CloneMap& map) {
    U* target = from.Get();
    to = target ? dynamic_cast<U*>(map.Remap(target)) : nullptr;
  }
};

// A path relative to the data folder, or null. The asset is loaded (once, shared) when read.
template <class U>
struct FieldTraits<AssetRef<U>> {
  static bool Read(AssetRef<U>& out, const nlohmann::json& in, JsonReader& r) {
    if (in.is_null()) {
      out.Reset();
      return true;
    }
    if (!in.is_string()) return r.Expected("an asset path (\"tables/Example.json\") or null", in);
    std::string error;
    AssetRef<U> loaded = Assets::TryLoad<U>(in.get_ref<const std::string&>(), error);
    if (!loaded) return r.Fail("cannot load asset \"" + in.get<std::string>() + "\": " + error);
    out = std::move(loaded);
    return true;
  }
  static nlohmann::json Write(const AssetRef<U>& value, JsonWriter&) {
    if (!value) return nullptr;
    return value.path();
  }
};

// ---------------------------------------------------------------- containers and structs

template <class T, class A>
struct FieldTraits<std::vector<T, A>> {
  static void Prepare() { detail::Prepare<T>(); }
  static bool HasRefs() { return detail::HasRefs<T>(); }
  static bool Read(std::vector<T, A>& out, const nlohmann::json& in, JsonReader& r) {
    if (!in.is_array()) return r.Expected("an array", in);
    std::vector<T, A> items;
    items.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
      JsonReader::Scope at(r, i);
      T item{};
      if (!FieldTraits<T>::Read(item, in[i], r)) return false;
      items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
  }
  static nlohmann::json Write(const std::vector<T, A>& value, JsonWriter& w) {
    nlohmann::json out = nlohmann::json::array();
    for (size_t i = 0; i < value.size(); ++i) out.push_back(FieldTraits<T>::Write(value[i], w));
    return out;
  }
  static void Copy(std::vector<T, A>& to, const std::vector<T, A>& from, CloneMap& map) {
    to = from;
    if constexpr (!std::is_same_v<T, bool>) {
      if (HasRefs())
        for (size_t i = 0; i < from.size(); ++i) detail::CopyValue(to[i], from[i], map);
    }
  }
};

// A value that may be left out: empty when the key is missing or null, written as null when empty.
template <class T>
struct FieldTraits<std::optional<T>> {
  static void Prepare() { detail::Prepare<T>(); }
  static bool HasRefs() { return detail::HasRefs<T>(); }
  static bool Read(std::optional<T>& out, const nlohmann::json& in, JsonReader& r) {
    if (in.is_null()) {
      out.reset();
      return true;
    }
    T value{};
    if (!FieldTraits<T>::Read(value, in, r)) return false;
    out = std::move(value);
    return true;
  }
  static nlohmann::json Write(const std::optional<T>& value, JsonWriter& w) {
    return value ? FieldTraits<T>::Write(*value, w) : nlohmann::json();
  }
  static void Copy(std::optional<T>& to, const std::optional<T>& from, CloneMap& map) {
    to = from;
    if (HasRefs() && from) detail::CopyValue(*to, *from, map);
  }
};

// A JSON object with a value per key.
template <class T, class C, class A>
struct FieldTraits<std::map<std::string, T, C, A>> {
  using Map = std::map<std::string, T, C, A>;
  static void Prepare() { detail::Prepare<T>(); }
  static bool HasRefs() { return detail::HasRefs<T>(); }
  static bool Read(Map& out, const nlohmann::json& in, JsonReader& r) {
    if (!in.is_object()) return r.Expected("an object", in);
    Map items;
    for (auto it = in.begin(); it != in.end(); ++it) {
      JsonReader::Scope at(r, it.key());
      T item{};
      if (!FieldTraits<T>::Read(item, it.value(), r)) return false;
      items.emplace(it.key(), std::move(item));
    }
    out = std::move(items);
    return true;
  }
  static nlohmann::json Write(const Map& value, JsonWriter& w) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, item] : value) out[key] = FieldTraits<T>::Write(item, w);
    return out;
  }
  static void Copy(Map& to, const Map& from, CloneMap& map) {
    to = from;
    if (HasRefs())
      for (auto& [key, item] : to) detail::CopyValue(item, from.at(key), map);
  }
};

// A struct with ENGINE_STRUCT(Name) and a static Reflect: a JSON object of its fields (missing
// ones keep their defaults). Registered the first time a field of its type is.
template <class T>
struct FieldTraits<T, std::enable_if_t<detail::ReflectedStruct<T>>> {
  static const TypeInfo* Info() {
    const TypeInfo* info = TypeRegistry::Get<T>();
    return info ? info : TypeRegistry::Register<T>();
  }
  static void Prepare() { Info(); }
  static bool HasRefs() {
    const TypeInfo* info = Info();
    return info && info->HasRefs();
  }
  static bool Read(T& out, const nlohmann::json& in, JsonReader& r) {
    const TypeInfo* info = Info();
    if (!info) return r.Fail(std::string("struct type is not registered: ") + T::EngineTypeName());
    return info->ReadFields(&out, in, r);
  }
  static nlohmann::json Write(const T& value, JsonWriter& w) {
    const TypeInfo* info = Info();
    return info ? info->WriteFields(&value, w) : nlohmann::json();
  }
  static void Copy(T& to, const T& from, CloneMap& map) {
    to = from;
    const TypeInfo* info = Info();
    if (info && info->HasRefs()) info->CopyFields(&to, &from, map, TypeInfo::Fields::OnlyRefs);
  }
};

}  // namespace engine
