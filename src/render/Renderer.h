#pragma once

#include <string>

#include "render/DrawList.h"
#include "render/DrawListBuilder.h"
#include "render/GlRenderer.h"

namespace engine {
class World;
}

namespace render {

// The renderer as the front end uses it: builds the draw list of a world and draws it into the
// bound framebuffer. Needs a current GL context from Initialize until it is destroyed.
class Renderer {
 public:
  bool Initialize(std::string& error) { return _gl.Initialize(error); }

  // One frame of `world` (which must be World::Current()) at width × height pixels.
  void Render(engine::World& world, int width, int height) {
    _builder.Build(world, width, height, _list);
    _gl.Render(_list, _builder.glyphAtlas());
  }

  RenderSettings& settings() { return _builder.settings; }
  const DrawList& drawList() const { return _list; }
  DrawListBuilder& builder() { return _builder; }
  int lastDrawCalls() const { return _gl.lastDrawCalls(); }

 private:
  DrawListBuilder _builder;
  GlRenderer _gl;
  DrawList _list;
};

}  // namespace render
