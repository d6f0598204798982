/*
 * Checks the type information of the physics components and how layer masks are read from and
 * written to JSON. Types are registered first, then looked up by name in TypeRegistry, and their
 * TypeInfo reads fields into a component or a plain struct. The registry and the layer names are
 * reached through static calls and not through a World, so what one test sets there can be seen by
 * the next.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/data/Reflection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// Smallest reflected type with a mask, so the mask's JSON handling is tested without a component
// or a world.
struct MaskHolder {
  ENGINE_STRUCT(MaskHolder)
  LayerMask targets;
  static void Reflect(TypeBuilder<MaskHolder>& t) { t.Field("targets", &MaskHolder::targets); }
};

TEST(PhysicsTypes, ComponentsRegisterTheirAuthoredFieldsUnderTheirNames) {
  RegisterPhysicsTypes();
  RegisterPhysicsTypes();  // again: harmless
  struct Expect {
    const char* type;
    const char* fields;
  };
  for (const Expect& e : {Expect{"BoxCollider", "isTrigger, center, size"},
                          Expect{"SphereCollider", "isTrigger, center, radius"},
                          Expect{"CapsuleCollider", "isTrigger, center, radius, height, direction"},
                          Expect{"Rigidbody", "isKinematic, useGravity, mass"}}) {
    const TypeInfo* info = TypeRegistry::Find(e.type);
    ASSERT_NE(info, nullptr) << e.type;
    // One string comparison covers both the names and their order, so reordering the registered
    // fields fails here too.
    EXPECT_EQ(info->FieldNames(), e.fields) << e.type;
    EXPECT_TRUE(info->CanCreate()) << e.type;
  }
  EXPECT_TRUE(TypeRegistry::Find("BoxCollider")->IsA(TypeRegistry::Find("Collider")));
  EXPECT_FALSE(TypeRegistry::Find("Collider")->CanCreate());  // only the shapes are made from data

  World world;
  auto* box = world.CreateGameObject("B")->AddComponent<BoxCollider>();
  EXPECT_STREQ(box->TypeName(), "BoxCollider");
  JsonReader reader("test.json");
  ASSERT_TRUE(
      TypeRegistry::Find("BoxCollider")
          ->ReadFields(box, nlohmann::json::parse(R"({"isTrigger": true, "size": [2, 3, 4]})"), reader))
      << reader.error();
  EXPECT_TRUE(box->isTrigger);
  EXPECT_EQ(box->size, glm::vec3(2, 3, 4));
}

TEST(PhysicsTypes, LayerMaskFieldsReadNumbersOrLayerNames) {
  // Names are reset here and again at the end, so that neither earlier names nor these two affect
  // another test.
  Layers::ResetNames();
  Layers::SetLayerName(8, "Player");
  Layers::SetLayerName(9, "Enemy");
  const TypeInfo* info = TypeRegistry::Register<MaskHolder>();
  ASSERT_NE(info, nullptr);
  struct Case {
    const char* json;
    bool ok;
    uint32_t bits;
    const char* error;
  };
  // Layers 8 and 9 give 256 + 512 = 768, whether written as a number or as names. -1 sets all 32
  // bits, while 4294967296 is 2^32, one more than 32 bits can hold. A layer name is accepted only
  // inside an array.
  const Case cases[] = {
      {R"({"targets": 768})", true, 768u, ""},
      {R"({"targets": -1})", true, 0xFFFFFFFFu, ""},
      {R"({"targets": ["Player", "Enemy"]})", true, 768u, ""},
      {R"({"targets": ["Player", "Ghost"]})", false, 0u, "unknown layer name: Ghost"},
      {R"({"targets": 4294967296})", false, 0u, "layer mask out of 32 bits"},
      {R"({"targets": "Player"})", false, 0u, "expected an integer"},
  };
  for (const Case& c : cases) {
    MaskHolder holder;
    JsonReader reader("masks.json");
    EXPECT_EQ(info->ReadFields(&holder, nlohmann::json::parse(c.json), reader), c.ok) << c.json;
    if (c.ok) {
      EXPECT_EQ(holder.targets.value, c.bits) << c.json;
    } else {
      EXPECT_NE(reader.error().find(c.error), std::string::npos) << reader.error();
    }
  }
  MaskHolder holder;
  holder.targets = LayerMask(1u << 9);
  JsonWriter writer;
  // Bit 9 is written as the number 512 although the layer has a name, so saved masks do not depend
  // on layer names.
  EXPECT_EQ(info->WriteFields(&holder, writer).dump(), R"({"targets":512})");
  Layers::ResetNames();
}

}  // namespace
