#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;
using uitest::ExpectRect;

namespace {

class RectTransformTest : public uitest::UiFixture {};

struct RectCase {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  // Expected local rect and pivot position inside a 400 x 200 parent whose pivot is its centre.
  float x, y, w, h;
  float px, py;
};

TEST_F(RectTransformTest, RectsFromAnchorsPivotAndSizeDelta) {
  // Parent: 400 x 200 world-space canvas, pivot at its centre: local rect (-200, -100) .. (200, 100).
  Canvas* canvas = MakeCanvas("Canvas");
  canvas->renderMode = RenderMode::WorldSpace;
  canvas->GetComponent<RectTransform>()->sizeDelta = {400, 200};
  const RectCase cases[] = {
      {"point centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, -50, -25, 100, 50, 0, 0},
      {"point centre moved",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {100, 50},
       {30, -10},
       -50,
       -25,
       100,
       50,
       30,
       -10},
      {"bottom-left anchor, pivot bottom-left",
       {0, 0},
       {0, 0},
       {0, 0},
       {80, 40},
       {10, 20},
       0,
       0,
       80,
       40,
       -190,
       -80},
      {"top-right anchor, pivot top-right",
       {1, 1},
       {1, 1},
       {1, 1},
       {80, 40},
       {-5, -5},
       -80,
       -40,
       80,
       40,
       195,
       95},
      {"stretch all, no offsets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, -200, -100, 400, 200, 0, 0},
      {"stretch all, 10 inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, -190, -90, 380, 180, 0, 0},
      {"stretch x at top, pivot top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {0, 0}, -200, -60, 400, 60, 0, 100},
      {"stretch y, left half", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, 0, -100, 200, 200, -200, 0},
  };
  for (const RectCase& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* rt = MakeRect(c.name, canvas);
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->sizeDelta = c.sizeDelta;
    rt->anchoredPosition = c.anchoredPosition;
    ExpectRect(rt->rect(), c.x, c.y, c.w, c.h);
    glm::vec2 p = rt->pivotPositionInParent();
    EXPECT_NEAR(p.x, c.px, 1e-3f);
    EXPECT_NEAR(p.y, c.py, 1e-3f);
    // The canvas-space rect is the local rect moved to the pivot; the layout writes the Transform.
    ExpectRect(rt->worldRect(), c.px + c.x, c.py + c.y, c.w, c.h);
    LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    EXPECT_NEAR(rt->transform()->localPosition().x, c.px, 1e-3f);
    EXPECT_NEAR(rt->transform()->localPosition().y, c.py, 1e-3f);
  }
}

TEST_F(RectTransformTest, OffsetsMoveOneCornerEach) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* rt = MakeRect("Panel", canvas);
  rt->FillParent();
  rt->SetOffsetMin({20, 40});
  rt->SetOffsetMax({-20, -100});
  // Screen 1080 x 1920, no scaler: the canvas is the screen.
  ExpectRect(rt->worldRect(), -540 + 20, -960 + 40, 1080 - 40, 1920 - 140);
  EXPECT_EQ(rt->offsetMin(), glm::vec2(20, 40));
  EXPECT_EQ(rt->offsetMax(), glm::vec2(-20, -100));
}

TEST_F(RectTransformTest, NestedRectsWithScaleFactorAndLocalScale) {
  // A 2160 x 3840 screen against the 1080 x 1920 reference: scale factor 2, canvas stays 1080 x 1920.
  Screen::SetSize(2160, 3840);
  Canvas* canvas = MakeCanvas("Canvas", 0, true);
  RectTransform* bar = MakeRect("TopBar", canvas);
  bar->anchorMin = {0, 1};
  bar->anchorMax = {1, 1};
  bar->pivot = {0.5f, 1};
  bar->sizeDelta = {-40, 200};  // 20 in from each side, 200 tall, at the top
  RectTransform* icon = MakeRect("Icon", bar, {100, 100});
  icon->anchorMin = icon->anchorMax = {0, 0.5f};
  icon->pivot = {0, 0.5f};
  icon->anchoredPosition = {30, 0};
  icon->transform()->SetLocalScale({2, 2, 1});
  ui.Update();

  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
  ExpectRect(canvas->GetComponent<RectTransform>()->rect(), -540, -960, 1080, 1920);
  ExpectRect(bar->worldRect(), -520, 760, 1040, 200);
  // Icon: pivot at the bar's left edge + 30, vertically centred (y = 860); scaled twice about the pivot.
  ExpectRect(icon->worldRect(), -490, 760, 200, 200);
  // On the screen: (canvas + 540, canvas + 960) * 2.
  Rect screen = RectTransformUtility::ScreenRect(icon);
  ExpectRect(screen, 100, 3440, 400, 400);
  // The overlay canvas's world space is the screen: the Transforms agree.
  glm::vec3 corners[4];
  icon->GetWorldCorners(corners);
  EXPECT_NEAR(corners[0].x, 100, 1e-2f);
  EXPECT_NEAR(corners[0].y, 3440, 1e-2f);
  EXPECT_NEAR(corners[2].x, 500, 1e-2f);
  EXPECT_NEAR(corners[2].y, 3840, 1e-2f);
}

TEST_F(RectTransformTest, MatchWidthOrHeightScaling) {
  Canvas* canvas = MakeCanvas("Canvas", 0, true);
  auto* scaler = canvas->GetComponent<CanvasScaler>();
  // A wide 1920 x 1080 screen: width ratio 16/9, height ratio 9/16.
  EXPECT_NEAR(scaler->ComputeScaleFactor(1920, 1080), 1920.0f / 1080.0f, 1e-4f);
  scaler->matchWidthOrHeight = 1.0f;
  EXPECT_NEAR(scaler->ComputeScaleFactor(1920, 1080), 1080.0f / 1920.0f, 1e-4f);
  scaler->matchWidthOrHeight = 0.5f;
  EXPECT_NEAR(scaler->ComputeScaleFactor(1920, 1080), 1.0f, 1e-4f);
  scaler->screenMatchMode = ScreenMatchMode::Expand;
  EXPECT_NEAR(scaler->ComputeScaleFactor(1920, 1080), 1080.0f / 1920.0f, 1e-4f);
  scaler->uiScaleMode = ScaleMode::ConstantPixelSize;
  scaler->scaleFactor = -3.0f;  // nonsense falls back to 1
  EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor(1920, 1080), 1.0f);
}

TEST_F(RectTransformTest, MovingTheTransformMovesAnchoredPosition) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* rt = MakeRect("Flyer", canvas, {50, 50}, {10, 10});
  ui.Update();
  EXPECT_EQ(glm::vec2(rt->transform()->localPosition()), glm::vec2(10, 10));
  // A tween or game code moves the Transform: the layout keeps the move.
  rt->transform()->SetLocalPosition({110, -40, 5});
  Frame();
  EXPECT_EQ(rt->anchoredPosition, glm::vec2(110, -40));
  EXPECT_EQ(rt->transform()->localPosition(), glm::vec3(110, -40, 5));
}

TEST_F(RectTransformTest, ScreenPointsThroughCameraAndWorldCanvases) {
  GameObject* camGo = world.CreateGameObject("Camera");
  auto* cam = camGo->AddComponent<Camera>();
  camGo->SetTag("MainCamera");
  camGo->transform()->SetPosition({0, 0, -10});

  // A camera canvas fills the view whatever the distance: screen pixels map as for an overlay.
  Canvas* canvas = MakeCanvas("CamCanvas");
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->_worldCamera = cam;
  canvas->planeDistance = 20.0f;
  RectTransform* box = MakeRect("Box", canvas, {200, 100}, {100, 0});
  ui.Update();
  glm::vec2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {640, 960}, cam, local));
  EXPECT_NEAR(local.x, 0.0f, 0.05f);
  EXPECT_NEAR(local.y, 0.0f, 0.05f);
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {735, 1005}, cam));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {745, 960}, cam));
  glm::vec2 canvasPoint;
  ASSERT_TRUE(canvas->ScreenToCanvasPoint({540, 960}, canvasPoint));
  EXPECT_NEAR(canvasPoint.x, 0.0f, 0.05f);
  glm::vec2 back = canvas->CanvasToScreenPoint({100, 50});
  EXPECT_NEAR(back.x, 640.0f, 0.05f);
  EXPECT_NEAR(back.y, 1010.0f, 0.05f);

  // A world canvas: 2 x 1 world units (200 x 100 canvas units at scale 0.01), facing the camera.
  Canvas* sign = MakeCanvas("Sign");
  sign->renderMode = RenderMode::WorldSpace;
  RectTransform* signRect = sign->GetComponent<RectTransform>();
  signRect->sizeDelta = {200, 100};
  sign->transform()->SetPosition({0, 0, 0});
  sign->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
  ui.Update();
  glm::vec2 centre = RectTransformUtility::WorldToScreenPoint(cam, {0, 0, 0});
  EXPECT_NEAR(centre.x, 540.0f, 0.05f);
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(signRect, centre, cam, local));
  EXPECT_NEAR(local.x, 0.0f, 0.05f);
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(signRect, centre, cam));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(signRect, {10, 10}, cam));
  // Behind the camera: no point.
  camGo->transform()->SetRotation(Transform::EulerToQuat({0, 180, 0}));
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(signRect, {540, 960}, cam, local));
}

TEST_F(RectTransformTest, LayoutRunsOnlyWhenSomethingChanged) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* rt = MakeRect("Panel", canvas);
  Frame();
  uint64_t count = ui.layoutCount();
  Frame();
  Frame();
  EXPECT_EQ(ui.layoutCount(), count);
  rt->sizeDelta = {300, 300};  // a plain field write is noticed
  Frame();
  EXPECT_EQ(ui.layoutCount(), count + 1);
  rt->transform()->SetLocalScale({2, 2, 2});
  Frame();
  EXPECT_EQ(ui.layoutCount(), count + 2);
  ExpectRect(rt->worldRect(), -300, -300, 600, 600);
}

}  // namespace
