#pragma once

#include <string>

#include "render/ImageFile.h"

namespace render {

// An offscreen framebuffer of a fixed size (colour and depth), multisampled when asked and the GL
// allows it, for screenshots at an exact size whatever the window is. Needs a current GL context
// for its whole life.
class GlTarget {
 public:
  GlTarget() = default;
  ~GlTarget();
  GlTarget(const GlTarget&) = delete;
  GlTarget& operator=(const GlTarget&) = delete;

  // False with `error` set when the GL cannot make it. `samples` 0 or 1: no multisampling; more is
  // capped to what the GL offers.
  bool Create(int width, int height, int samples, std::string& error);
  int width() const { return _width; }
  int height() const { return _height; }
  int samples() const { return _samples; }

  // Makes it the draw target (the renderer then draws into it).
  void Bind() const;
  // Resolves the samples and reads the picture as RGB, rows top first. Leaves the default
  // framebuffer bound.
  bool Read(Image8& out) const;
  // Reads the bound framebuffer's (e.g. the window's) pixels as RGB, rows top first.
  static void ReadBound(int width, int height, Image8& out);

 private:
  void Destroy();

  int _width = 0, _height = 0, _samples = 0;
  unsigned _fbo = 0, _color = 0, _depth = 0;
  unsigned _resolveFbo = 0, _resolveColor = 0;
};

}  // namespace render
