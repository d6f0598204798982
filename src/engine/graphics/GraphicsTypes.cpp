/*
 * Runs one fixed list of registrations, first the primitive names and then the classes, after
 * which TypeRegistry can find them.
 */
#include "engine/graphics/GraphicsTypes.h"

#include "engine/data/Reflection.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/TrailRenderer.h"

namespace engine {

void RegisterGraphicsTypes() {
  // The same spellings stand in kNames in Mesh.cpp. Nothing ties the two lists together, so a new
  // primitive needs an entry in both.
  TypeRegistry::RegisterEnum<PrimitiveType>({{"cube", PrimitiveType::Cube},
                                             {"sphere", PrimitiveType::Sphere},
                                             {"cylinder", PrimitiveType::Cylinder},
                                             {"capsule", PrimitiveType::Capsule},
                                             {"cone", PrimitiveType::Cone},
                                             {"plane", PrimitiveType::Plane},
                                             {"quad", PrimitiveType::Quad},
                                             {"none", PrimitiveType::None}});
  // Register handles a type's reflected base first, so bases such as Behaviour for MeshRenderer
  // need no line of their own here.
  TypeRegistry::Register<Model>();
  TypeRegistry::Register<MeshFilter>();
  TypeRegistry::Register<MeshRenderer>();
  TypeRegistry::Register<ParticleEffect>();
  TypeRegistry::Register<TrailRenderer>();
  TypeRegistry::Register<SpriteRenderer>();
}

}  // namespace engine
