#include "engine/EngineTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/camera/CameraTypes.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes() {
  // The Transform's values are the "transform" entry of an object (position, rotation, scale),
  // not fields; it is registered so that Ref<Transform> fields and prefab overrides know it.
  TypeRegistry::RegisterAs<Transform>("Transform");
  RegisterTweenTypes();
  RegisterPhysicsTypes();
  RegisterNavigationTypes();
  RegisterAnimationTypes();
  RegisterCameraTypes();
  RegisterGraphicsTypes();
  RegisterAudioTypes();
  RegisterUiTypes();
}

}  // namespace engine
