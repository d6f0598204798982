#pragma once

#include <glm/glm.hpp>

namespace render {

// The look of the world around the scene: sky, sun, water and blob shadows. The renderer's own
// settings (scenes do not author them yet); the defaults are the game's bright daylight.
struct RenderSettings {
  // Sky gradient, straight up and at the horizon (also the fog colour far away).
  glm::vec3 skyZenith{0.33f, 0.62f, 0.93f};
  glm::vec3 skyHorizon{0.80f, 0.92f, 0.99f};
  // The one directional light: the direction it shines in (towards the ground) and its colour.
  glm::vec3 sunDirection{-0.45f, -0.80f, 0.38f};
  glm::vec3 sunColor{0.62f, 0.58f, 0.50f};
  // Light from every side, mixed from the sky's colour (normals up) to the ground's (down).
  glm::vec3 ambientSky{0.52f, 0.56f, 0.64f};
  glm::vec3 ambientGround{0.36f, 0.33f, 0.32f};
  // Fog: none nearer than fogStart, the horizon colour at fogEnd (world units from the camera).
  float fogStart = 60.0f;
  float fogEnd = 260.0f;

  // The sea: a plane at waterLevel reaching waterExtent units every way from the camera's spot.
  bool drawWater = true;
  float waterLevel = -0.25f;
  float waterExtent = 600.0f;
  glm::vec3 waterDeep{0.06f, 0.42f, 0.66f};
  glm::vec3 waterShallow{0.20f, 0.70f, 0.82f};

  // Blob shadows: a soft dark disc under every renderer that casts shadows and is small enough to
  // be a thing rather than ground (at most shadowMaxSize across). It lies on the top of the highest
  // large receiving renderer under the object's centre (an island, a deck), else on the water. It
  // fades out as the object rises shadowMaxHeight above that surface.
  bool drawShadows = true;
  glm::vec3 shadowColor{0.05f, 0.08f, 0.12f};
  float shadowStrength = 0.42f;  // the disc's alpha on its surface
  float shadowMaxHeight = 4.0f;
  float shadowMaxSize = 5.0f;
  // How far an object may sink into a surface (or below the water line) and still cast on it.
  float shadowSurfaceTolerance = 0.3f;
  // The disc's radius: half the object's width × (shadowSpread + shadowSpreadPerUnit × its height
  // above the surface), so the shadow of a rising object widens as it fades.
  float shadowSpread = 1.45f;
  float shadowSpreadPerUnit = 0.15f;
  // How far the disc floats over its surface (against depth fighting).
  float shadowLift = 0.02f;
};

}  // namespace render
