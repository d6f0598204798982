/*
 * Checks the camera's conversions between world, viewport, screen and ray space, its default
 * screen size and the choice of the main camera. The fixture gives each test a fresh world with
 * one camera tagged MainCamera; a test then sets the transform or projection fields and compares
 * results within a tolerance. The pixel figures rest on the 1080 by 1920 screen that a world has
 * until SetScreenSize accepts another.
 */
#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace {

using engine::Camera;

// Checks are per component and non-fatal, so one call can report several wrong axes; the text
// tells loop passes apart.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance, const char* what) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    camera = world.CreateGameObject("Main Camera")->AddComponent<Camera>();
    // Camera::main() selects by this tag, so the last test depends on it.
    camera->gameObject()->SetTag("MainCamera");
  }
  engine::World world;
  Camera* camera = nullptr;
};

TEST_F(CameraTest, HeadlessScreenIsThePortraitReference) {
  EXPECT_EQ(camera->pixelWidth(), 1080);
  EXPECT_EQ(camera->pixelHeight(), 1920);
  EXPECT_FLOAT_EQ(camera->aspect(), 1080.0f / 1920.0f);
  // An explicit 2.0 replaces the 0.5625 derived from 1080 / 1920.
  camera->SetAspect(2.0f);
  EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
  camera->ResetAspect();
  // The capture has to exist before the refused call to catch its message.
  engine::LogCapture capture;
  EXPECT_FALSE(world.SetScreenSize(0, 100));
  EXPECT_TRUE(capture.Contains("Screen size refused"));
  EXPECT_EQ(camera->pixelWidth(), 1080);
  // The screen is the camera's world's: another world keeps its own.
  {
    engine::World other;
    EXPECT_TRUE(other.SetScreenSize(800, 600));
    Camera* wide = other.CreateGameObject("Wide")->AddComponent<Camera>();
    EXPECT_FLOAT_EQ(wide->aspect(), 800.0f / 600.0f);
  }
  EXPECT_EQ(camera->pixelWidth(), 1080);
}

TEST_F(CameraTest, ScreenYGrowsUpwardsAndTheCentreIsOnTheAxis) {
  camera->transform()->SetPosition({1, 2, -10});
  // The unrotated camera looks along +z from z = -10, so this point lies 10 units ahead. It lands
  // at half of 1080 and half of 1920, and the screen z carries the depth of 10.
  glm::vec3 centre = camera->WorldToScreenPoint({1, 2, 0});
  ExpectNear(centre, {540, 960, 10}, 1e-3f, "centre");
  EXPECT_GT(camera->WorldToScreenPoint({1, 3, 0}).y, 960.0f);  // above → higher on screen
  EXPECT_GT(camera->WorldToScreenPoint({2, 2, 0}).x, 540.0f);  // right → right
  EXPECT_LT(camera->WorldToScreenPoint({1, 2, -20}).z, 0.0f);  // behind the camera
  // The top edge of the view at distance d is d·tan(fov/2) above the axis.
  float top = 10.0f * std::tan(glm::radians(30.0f));
  // The 30 degrees is half the default vertical field of view. At depth 10 that gives about 5.77
  // units above the axis, which must map to the top row, 1920.
  EXPECT_NEAR(camera->WorldToScreenPoint({1, 2 + top, 0}).y, 1920.0f, 1e-2f);
}

