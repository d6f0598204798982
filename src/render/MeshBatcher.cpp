/*
 * Collects a frame's meshes into the draw list, opaque ones as instanced batches and translucent
 * ones as single-instance batches sorted by depth. Begin comes first, then Add for each renderer,
 * then Finish. All three must serve the same DrawList, because _batchOf holds positions in its
 * opaque vector.
 */
#include "render/MeshBatcher.h"

#include <algorithm>

#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Model.h"

namespace render {

void MeshBatcher::Begin() {
  _batchOf.clear();
  _transparent.clear();
}

WorldBox MeshBatcher::Add(const engine::MeshFilter& filter, const engine::MeshRenderer& renderer,
                          const glm::mat4& toWorld, const CameraView& view, DrawList& out) {
  WorldBox box;
  if (const engine::Model* model = filter.model.Get()) {
    for (const engine::ModelPart& part : model->parts)
      AddMesh(engine::Mesh::GetPrimitive(part.primitive), toWorld * part.localMatrix(),
              ToVec4(renderer.ColorFor(&part)), view, box, out);
  } else {
    AddMesh(filter.sharedMesh(), toWorld, ToVec4(renderer.ColorFor()), view, box, out);
  }
  return box;
}

void MeshBatcher::AddMesh(const std::shared_ptr<const engine::Mesh>& mesh, const glm::mat4& model,
                          const glm::vec4& color, const CameraView& view, WorldBox& box, DrawList& out) {
  if (!mesh || mesh->indices.empty()) return;
  // World bounds of the mesh's box.
  const glm::vec3 c = (mesh->boundsMin + mesh->boundsMax) * 0.5f;
  const glm::vec3 e = (mesh->boundsMax - mesh->boundsMin) * 0.5f;
  const glm::vec3 wc = glm::vec3(model * glm::vec4(c, 1.0f));
  const glm::mat3 basis(model);
  // Half size of the world-aligned box around the turned one: a half size of 1, 1, 1 turned 45
  // degrees about y becomes about 1.41, 1, 1.41.
  const glm::vec3 we = glm::abs(basis[0]) * e.x + glm::abs(basis[1]) * e.y + glm::abs(basis[2]) * e.z;
  // Grown before the visibility test, since the caller also needs the bounds of culled parts.
  box.Add(wc - we, wc + we);
  // A mesh whose box has no size at all skips the test and is always drawn.
  const bool hasBounds = e.x > 0.0f || e.y > 0.0f || e.z > 0.0f;
  if (hasBounds && !view.Visible(wc, glm::length(we))) {
    ++out.culled;
    return;
  }
  if (color.a < 0.999f) {
    MeshBatch b;
    b.mesh = mesh;
    b.instances.push_back({model, color});
    _transparent.push_back(std::move(b));
    return;
  }
  // The index stored is the one the push below fills. An index stays valid when the vector grows,
  // where a pointer would not.
  const auto [slot, added] = _batchOf.try_emplace(mesh.get(), out.opaque.size());
  if (added) out.opaque.push_back({mesh, {}});
  out.opaque[slot->second].instances.push_back({model, color});
}

void MeshBatcher::Finish(const CameraView& view, DrawList& out) {
  std::stable_sort(_transparent.begin(), _transparent.end(), [&view](const MeshBatch& a, const MeshBatch& b) {
    // Depth is taken at the instance's origin (the matrix's translation), not at its bounds'
    // centre.
    return view.Depth(glm::vec3(a.instances[0].model[3])) > view.Depth(glm::vec3(b.instances[0].model[3]));
  });
  out.transparent = std::move(_transparent);
  _transparent.clear();
}

}  // namespace render
