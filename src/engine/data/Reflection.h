#pragma once

// Everything a type needs to be loaded from data files, dumped and cloned. In short:
//
//   class Mover : public engine::Behaviour {
//    public:
//     ENGINE_COMPONENT(Mover, engine::Behaviour)
//     float speed = 1.0f;
//     engine::Ref<engine::GameObject> _target;
//     static void Reflect(engine::TypeBuilder<Mover>& t) { t.Field("speed", &Mover::speed).Field("_target",
//     &Mover::_target); }
//   };
//   ...
//   engine::TypeRegistry::Register<Mover>();   // once, from the module's Register...Types()
//
// ENGINE_COMPONENT(Type, Base)  components (Base: engine::Component, engine::Behaviour or another
//                               component). The base's reflected fields are loaded too.
// ENGINE_ASSET(Type, Base)      data assets (Base: engine::DataAsset or another data asset).
// ENGINE_STRUCT(Type)           plain structs used as field values (list elements, nested values).
//                               They need no Register call: a field of their type registers them.
// Reflect is optional for a type without fields of its own. The file formats are described in
// docs/data-format.md.

#include <cstdint>
#include <typeinfo>

#include "engine/data/FieldTraits.h"
#include "engine/data/TypeBuilder.h"
#include "engine/data/TypeRegistry.h"

#define ENGINE_ASSET(Type, Base)                                  \
  using EngineReflectSelf = Type;                                 \
  using EngineReflectBase = Base;                                 \
  static constexpr const char* EngineTypeName() { return #Type; } \
  const char* TypeName() const override { return #Type; }

// Components also tell the world which frame callbacks their type declares (a subclass that does
// not name itself with the macro gets all three called).
#define ENGINE_COMPONENT(Type, Base)                                                                  \
  ENGINE_ASSET(Type, Base)                                                                            \
  uint8_t FrameCallbacks() const override {                                                           \
    if (typeid(*this) != typeid(Type)) return engine::Component::kAllFrameCallbacks;                  \
    return engine::Component::FrameCallbacksOf<decltype(&Type::FixedUpdate), decltype(&Type::Update), \
                                               decltype(&Type::LateUpdate)>();                        \
  }

#define ENGINE_STRUCT(Type)       \
  using EngineReflectSelf = Type; \
  static constexpr const char* EngineTypeName() { return #Type; }
