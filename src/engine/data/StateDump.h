#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class DataAsset;
class World;
struct SceneInfo;

// JSON of the live state, in the scene file format (docs/data-format.md), written through the
// same field registrations the loader reads: for debugging and for determinism hashes
// (DumpScene(...).dump() is stable for the same state). A dump loads back as a scene.
//
// Every object entry has its name, transform (rotation as a quaternion [x, y, z, w], so values
// read back exactly) and every reflected field of every registered component; tag, layer,
// active and enabled appear only when they differ from the defaults. Objects and components
// that something inside the dump references get an "id" (their index in a depth-first walk);
// references to objects outside the dump are written {"outside": "Root/Child (Type)"} and do not
// load back. Destroyed objects and components of unregistered types are left out.
nlohmann::json DumpObject(const GameObject* object);
// {"objects": [...]} of a scene's roots.
nlohmann::json DumpScene(const SceneInfo& scene);
// {"scenes": [{"name": ..., "objects": [...]}, ...], "dontDestroyOnLoad": [...]} of every loaded
// scene in load order.
nlohmann::json DumpWorld(const World& world);
// {"type": ..., <fields>} in the data asset file format.
nlohmann::json DumpAsset(const DataAsset& asset);

}  // namespace engine
