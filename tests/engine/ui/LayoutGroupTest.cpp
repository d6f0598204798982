#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutTree.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using uitest::ExpectRect;

namespace {

// A 600 x 200 world-space panel (pivot at its centre: local x -300..300, y -100..100).
class LayoutGroupTest : public uitest::UiFixture {
 protected:
  LayoutGroupTest() {
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->renderMode = RenderMode::WorldSpace;
    panel = canvas->GetComponent<RectTransform>();
    panel->sizeDelta = {600, 200};
  }
  std::vector<RectTransform*> Children(int n, glm::vec2 size) {
    std::vector<RectTransform*> out;
    for (int i = 0; i < n; ++i) out.push_back(MakeRect("Child" + std::to_string(i), panel, size));
    return out;
  }
  RectTransform* panel = nullptr;
};

TEST_F(LayoutGroupTest, HorizontalPaddingSpacingAndAlignment) {
  auto* group = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
  group->padding = {10, 20, 30, 40};  // left, right, top, bottom
  group->spacing = 15;
  group->childControlWidth = false;
  group->childControlHeight = false;
  group->childForceExpandWidth = false;
  group->childForceExpandHeight = false;
  group->childAlignment = TextAnchor::UpperLeft;
  auto kids = Children(3, {100, 50});
  LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
  // Left to right from the left padding, 15 apart, at the top padding.
  ExpectRect(kids[0]->worldRect(), -290, 20, 100, 50);
  ExpectRect(kids[1]->worldRect(), -175, 20, 100, 50);
  ExpectRect(kids[2]->worldRect(), -60, 20, 100, 50);
  // The group's own preferred size: padding + children + spacing.
  const LayoutNode& root = panel->tree().nodes.front();
  EXPECT_FLOAT_EQ(root.preferredSize[0], 10 + 20 + 300 + 30);
  EXPECT_FLOAT_EQ(root.preferredSize[1], 30 + 40 + 50);

  // Centred: the 330-wide row sits in the middle of the 570 left by the padding; vertically too.
  group->childAlignment = TextAnchor::MiddleCenter;
  ui.Update();
  float left = -300 + 10 + (600 - 30 - 330) / 2.0f;
  float bottom = 100 - 30 - (200 - 70 - 50) / 2.0f - 50;
  ExpectRect(kids[0]->worldRect(), left, bottom, 100, 50);
  ExpectRect(kids[2]->worldRect(), left + 230, bottom, 100, 50);

  // Controlled and expanded: the children share the inner width and take the inner height.
  group->childControlWidth = group->childControlHeight = true;
  group->childForceExpandWidth = group->childForceExpandHeight = true;
  ui.Update();
  float w = (600 - 30 - 2 * 15) / 3.0f;
  ExpectRect(kids[0]->worldRect(), -290, -60, w, 130);
  ExpectRect(kids[1]->worldRect(), -290 + w + 15, -60, w, 130);

  // A LayoutElement's preferred width, then ignoreLayout; a disabled group places nothing.
  group->childForceExpandWidth = false;
  group->childAlignment = TextAnchor::UpperLeft;
  kids[0]->gameObject()->AddComponent<LayoutElement>()->preferredWidth = 120;
  auto* ignored = kids[1]->gameObject()->AddComponent<LayoutElement>();
  ignored->ignoreLayout = true;
  kids[1]->anchoredPosition = {7, 7};
  ui.Update();
  ExpectRect(kids[0]->worldRect(), -290, -60, 120, 130);
  ExpectRect(kids[2]->worldRect(), -290 + 120 + 15, -60, 0, 130);  // controlled, nothing to say: 0 wide
  EXPECT_EQ(kids[1]->anchoredPosition, glm::vec2(7, 7));
  group->SetEnabled(false);
  kids[2]->anchoredPosition = {1, 2};
  ui.Update();
  EXPECT_EQ(kids[2]->anchoredPosition, glm::vec2(1, 2));
}

TEST_F(LayoutGroupTest, VerticalWithFlexibleChildren) {
  auto* group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->spacing = 10;
  group->childForceExpandHeight = false;
  auto kids = Children(2, {100, 50});
  kids[0]->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 40;
  auto* flexible = kids[1]->gameObject()->AddComponent<LayoutElement>();
  flexible->preferredHeight = 20;
  flexible->flexibleHeight = 1;
  ui.Update();
  // Top child keeps 40, the flexible one takes the rest (200 - 10 - 40); both full width.
  ExpectRect(kids[0]->worldRect(), -300, 60, 600, 40);
  ExpectRect(kids[1]->worldRect(), -300, -100, 600, 150);
}

TEST_F(LayoutGroupTest, GridConstraintsAndCorners) {
  auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 40};
  grid->spacing = {10, 5};
  grid->constraint = GridConstraint::FixedColumnCount;
  grid->constraintCount = 2;
  auto kids = Children(5, {1, 1});
  ui.Update();
  // Two columns from the upper left, rows 45 apart.
  const glm::vec2 expected[] = {{-300, 60}, {-190, 60}, {-300, 15}, {-190, 15}, {-300, -30}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    ExpectRect(kids[static_cast<size_t>(i)]->worldRect(), expected[i].x, expected[i].y, 100, 40);
  }
  const LayoutNode& root = panel->tree().nodes.front();
  EXPECT_FLOAT_EQ(root.preferredSize[0], 210);
  EXPECT_FLOAT_EQ(root.preferredSize[1], 3 * 40 + 2 * 5);

