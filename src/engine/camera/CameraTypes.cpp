/*
 * Hands the camera rig's two enums and five component types to the TypeRegistry in a single call.
 * The enums go first, each value paired with its text name, and the components follow,
 * VirtualCameraBase ahead of the two classes that derive from it.
 */
#include "engine/camera/CameraTypes.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBlender.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/camera/VirtualCameraBase.h"
#include "engine/data/Reflection.h"

namespace engine {

void RegisterCameraTypes() {
  TypeRegistry::RegisterEnum<CameraBlendStyle>({{"Cut", CameraBlendStyle::Cut},
                                                {"EaseInOut", CameraBlendStyle::EaseInOut},
                                                {"Linear", CameraBlendStyle::Linear}});
  TypeRegistry::RegisterEnum<CameraBindingMode>(
      {{"WorldSpace", CameraBindingMode::WorldSpace}, {"LockToTarget", CameraBindingMode::LockToTarget}});
  TypeRegistry::Register<Camera>();
  TypeRegistry::Register<VirtualCameraBase>();
  TypeRegistry::Register<VirtualCamera>();
  TypeRegistry::Register<StateDrivenCamera>();
  TypeRegistry::Register<CameraBrain>();
}

}  // namespace engine
