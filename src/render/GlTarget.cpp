/*
 * Creates an offscreen framebuffer from renderbuffers and copies its pixels to memory. Create
 * builds a drawing framebuffer and, when multisampled, a second single-sample one; Bind directs
 * drawing to the first, and Read resolves into the second before fetching pixels. Zero ids mean
 * that nothing is held, which lets Destroy run repeatedly and Read refuse an empty target.
 */
#include "render/GlTarget.h"

#include <algorithm>

#include "render/GlHeaders.h"

namespace render {

GlTarget::~GlTarget() { Destroy(); }

void GlTarget::Destroy() {
  if (_fbo) glDeleteFramebuffers(1, &_fbo);
  if (_resolveFbo) glDeleteFramebuffers(1, &_resolveFbo);
  if (_color) glDeleteRenderbuffers(1, &_color);
  if (_depth) glDeleteRenderbuffers(1, &_depth);
  if (_resolveColor) glDeleteRenderbuffers(1, &_resolveColor);
  _fbo = _resolveFbo = _color = _depth = _resolveColor = 0;
}

bool GlTarget::Create(int width, int height, int samples, std::string& error) {
  // Frees the earlier buffers first, so a failed Create leaves the target empty, not with its old
  // contents.
  Destroy();
  GLint maxSize = 0, maxSamples = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  if (width < 1 || height < 1 || width > maxSize || height > maxSize) {
    error = "the size " + std::to_string(width) + "x" + std::to_string(height) + " is not between 1 and " +
            std::to_string(maxSize) + " pixels";
    return false;
  }
  _width = width;
  _height = height;
  // Asking for 8 where the GL offers 4 gives 4; where it offers 1, the next line turns the result
  // into 0, so _samples is either 0 or at least 2.
  _samples = samples > 1 ? std::min(samples, static_cast<int>(maxSamples)) : 0;
  if (_samples < 2) _samples = 0;
  auto makeBuffers = [&](unsigned& fbo, unsigned& color, unsigned* depth, int n) {
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    // A count of 0 makes ordinary single-sample storage, so one call serves both framebuffers.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    if (depth) {
      glGenRenderbuffers(1, depth);
      glBindRenderbuffer(GL_RENDERBUFFER, *depth);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_DEPTH24_STENCIL8, width, height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, *depth);
    }
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  };
  bool ok = makeBuffers(_fbo, _color, &_depth, _samples);
  // The resolve framebuffer needs no depth, as only colour is blitted into it.
  if (ok && _samples > 0) ok = makeBuffers(_resolveFbo, _resolveColor, nullptr, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  if (!ok) {
    Destroy();
    error = "the GL cannot make an offscreen framebuffer of " + std::to_string(width) + "x" +
            std::to_string(height);
    return false;
  }
  return true;
}

void GlTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, _fbo); }

void GlTarget::ReadBound(int width, int height, Image8& out) {
  out.width = width;
  out.height = height;
  out.channels = 3;
  out.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 3u, 0);
  // The default alignment of 4 would pad rows: 5 RGB pixels take 15 bytes but would be written as
  // 16, overrunning the tightly sized buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, out.pixels.data());
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // GL returns the bottom row first.
  ImageFile::FlipRows(out);
}

bool GlTarget::Read(Image8& out) const {
  if (!_fbo) return false;
  if (_samples > 0) {
    // glReadPixels cannot read a multisampled framebuffer, so the samples are first averaged into
    // the resolve one. Source and destination rectangles must be equal for such a blit.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFbo);
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, _resolveFbo);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
  }
  ReadBound(_width, _height, out);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

}  // namespace render
