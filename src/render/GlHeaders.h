#pragma once

// OpenGL without a loader: desktop GL 3.3 core functions straight from libGL, OpenGL ES 3.0 on the
// web. Only what both have is used (no base instances, no geometry shaders, no glPolygonMode).
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
#endif
