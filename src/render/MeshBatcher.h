#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "render/CameraView.h"
#include "render/DrawList.h"

namespace engine {
class Mesh;
class MeshFilter;
class MeshRenderer;
}  // namespace engine

namespace render {

// The mesh passes of a frame: opaque instances batched by mesh (in the order meshes are first
// met), translucent ones (alpha below 1) one by one, farthest first. Meshes outside the view are
// culled.
class MeshBatcher {
 public:
  void Begin();
  // One renderer drawing its object's filter (its mesh, or every part of its model) at `toWorld`.
  // Returns the world box of everything it draws, culled parts included (shadows need it).
  WorldBox Add(const engine::MeshFilter& filter, const engine::MeshRenderer& renderer,
               const glm::mat4& toWorld, const CameraView& view, DrawList& out);
  // Sorts the translucent instances into `out`.
  void Finish(const CameraView& view, DrawList& out);

 private:
  void AddMesh(const std::shared_ptr<const engine::Mesh>& mesh, const glm::mat4& model,
               const glm::vec4& color, const CameraView& view, WorldBox& box, DrawList& out);

  std::unordered_map<const engine::Mesh*, size_t> _batchOf;  // mesh -> index in out.opaque
  std::vector<MeshBatch> _transparent;
};

}  // namespace render
