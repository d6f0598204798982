/*
 * Assembles complete GLSL source text for each program from string pieces; it makes no GL calls.
 * Source joins the version header, the lighting block for the lit fragment stages, and the stage's
 * own body. Mesh, water and sky fragments use uniforms and functions that only kLighting declares,
 * while world and UI share one unlit fragment shader. Vertex outputs must match the fragment
 * inputs by name and type, and attribute locations must match the caller's vertex layout.
 */
#include "render/GlShaders.h"

namespace render {

namespace {

// Flat shading: the face normal from the screen-space derivatives of the world position, turned
// towards the camera (back faces are culled, so what is seen faces it). Hemisphere ambient, one
// sun, distance fog to the horizon colour.
constexpr const char* kLighting = R"(
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform vec2 uFog;  // start, end

vec3 FlatNormal(vec3 world) {
  vec3 n = normalize(cross(dFdx(world), dFdy(world)));
  if (dot(n, uCameraPosition - world) < 0.0) n = -n;
  return n;
}

vec3 Light(vec3 albedo, vec3 n) {
  float sun = max(dot(n, -uSunDirection), 0.0);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  return albedo * (ambient + uSunColor * sun);
}

vec3 Fog(vec3 color, vec3 world) {
  float d = length(world - uCameraPosition);
  float f = clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  return mix(color, uFogColor, f * f);
}
)";

// The instance matrix comes as four columns, one per location from 3 to 6, since an attribute
// holds at most four floats. No normal is read: the fragment stage derives it from vWorld, which
// must therefore stay in world space.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec4 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec4 vColor;
out vec4 fragColor;
void main() {
  vec3 n = FlatNormal(vWorld);
  fragColor = vec4(Fog(Light(vColor.rgb, n), vWorld), vColor.a);
}
)";

// Scales x and z only, so the sea stays level: with extent 500, corner (1, -1) lands at centre +
// (500, 0, -500).
constexpr const char* kWaterVertex = R"(
layout(location = 0) in vec2 aCorner;  // -1..1
uniform mat4 uViewProjection;
uniform vec3 uWaterCentre;
uniform float uWaterExtent;
out vec3 vWorld;
void main() {
  vWorld = uWaterCentre + vec3(aCorner.x, 0.0, aCorner.y) * uWaterExtent;
  gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

// h peaks at 2 * 0.30 + 2.5 * 0.16 = 1.0, so the deep to shallow mix runs from 0.20 to 0.64.
// Fresnel nears 1 at grazing angles and pulls the colour at most 55% towards the fog colour.
constexpr const char* kWaterFragment = R"(
in vec3 vWorld;
uniform float uTime;
uniform vec3 uDeep;
uniform vec3 uShallow;
out vec4 fragColor;
void main() {
  vec2 p = vWorld.xz;
  float t = uTime;
  // Crossing swells and quicker ripples tint the flat sea; no geometry moves.
  float swell = sin(dot(p, vec2(0.23, 0.11)) + t * 0.6) + sin(dot(p, vec2(-0.13, 0.29)) - t * 0.5);
  float ripple = sin(dot(p, vec2(0.51, -0.37)) + t * 1.1) + sin(dot(p, vec2(-0.71, -0.53)) - t * 1.4) +
                 sin(dot(p, vec2(0.93, 0.61)) + t * 1.7) * 0.5;
  float h = swell * 0.30 + ripple * 0.16;  // about -1..1
  vec3 c = mix(uDeep, uShallow, clamp(0.42 + 0.22 * h, 0.0, 1.0));
  c += vec3(0.85, 0.93, 1.0) * smoothstep(0.45, 0.95, h) * 0.12;
  vec3 view = normalize(uCameraPosition - vWorld);
  float fresnel = pow(1.0 - clamp(view.y, 0.0, 1.0), 5.0);
  c = mix(c, uFogColor, fresnel * 0.55);
  vec3 n = vec3(0.0, 1.0, 0.0);
  c = c * (0.78 + 0.22 * max(dot(n, -uSunDirection), 0.0));
  fragColor = vec4(Fog(c, vWorld), 1.0);
}
)";