  // Lower right, filling columns first, two rows.
  grid->startCorner = GridCorner::LowerRight;
  grid->startAxis = GridAxis::Vertical;
  grid->constraint = GridConstraint::FixedRowCount;
  ui.Update();
  // Three columns needed: the block is 320 wide; child 0 at the right of the bottom row.
  ExpectRect(kids[0]->worldRect(), -300 + 220, 100 - 85, 100, 40);
  ExpectRect(kids[1]->worldRect(), -300 + 220, 60, 100, 40);
  ExpectRect(kids[2]->worldRect(), -300 + 110, 100 - 85, 100, 40);

  // Flexible: as many columns as fit in 600 (5), centred.
  grid->startCorner = GridCorner::UpperLeft;
  grid->startAxis = GridAxis::Horizontal;
  grid->constraint = GridConstraint::Flexible;
  grid->childAlignment = TextAnchor::UpperCenter;
  ui.Update();
  float left = -300 + (600 - (5 * 100 + 4 * 10)) / 2.0f;
  ExpectRect(kids[0]->worldRect(), left, 60, 100, 40);
  ExpectRect(kids[4]->worldRect(), left + 440, 60, 100, 40);
}

TEST_F(LayoutGroupTest, FitterGrowsAListToItsChildren) {
  RectTransform* list = MakeRect("List", panel, {300, 10});
  list->anchorMin = list->anchorMax = {0.5f, 1.0f};
  list->pivot = {0.5f, 1.0f};
  auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->spacing = 4;
  group->padding = {0, 0, 6, 6};
  group->childForceExpandHeight = false;
  group->childControlHeight = false;
  list->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  for (int i = 0; i < 4; ++i) MakeRect("Row" + std::to_string(i), list, {300, 30});
  ui.Update();
  EXPECT_FLOAT_EQ(list->sizeDelta.y, 6 + 4 * 30 + 3 * 4 + 6);
  ExpectRect(list->worldRect(), -150, 100 - 144, 300, 144);
  // An inactive row leaves the layout.
  list->transform()->GetChild(3)->gameObject()->SetActive(false);
  ui.Update();
  EXPECT_FLOAT_EQ(list->sizeDelta.y, 6 + 3 * 30 + 2 * 4 + 6);
}

}  // namespace
