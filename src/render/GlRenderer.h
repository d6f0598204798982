#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/DrawList.h"

namespace engine {
class Mesh;
}

namespace render {

class GlyphAtlas;

// The GL half of the renderer: executes a DrawList into the bound framebuffer (viewport 0, 0,
// width × height of the list). Needs a current OpenGL 3.3 core (or ES 3.0) context for its whole
// life; Initialize once after the context exists, destroy before the context goes.
//
// Draw calls: the sky, one instanced call per mesh batch, the water, one call for all blob shadows,
// one per transparent mesh, one for every sprite, particle and trail, one per UI batch.
// Meshes are uploaded once and kept while their engine::Mesh lives; the glyph atlas is uploaded
// when it changed; the UI atlas image (data/<atlas image>) is read on first use (a missing image
// draws sprites in their plain colour).
class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Compiles the shaders and makes the buffers. False with `error` set when the GL refuses.
  bool Initialize(std::string& error);
  bool initialized() const { return _initialized; }

  void Render(const DrawList& list, const GlyphAtlas& glyphs);

  // Draw calls of the last Render.
  int lastDrawCalls() const { return _drawCalls; }
  size_t cachedMeshCount() const { return _meshes.size(); }

 private:
  struct Program;
  struct GpuMesh;
  struct Stream;

  GpuMesh* MeshFor(const std::shared_ptr<const engine::Mesh>& mesh);
  void UploadGlyphs(const GlyphAtlas& glyphs);
  void LoadAtlasTexture();
  void SetLighting(Program& p, const DrawList& list);
  void DrawMeshes(const std::vector<MeshBatch>& batches, const DrawList& list);
  void DrawStream(Stream& stream, const void* vertices, size_t vertexBytes,
                  const std::vector<uint32_t>& indices);

  bool _initialized = false;
  std::unique_ptr<Program> _mesh, _water, _sky, _world, _ui;
  std::unique_ptr<Stream> _worldStream, _shadowStream, _uiStream;
  unsigned _quadVao = 0, _quadVbo = 0;  // -1..1 corners: the water quad and the sky triangle
  unsigned _instanceBuffer = 0;
  size_t _instanceCapacity = 0;
  unsigned _glyphTexture = 0, _atlasTexture = 0;
  int _glyphWidth = 0, _glyphHeight = 0;
  uint64_t _glyphRevision = 0;
  bool _atlasLoaded = false;
  std::unordered_map<const engine::Mesh*, std::unique_ptr<GpuMesh>> _meshes;
  std::vector<MeshInstance> _instances;
  uint64_t _frame = 0;
  int _drawCalls = 0;
};

}  // namespace render
