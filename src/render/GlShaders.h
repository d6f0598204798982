#pragma once

#include <string>

namespace render {

// The renderer's shader sources, written once in the common subset of GLSL 3.30 and GLSL ES 3.00;
// Source() puts the version header of the running GL in front.
class GlShaders {
 public:
  enum class Stage { Vertex, Fragment };
  enum class Program { Mesh, Water, Sky, World, Ui };

  // "#version 330 core" natively, "#version 300 es" with default precisions on the web.
  static const char* Header();
  static std::string Source(Program program, Stage stage);
  static const char* Name(Program program);
};

}  // namespace render
