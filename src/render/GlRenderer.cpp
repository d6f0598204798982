/*
 * Executes a finished draw list with OpenGL. Initialize must succeed first, with a context
 * current; until then Render does nothing. A frame uploads changed textures, then draws its passes
 * from sky to UI, and a pass may rely on the depth, blend and culling state left by the one
 * before, so they cannot be reordered freely. Mesh buffers stay on the GPU between frames in a
 * cache keyed by mesh address, while instances, world vertices and UI vertices are uploaded
 * afresh. The destructor deletes GL objects, so it too needs the context.
 */
#include "render/GlRenderer.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/graphics/Mesh.h"
#include "engine/ui/SpriteAtlas.h"
#include "render/GlHeaders.h"
#include "render/GlShaders.h"
#include "render/GlyphAtlas.h"
#include "render/ImageFile.h"

namespace render {

namespace {

constexpr uint64_t kMeshIdleFrames = 600;  // an unused mesh's buffers are freed after this many frames

// With a buffer bound, GL reads these pointer arguments as byte offsets into it, hence the cast.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Gives the shader's id, or 0 with error filled in; a failed shader is deleted here, so the caller
// has nothing to free.
GLuint Compile(GLenum stage, const std::string& source, const char* name, std::string& error) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    error = std::string("the ") + name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
            " shader does not compile: " + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

// One GL program, deleted with this object. The setters act on whichever program is in use, so
// glUseProgram(id) must come before them.
struct GlRenderer::Program {
  GLuint id = 0;
  std::unordered_map<std::string, GLint> uniforms;

  ~Program() {
    if (id) glDeleteProgram(id);
  }
  // Each name is looked up once. A uniform the program lacks gives -1, which is cached too and
  // which GL's setters ignore, so shared code like SetLighting may set names that not every
  // program uses.
  GLint U(const char* name) {
    auto it = uniforms.find(name);
    if (it != uniforms.end()) return it->second;
    GLint location = glGetUniformLocation(id, name);
    uniforms.emplace(name, location);
    return location;
  }
  void Mat4(const char* name, const glm::mat4& m) {
    glUniformMatrix4fv(U(name), 1, GL_FALSE, glm::value_ptr(m));
  }
  void Vec3(const char* name, const glm::vec3& v) { glUniform3f(U(name), v.x, v.y, v.z); }
  void Vec2(const char* name, const glm::vec2& v) { glUniform2f(U(name), v.x, v.y); }
  void Float(const char* name, float v) { glUniform1f(U(name), v); }
  void Int(const char* name, int v) { glUniform1i(U(name), v); }

  static std::unique_ptr<Program> Build(GlShaders::Program which, std::string& error) {
    const char* name = GlShaders::Name(which);
    GLuint vs = Compile(GL_VERTEX_SHADER, GlShaders::Source(which, GlShaders::Stage::Vertex), name, error);
    if (!vs) return nullptr;
    GLuint fs =
        Compile(GL_FRAGMENT_SHADER, GlShaders::Source(which, GlShaders::Stage::Fragment), name, error);
    if (!fs) {
      glDeleteShader(vs);
      return nullptr;
    }
    auto p = std::make_unique<Program>();
    p->id = glCreateProgram();
    glAttachShader(p->id, vs);
    glAttachShader(p->id, fs);
    glLinkProgram(p->id);
    // The program keeps its attached shaders alive; deleting here only marks them to go with it.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(p->id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
      char log[2048] = {};
      glGetProgramInfoLog(p->id, sizeof(log), nullptr, log);
      error = std::string("the ") + name + " shaders do not link: " + log;
      return nullptr;
    }
    return p;
  }
};

// GPU copy of one mesh. The weak owner does not keep the mesh alive, and lets MeshFor tell it from
// a new mesh at the same address.
struct GlRenderer::GpuMesh {
  std::weak_ptr<const engine::Mesh> owner;
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  uint64_t lastUsed = 0;

  ~GpuMesh() {
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (ibo) glDeleteBuffers(1, &ibo);
  }
};

// A vertex and an index buffer refilled every frame.
struct GlRenderer::Stream {
  GLuint vao = 0, vbo = 0, ibo = 0;

