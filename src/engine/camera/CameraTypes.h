#pragma once

namespace engine {

// Registers the camera rig's types (Camera, VirtualCameraBase, VirtualCamera, StateDrivenCamera,
// CameraBrain, their blend structs and enums) with the type registry. Called once at start-up
// from RegisterEngineTypes(); calling it again is harmless.
void RegisterCameraTypes();

}  // namespace engine
