/*
 * Turns a camera's lens settings and its transform's pose into view and projection matrices, point
 * conversions and picking rays. Enabling and disabling maintain one process-wide list of cameras,
 * which the static lookups search. The projection matrix, the world/viewport conversions and the
 * rays take their lens from one sanitising helper, so they agree on field of view, size and aspect
 * even when the authored fields are unusable. Screen conversions only scale by the pixel size and
 * pass through viewport space.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Shared by all worlds, hence the world check in each lookup. The order is enable order: a camera
// that is disabled and enabled again goes to the back.
std::vector<Ref<Camera>>& Enabled() {
  static std::vector<Ref<Camera>> cameras;
  return cameras;
}

// The lens with unusable values replaced by the nearest usable ones.
struct Lens {
  // Half the view's height at distance 1; multiplied by a depth it gives the half height there.
  float tanHalf;     // perspective: tan(fov / 2)
  float halfHeight;  // orthographic
  float nearPlane;
  float farPlane;
  float aspect;
};

Lens LensOf(const Camera& c) {
  Lens l{};
  float fov = std::isfinite(c.fieldOfView) ? std::clamp(c.fieldOfView, 0.01f, 179.0f) : 60.0f;
  l.tanHalf = std::tan(glm::radians(fov) * 0.5f);
  // A negative size is kept and mirrors the view on both axes, since the half width is derived
  // from it; only zero, which would divide by zero, and non-finite values fall back to 5.
  l.halfHeight = std::isfinite(c.orthographicSize) && c.orthographicSize != 0.0f ? c.orthographicSize : 5.0f;
  // An orthographic near plane may lie behind the camera, but a perspective one has to stay in
  // front of it.
  float minNear = c.orthographic ? -1e6f : 1e-4f;
  l.nearPlane = std::isfinite(c.nearClipPlane) ? std::max(c.nearClipPlane, minNear) : 0.3f;
  l.farPlane = std::isfinite(c.farClipPlane) ? std::max(c.farClipPlane, l.nearPlane + 1e-3f) : 1000.0f;
  l.aspect = c.aspect();
  return l;
}

}  // namespace

// ---------------------------------------------------------------- registry and screen

void Camera::OnEnable() {
  auto& list = Enabled();
  // Refs whose camera is gone are dropped here too, so the list does not collect dead entries.
  list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Camera>& c) { return !c; }), list.end());
  list.emplace_back(this);
}

void Camera::OnDisable() {
  auto& list = Enabled();
  list.erase(std::remove_if(list.begin(), list.end(),
                            [this](const Ref<Camera>& c) { return !c || c.Raw() == this; }),
             list.end());
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  World* current = World::Current();
  for (const Ref<Camera>& ref : Enabled()) {
    Camera* c = ref.Get();
    if (c && c->world() == current && c->isActiveAndEnabled()) out.push_back(c);
  }
  return out;
}

Camera* Camera::main() {
  World* current = World::Current();
  for (const Ref<Camera>& ref : Enabled()) {
    Camera* c = ref.Get();
    if (c && c->world() == current && c->isActiveAndEnabled() && c->gameObject()->CompareTag("MainCamera"))
      return c;
  }
  return nullptr;
}

int Camera::pixelWidth() const {
  const World* w = world();
  return w ? w->screenWidth() : kReferenceWidth;
}

int Camera::pixelHeight() const {
  const World* w = world();
  return w ? w->screenHeight() : kReferenceHeight;
}

float Camera::aspect() const {
  if (_aspect > 0.0f) return _aspect;
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

void Camera::SetAspect(float value) {
  // Written as a negated comparison so that NaN is refused as well; the previous aspect then stays
  // in force.
  if (!(value > 0.0f) || !std::isfinite(value)) {
    Log::Warning("Camera aspect refused: " + std::to_string(value));
    return;
  }
  _aspect = value;
}

void Camera::ResetAspect() { _aspect = 0.0f; }

// ---------------------------------------------------------------- matrices

glm::mat4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  // The pose leaves out the transform's scale, so scaling the object does not distort the view.
  glm::mat4 pose = glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
  // The camera looks along its local +Z, the view space along -Z: a point 10 units ahead has local
  // z 10 and ends up at -10.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
  Lens l = LensOf(*this);
  if (orthographic) {
    float h = l.halfHeight;
    return glm::ortho(-h * l.aspect, h * l.aspect, -h, h, l.nearPlane, l.farPlane);
  }
  return glm::perspective(2.0f * std::atan(l.tanHalf), l.aspect, l.nearPlane, l.farPlane);
}

// ---------------------------------------------------------------- conversions

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const Transform* t = transform();
  glm::vec3 local = glm::inverse(t->rotation()) * (world - t->position());
  Lens l = LensOf(*this);
  float halfH = l.halfHeight;
  if (!orthographic) {
    // On the camera's own plane the point has no image; keep the sign and avoid dividing by 0.
    float z = std::fabs(local.z) < 1e-7f ? std::copysign(1e-7f, local.z) : local.z;
    // With a 60 degree field of view at depth 10, halfH is about 5.77, so a local y of 2.89 maps
    // to viewport y 0.75. Behind the camera halfH is negative, which mirrors x and y.
    halfH = z * l.tanHalf;
  }
  float halfW = halfH * l.aspect;
  return {local.x / halfW * 0.5f + 0.5f, local.y / halfH * 0.5f + 0.5f, local.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  Lens l = LensOf(*this);
  // Inverse of WorldToViewportPoint. In perspective a viewport z of 0 collapses every point onto
  // the camera's position, so callers need a real depth.
  float halfH = orthographic ? l.halfHeight : viewport.z * l.tanHalf;
  float halfW = halfH * l.aspect;
  glm::vec3 local((viewport.x * 2.0f - 1.0f) * halfW, (viewport.y * 2.0f - 1.0f) * halfH, viewport.z);
  const Transform* t = transform();
  return t->position() + t->rotation() * local;
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
  return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()),
          screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
  return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()),
          viewport.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
  Lens l = LensOf(*this);
  glm::vec3 onNear = ViewportToWorldPoint(glm::vec3(viewport.x, viewport.y, l.nearPlane));
  if (orthographic) return Ray(onNear, transform()->forward());
  // Perspective rays fan out from the camera's position, and the clamped near distance keeps the
  // two points apart; orthographic rays are all parallel to forward.
  return Ray(onNear, onNear - transform()->position());
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