TEST_F(CameraTest, WorldScreenRoundTripForBothProjections) {
  camera->transform()->SetPosition({3, 12, -8});
  camera->transform()->SetEulerAngles({50, 20, 5});
  const glm::vec3 points[] = {{0, 0, 0}, {4, 1, 3}, {-6, 2, 10}, {3, 9, -5}};
  for (bool ortho : {false, true}) {
    camera->orthographic = ortho;
    camera->orthographicSize = 7.0f;
    for (const glm::vec3& p : points) {
      // The depth kept in screen z is what allows the way back to a full 3D point; x and y alone
      // would only give a line.
      glm::vec3 screen = camera->WorldToScreenPoint(p);
      ExpectNear(camera->ScreenToWorldPoint(screen), p, 2e-3f, ortho ? "ortho" : "perspective");
      glm::vec3 viewport = camera->WorldToViewportPoint(p);
      ExpectNear(camera->ViewportToWorldPoint(viewport), p, 2e-3f, "viewport");
      // Pixel values are up to 1920 times the viewport values, and rounding errors grow with them,
      // hence the looser tolerance.
      ExpectNear(camera->ViewportToScreenPoint(viewport), screen, 1e-2f, "viewport to screen");
    }
  }
}

TEST_F(CameraTest, MatricesAgreeWithThePointConversions) {
  camera->transform()->SetPosition({-2, 5, -6});
  camera->transform()->SetEulerAngles({30, -15, 0});
  camera->fieldOfView = 45.0f;
  for (bool ortho : {false, true}) {
    camera->orthographic = ortho;
    // Vectors are columns here, so the view matrix on the right is applied first.
    glm::mat4 vp = camera->projectionMatrix() * camera->worldToCameraMatrix();
    for (const glm::vec3& p : {glm::vec3(0, 0, 0), glm::vec3(1, 2, 3), glm::vec3(-3, 1, 8)}) {
      glm::vec4 clip = vp * glm::vec4(p, 1.0f);
      // The division by w brings perspective clip coordinates to the -1 to 1 range; 0 then maps to
      // 0.5, the middle of the viewport.
      glm::vec3 ndc = glm::vec3(clip) / clip.w;
      glm::vec3 viewport = camera->WorldToViewportPoint(p);
      EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-4f);
      EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-4f);
      EXPECT_GT(ndc.z, -1.0f);  // in front of the near plane, inside the depth range
      EXPECT_LT(ndc.z, 1.0f);
    }
  }
}

TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlaneThroughThePoint) {
  camera->transform()->SetPosition({0, 10, -10});
  camera->transform()->LookAt({0, 0, 0});
  glm::vec3 screen(200, 1500, 0);
  for (bool ortho : {false, true}) {
    camera->orthographic = ortho;
    engine::Ray ray = camera->ScreenPointToRay(screen);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // Depth 25 picks a second point under the same pixel, beyond the near plane, so the direction
    // from the ray's origin to it must equal the ray's own.
    glm::vec3 far = camera->ScreenToWorldPoint({screen.x, screen.y, 25.0f});
    glm::vec3 towards = glm::normalize(far - ray.origin);
    ExpectNear(towards, ray.direction, 1e-4f, ortho ? "ortho" : "perspective");
    // The dot product measures along the view axis. The plain distance to the camera would be too
    // long, as this pixel is off centre.
    float depth = glm::dot(ray.origin - camera->transform()->position(), camera->transform()->forward());
    EXPECT_NEAR(depth, camera->nearClipPlane, 1e-4f);
  }
}

TEST_F(CameraTest, MainIsTheEnabledTaggedCamera) {
  EXPECT_EQ(Camera::main(), camera);
  auto* other = world.CreateGameObject("Other")->AddComponent<Camera>();
  // An untagged camera appears in allCameras but does not compete for main.
  EXPECT_EQ(Camera::main(), camera);
  EXPECT_EQ(Camera::allCameras().size(), 2u);
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);  // the other one is not tagged
  other->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), other);
  // No Step runs before the next check, so a destroyed camera must drop out at once. The first
  // camera is still disabled, which leaves none.
  engine::Destroy(other->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
  camera->SetEnabled(true);
  EXPECT_EQ(Camera::main(), camera);
  {
    engine::World elsewhere;  // cameras of another world are not this world's main
    auto* foreign = elsewhere.CreateGameObject("Foreign")->AddComponent<Camera>();
    foreign->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), camera);
  }
}

}  // namespace