  // The vertex array records the index buffer and, through each attribute pointer, the vertex
  // buffer bound at that moment, so both are bound before the pointers are set. Locations 0 to 3
  // are position, uv, colour and mode in both layouts; the position has two floats for the UI and
  // three for the world.
  Stream(bool ui) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    if (ui) {
      const GLsizei stride = sizeof(UiVertex);
      glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, position)));
      glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, uv)));
      glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, color)));
      glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, mode)));
    } else {
      const GLsizei stride = sizeof(WorldVertex);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(WorldVertex, position)));
      glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(WorldVertex, uv)));
      glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(WorldVertex, color)));
      glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(WorldVertex, mode)));
    }
    for (GLuint i = 0; i < 4; ++i) glEnableVertexAttribArray(i);
    glBindVertexArray(0);
  }
  ~Stream() {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
  }
};

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
  _meshes.clear();
  _mesh.reset();
  _water.reset();
  _sky.reset();
  _world.reset();
  _ui.reset();
  _worldStream.reset();
  _shadowStream.reset();
  _uiStream.reset();
  if (_quadVao) glDeleteVertexArrays(1, &_quadVao);
  if (_quadVbo) glDeleteBuffers(1, &_quadVbo);
  if (_instanceBuffer) glDeleteBuffers(1, &_instanceBuffer);
  if (_glyphTexture) glDeleteTextures(1, &_glyphTexture);
  if (_atlasTexture) glDeleteTextures(1, &_atlasTexture);
}

// When a program cannot be built, error says which, _initialized stays false, and a later call
// starts again with the first program.
bool GlRenderer::Initialize(std::string& error) {
  if (_initialized) return true;
  using P = GlShaders::Program;
  if (!(_mesh = Program::Build(P::Mesh, error))) return false;
  if (!(_water = Program::Build(P::Water, error))) return false;
  if (!(_sky = Program::Build(P::Sky, error))) return false;
  if (!(_world = Program::Build(P::World, error))) return false;
  if (!(_ui = Program::Build(P::Ui, error))) return false;
  // Uniform values stay with their program, so the texture units are set once: atlas on 0, glyphs
  // on 1, matching what Render binds.
  for (Program* p : {_world.get(), _ui.get()}) {
    glUseProgram(p->id);
    p->Int("uAtlas", 0);
    p->Int("uGlyphs", 1);
  }
  glUseProgram(0);

  // Water quad (two triangles) then the screen-covering sky triangle.
  const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1, -1, -1, 3, -1, -1, 3};
  // Vertices 0 to 5 are the water, 6 to 8 the sky. The sky's corners (-1,-1), (3,-1) and (-1,3)
  // reach past the clip square, so one triangle covers it whole.
  glGenVertexArrays(1, &_quadVao);
  glGenBuffers(1, &_quadVbo);
  glBindVertexArray(_quadVao);
  glBindBuffer(GL_ARRAY_BUFFER, _quadVbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), Offset(0));
  glEnableVertexAttribArray(0);
  glBindVertexArray(0);

  glGenBuffers(1, &_instanceBuffer);
  _worldStream = std::make_unique<Stream>(false);
  _shadowStream = std::make_unique<Stream>(false);
  _uiStream = std::make_unique<Stream>(true);

  glGenTextures(1, &_glyphTexture);
  glGenTextures(1, &_atlasTexture);
  _initialized = true;
  return true;
}

// Finds or makes a mesh's GPU buffers. Vertices and indices are uploaded only when an entry is
// made, so the mesh must not change afterwards. The returned pointer belongs to the cache and ends
// with its entry.
GlRenderer::GpuMesh* GlRenderer::MeshFor(const std::shared_ptr<const engine::Mesh>& mesh) {
  auto& slot = _meshes[mesh.get()];
  if (slot && slot->owner.lock() != mesh) slot.reset();  // another mesh now lives at that address
  if (!slot) {
    slot = std::make_unique<GpuMesh>();
    slot->owner = mesh;
    glGenVertexArrays(1, &slot->vao);
    glGenBuffers(1, &slot->vbo);
    glGenBuffers(1, &slot->ibo);
    glBindVertexArray(slot->vao);
    glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(engine::MeshVertex)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(engine::MeshVertex),
                          Offset(offsetof(engine::MeshVertex, position)));
    glEnableVertexAttribArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // Locations 3 to 6 take the matrix's four columns and 7 the colour. The divisor of 1 advances
    // them per instance instead of per vertex; DrawMeshes sets their pointers before each draw.
    for (GLuint k = 0; k < 5; ++k) {
      glEnableVertexAttribArray(3 + k);
      glVertexAttribDivisor(3 + k, 1);
    }
    glBindVertexArray(0);
    slot->indexCount = static_cast<GLsizei>(mesh->indices.size());
  }
  slot->lastUsed = _frame;
  return slot.get();
}