// Unprojects each corner at clip z = 1, the far plane; the divide by w turns it into a world
// point. The triangle itself sits at clip depth 0, so with depth writes on it could hide farther
// geometry drawn later.
constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec2 aCorner;  // a triangle covering the screen
uniform mat4 uInverseViewProjection;
out vec3 vFar;
out float vScreenY;
void main() {
  vec4 far = uInverseViewProjection * vec4(aCorner, 1.0, 1.0);
  vFar = far.xyz / far.w;
  vScreenY = aCorner.y * 0.5 + 0.5;
  gl_Position = vec4(aCorner, 0.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(
in vec3 vFar;
in float vScreenY;
uniform vec3 uZenith;
uniform int uHasCamera;
uniform vec3 uWaterDeep;
out vec4 fragColor;
void main() {
  if (uHasCamera == 0) {
    fragColor = vec4(mix(uFogColor, uZenith, clamp(vScreenY, 0.0, 1.0)), 1.0);
    return;
  }
  vec3 dir = normalize(vFar - uCameraPosition);
  float up = dir.y;
  vec3 c = mix(uFogColor, uZenith, smoothstep(0.0, 0.55, up));
  if (up < 0.0) c = mix(uFogColor, mix(uWaterDeep, uFogColor, 0.5), smoothstep(0.0, -0.4, up));
  float sun = max(dot(dir, -uSunDirection), 0.0);
  c += vec3(1.0, 0.97, 0.9) * (pow(sun, 400.0) * 0.9 + pow(sun, 12.0) * 0.10);
  fragColor = vec4(c, 1.0);
}
)";

// Sprites, particles, trails and blob shadows (world space), and the UI (canvas space): the same
// fragment shader, told by the vertex what to sample.
constexpr const char* kWorldVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform mat4 uToClip;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
  vUv = aUv;
  vColor = aColor;
  vMode = aMode;
  gl_Position = uToClip * vec4(aPosition, 1.0);
}
)";

// Must keep the same outputs as kWorldVertex, because both feed kTexturedFragment.
constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform mat4 uToClip;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
  vUv = aUv;
  vColor = aColor;
  vMode = aMode;
  gl_Position = uToClip * vec4(aPosition, 0.0, 1.0);
}
)";

// Mode 1 tints the atlas image, 2 takes glyph coverage from the red channel as alpha, 3 is a disc
// solid to 0.55 of its radius, 4 a glow fading from the centre, and other values give the plain
// vertex colour. Adding 0.5 rounds, so an interpolated 1.9999 still means 2; the vertices of a
// triangle must share one mode.
constexpr const char* kTexturedFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vMode;
uniform sampler2D uAtlas;
uniform sampler2D uGlyphs;
out vec4 fragColor;
void main() {
  int mode = int(vMode + 0.5);
  vec4 c = vColor;
  if (mode == 1) {
    c *= texture(uAtlas, vUv);
  } else if (mode == 2) {
    c.a *= texture(uGlyphs, vUv).r;
  } else if (mode == 3) {
    float r = length(vUv * 2.0 - 1.0);
    c.a *= 1.0 - smoothstep(0.55, 1.0, r);
  } else if (mode == 4) {
    float k = clamp(1.0 - length(vUv * 2.0 - 1.0), 0.0, 1.0);
    c.a *= k * k * (3.0 - 2.0 * k);
  }
  if (c.a <= 0.002) discard;
  fragColor = c;
}
)";

}  // namespace

// Has to come first in the source, as GLSL allows only comments and white space before #version.
const char* GlShaders::Header() {
#if defined(__EMSCRIPTEN__)
  // GLSL ES gives fragment shaders no default float precision, so one must be declared.
  return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
  return "#version 330 core\n";
#endif
}

const char* GlShaders::Name(Program program) {
  switch (program) {
    case Program::Mesh: return "mesh";
    case Program::Water: return "water";
    case Program::Sky: return "sky";
    case Program::World: return "world";
    case Program::Ui: return "ui";
  }
  return "?";
}

// kLighting goes before the body because GLSL needs declarations before use, and only into
// fragment stages because dFdx and dFdy do not exist in vertex shaders. A body must not declare
// its uniforms again.
std::string GlShaders::Source(Program program, Stage stage) {
  std::string s = Header();
  const bool vertex = stage == Stage::Vertex;
  switch (program) {
    case Program::Mesh:
      if (!vertex) s += kLighting;
      s += vertex ? kMeshVertex : kMeshFragment;
      break;
    case Program::Water:
      if (!vertex) s += kLighting;
      s += vertex ? kWaterVertex : kWaterFragment;
      break;
    case Program::Sky:
      if (!vertex) s += kLighting;
      s += vertex ? kSkyVertex : kSkyFragment;
      break;
    case Program::World: s += vertex ? kWorldVertex : kTexturedFragment; break;
    case Program::Ui: s += vertex ? kUiVertex : kTexturedFragment; break;
  }
  return s;
}

}  // namespace render
