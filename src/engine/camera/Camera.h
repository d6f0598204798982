#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/camera/Ray.h"
#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/data/Reflection.h"
#include "engine/math/Color.h"

namespace engine {

// A camera: the lens (perspective or orthographic) and the conversions between world, viewport
// and screen. It looks along its transform's forward (+Z); up is the transform's up.
//
// Coordinates: viewport x and y run 0..1 from the bottom-left corner; screen points are pixels
// from the bottom-left corner (y up, like common engines; a window front end with y down flips it
// when it feeds touches in). The z of a screen or viewport point is the distance in world units in
// front of the camera along its forward axis (negative: behind it).
// Matrices follow OpenGL: view space looks down -Z, clip space z runs -1..1.
class Camera : public Behaviour {
 public:
  ENGINE_COMPONENT(Camera, Behaviour)
  static void Reflect(TypeBuilder<Camera>& t) {
    t.Field("orthographic", &Camera::orthographic)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask);
  }

  // Headless runs use the reference screen, a portrait phone.
  static constexpr int kReferenceWidth = World::kReferenceScreenWidth;
  static constexpr int kReferenceHeight = World::kReferenceScreenHeight;

  // The first enabled camera tagged "MainCamera" (in enable order) of the current world, or null.
  static Camera* main();
  // Every enabled camera of the current world, in enable order.
  static std::vector<Camera*> allCameras();

  // ---- authored fields
  bool orthographic = false;
  float fieldOfView = 60.0f;      // vertical, degrees (perspective)
  float orthographicSize = 5.0f;  // half the view's height in world units (orthographic)
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;  // draw order among cameras, lower first
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  int cullingMask = -1;  // layers drawn, one bit per layer

  // Width / height: the screen's unless set explicitly.
  float aspect() const;
  void SetAspect(float value);
  void ResetAspect();
  // The size of the screen of the camera's world (World::screenWidth/screenHeight).
  int pixelWidth() const;
  int pixelHeight() const;

  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 projectionMatrix() const;

  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
  // A ray from the near plane through the point (z is ignored).
  Ray ViewportPointToRay(const glm::vec3& viewport) const;
  Ray ScreenPointToRay(const glm::vec3& screen) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  float _aspect = 0.0f;  // 0: follow the screen
};

}  // namespace engine