void GlRenderer::UploadGlyphs(const GlyphAtlas& glyphs) {
  // An equal revision means the texture is already current, which spares the upload in frames
  // without new glyphs.
  if (glyphs.revision() == _glyphRevision) return;
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, _glyphTexture);
  // Rows of one-byte pixels need not be a multiple of 4 long, which GL's default alignment
  // assumes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (glyphs.width() != _glyphWidth || glyphs.height() != _glyphHeight) {
    _glyphWidth = glyphs.width();
    _glyphHeight = glyphs.height();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _glyphWidth, _glyphHeight, 0, GL_RED, GL_UNSIGNED_BYTE,
                 glyphs.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, _glyphWidth, _glyphHeight, GL_RED, GL_UNSIGNED_BYTE,
                    glyphs.pixels().data());
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  _glyphRevision = glyphs.revision();
}

void GlRenderer::LoadAtlasTexture() {
  if (_atlasLoaded) return;
  // Set before loading, so an unreadable image is warned about once rather than every frame.
  _atlasLoaded = true;
  Image8 image;
  const engine::SpriteAtlas& atlas = engine::SpriteAtlas::Default();
  if (!atlas.imagePath().empty()) {
    std::string error;
    if (!ImageFile::Read(engine::Assets::FullPath(atlas.imagePath()).string(), image, error, 4)) {
      engine::Log::Warning("UI atlas image not loaded, sprites draw in plain colours: " + error);
      image = Image8();
    }
  }
  // Without an image a single white texel stands in, so that multiplying by it leaves the vertex
  // colour unchanged.
  if (image.empty()) {
    image.width = image.height = 1;
    image.channels = 4;
    image.pixels = {255, 255, 255, 255};
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _atlasTexture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.pixels.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GlRenderer::SetLighting(Program& p, const DrawList& list) {
  const RenderSettings& s = list.settings;
  p.Vec3("uCameraPosition", list.cameraPosition);
  p.Vec3("uSunDirection", glm::normalize(s.sunDirection));
  p.Vec3("uSunColor", s.sunColor);
  p.Vec3("uAmbientSky", s.ambientSky);
  p.Vec3("uAmbientGround", s.ambientGround);
  p.Vec3("uFogColor", s.skyHorizon);
  p.Vec2("uFog", {s.fogStart, s.fogEnd});
}

// Packs the instances of all batches into one buffer in batch order, then issues one instanced
// call per batch. Blend, depth and culling state are left to Render.
void GlRenderer::DrawMeshes(const std::vector<MeshBatch>& batches, const DrawList& list) {
  if (batches.empty()) return;
  _instances.clear();
  for (const MeshBatch& b : batches)
    _instances.insert(_instances.end(), b.instances.begin(), b.instances.end());
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  const size_t bytes = _instances.size() * sizeof(MeshInstance);
  // Capacity grows to twice the need: 100 instances of 80 bytes make 8000, so 16000 are reserved.
  // The null upload then gives the buffer fresh storage, so the driver need not wait for earlier
  // draws that still read the old contents.
  if (bytes > _instanceCapacity) _instanceCapacity = bytes * 2;
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _instances.data());
  glUseProgram(_mesh->id);
  _mesh->Mat4("uViewProjection", list.viewProjection);
  SetLighting(*_mesh, list);
  size_t first = 0;
  for (const MeshBatch& b : batches) {
    const size_t count = b.instances.size();
    if (count == 0 || !b.mesh || b.mesh->indices.empty()) {
      // A skipped batch still has its instances in the buffer, so the start must move past them.
      first += count;
      continue;
    }
    GpuMesh* gpu = MeshFor(b.mesh);
    glBindVertexArray(gpu->vao);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // Without base instances, the batch's start goes into the attribute pointers. After a batch of
    // 3, the next begins at 3 × 80 = 240 bytes.
    const size_t base = first * sizeof(MeshInstance);
    for (GLuint k = 0; k < 4; ++k)
      glVertexAttribPointer(3 + k, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                            Offset(base + offsetof(MeshInstance, model) + k * sizeof(glm::vec4)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          Offset(base + offsetof(MeshInstance, color)));
    glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, Offset(0),
                            static_cast<GLsizei>(count));
    ++_drawCalls;
    first += count;
  }
  glBindVertexArray(0);
}

// Refills the stream and leaves its vertex array bound for the caller's glDrawElements. The buffer
// names stay the same, so the attribute setup from the constructor remains valid.
void GlRenderer::DrawStream(Stream& stream, const void* vertices, size_t vertexBytes,
                            const std::vector<uint32_t>& indices) {
  glBindVertexArray(stream.vao);
  glBindBuffer(GL_ARRAY_BUFFER, stream.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, stream.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STREAM_DRAW);
}

// The atlas passed as glyphs must be the one the list's text was built with, since the UI vertices
// hold coordinates in it.
void GlRenderer::Render(const DrawList& list, const GlyphAtlas& glyphs) {
  if (!_initialized) return;
  ++_frame;
  _drawCalls = 0;
  const RenderSettings& s = list.settings;
  glViewport(0, 0, list.width, list.height);
  // The scissor and the write masks limit glClear too, so they are reset before it.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  UploadGlyphs(glyphs);
  LoadAtlasTexture();
  // The two calls above may change the active unit and its binding, so the bindings for the passes
  // are made after them.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _atlasTexture);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, _glyphTexture);
  glActiveTexture(GL_TEXTURE0);

  // Sky.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(_sky->id);
  SetLighting(*_sky, list);
  _sky->Mat4("uInverseViewProjection", list.hasCamera ? glm::inverse(list.viewProjection) : glm::mat4(1.0f));
  _sky->Vec3("uZenith", s.skyZenith);
  _sky->Vec3("uWaterDeep", s.waterDeep);
  _sky->Int("uHasCamera", list.hasCamera ? 1 : 0);
  glBindVertexArray(_quadVao);
  glDrawArrays(GL_TRIANGLES, 6, 3);
  ++_drawCalls;

  if (list.hasCamera) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    DrawMeshes(list.opaque, list);
    glDisable(GL_CULL_FACE);

    // Water is drawn before blending is turned on and still writes depth, so it hides later passes
    // that lie beneath it.
    if (s.drawWater) {
      glUseProgram(_water->id);
      SetLighting(*_water, list);
      _water->Mat4("uViewProjection", list.viewProjection);
      _water->Vec3("uWaterCentre", {list.cameraPosition.x, s.waterLevel, list.cameraPosition.z});
      _water->Float("uWaterExtent", s.waterExtent);
      _water->Float("uTime", static_cast<float>(list.time));
      _water->Vec3("uDeep", s.waterDeep);
      _water->Vec3("uShallow", s.waterShallow);
      glBindVertexArray(_quadVao);
      glDrawArrays(GL_TRIANGLES, 0, 6);
      ++_drawCalls;
    }

    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over an opaque 1 gives 0.5 + 0.5 =
    // 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended things are tested against depth but do not write it, so they cannot cut holes in
    // each other; the list's order decides what ends up on top.
    glDepthMask(GL_FALSE);
    if (!list.shadowIndices.empty()) {
      glUseProgram(_world->id);
      _world->Mat4("uToClip", list.viewProjection);
      glEnable(GL_POLYGON_OFFSET_FILL);
      // The negative offset pulls the shadow towards the viewer in depth, so it wins against the
      // surface it lies on.
      glPolygonOffset(-1.0f, -4.0f);
      glDepthFunc(GL_LEQUAL);
      DrawStream(*_shadowStream, list.shadowVertices.data(), list.shadowVertices.size() * sizeof(WorldVertex),
                 list.shadowIndices);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(list.shadowIndices.size()), GL_UNSIGNED_INT,
                     Offset(0));
      ++_drawCalls;
      glDisable(GL_POLYGON_OFFSET_FILL);
      glDepthFunc(GL_LESS);
    }
    if (!list.transparent.empty()) {
      glEnable(GL_CULL_FACE);
      DrawMeshes(list.transparent, list);
      glDisable(GL_CULL_FACE);
    }
    if (!list.worldIndices.empty()) {
      glUseProgram(_world->id);
      _world->Mat4("uToClip", list.viewProjection);
      DrawStream(*_worldStream, list.worldVertices.data(), list.worldVertices.size() * sizeof(WorldVertex),
                 list.worldIndices);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(list.worldIndices.size()), GL_UNSIGNED_INT,
                     Offset(0));
      ++_drawCalls;
    }
  }

  // UI on top of everything, in its own order.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  if (!list.uiBatches.empty()) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_ui->id);
    // All UI batches share one upload and each draws its slice of the indices: a first index of 30
    // starts at byte 120.
    DrawStream(*_uiStream, list.uiVertices.data(), list.uiVertices.size() * sizeof(UiVertex), list.uiIndices);
    for (const UiBatch& b : list.uiBatches) {
      _ui->Mat4("uToClip", b.canvasToClip);
      if (b.scissor) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(b.scissorRect.x, b.scissorRect.y, b.scissorRect.width, b.scissorRect.height);
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                     Offset(b.firstIndex * sizeof(uint32_t)));
      ++_drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
  }
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);

  // Free the buffers of meshes that are gone or long unused.
  if (_frame % 120 == 0) {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
      if (it->second->owner.expired() || _frame - it->second->lastUsed > kMeshIdleFrames) {
        it = _meshes.erase(it);
      } else {
        ++it;
      }
    }
  }
}

}  // namespace render
