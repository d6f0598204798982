#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Transform;

// One object of a layout tree, as the last layout saw it.
struct LayoutNode {
  RectTransform* rect = nullptr;  // valid while ObjectRegistry::IsAlive(id)
  ObjectId id;
  Transform* transform = nullptr;
  RectTransform::Parts parts;
  int parent = -1;
  int childBegin = 0;  // into LayoutTree::children
  int childCount = 0;
  int depth = 0;

  // layout input: min, preferred, flexible per axis
  float minSize[2] = {0, 0};
  float preferredSize[2] = {0, 0};
  float flexibleSize[2] = {0, 0};
  bool ignoreLayout = false;

  // results
  Rect localRect;
  glm::mat3 toCanvas{1.0f};
  Rect canvasRect;  // bounding rect in canvas space
  bool axisAligned = true;
  Rect clip;  // canvas space, when clipped
  bool clipped = false;
  float alpha = 1.0f;  // canvas groups above, multiplied
  bool interactable = true;
  bool blocksRaycasts = true;
  bool visible = true;       // no disabled canvas above
  int sortCanvas = -1;       // node of the canvas whose draw order applies
  int raycasterCanvas = -1;  // node of the nearest canvas with a GraphicRaycaster
  bool raycasterEnabled = false;

  // what the change watch compares
  glm::vec3 localScale{1.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  uint64_t childSig = 0;
  uint64_t stateHash = 0;
};

// The objects under one top-most RectTransform in pre-order (parents before children, siblings
// in order), as laid out last. Kept by the root RectTransform.
class LayoutTree {
 public:
  std::vector<LayoutNode> nodes;
  std::vector<int> children;  // child node indices, per node a range
  uint64_t builtVersion = 0;
  bool built = false;
  int screenWidth = 0;
  int screenHeight = 0;
  float scaleFactor = 1.0f;
  uint64_t rebuildCount = 0;

  // Iterates the layout children of a node (active, not ignoring layout).
  template <class F>
  void ForEachLayoutChild(int node, F&& f) const {
    const LayoutNode& n = nodes[static_cast<size_t>(node)];
    for (int i = 0; i < n.childCount; ++i) {
      int c = children[static_cast<size_t>(n.childBegin + i)];
      if (!nodes[static_cast<size_t>(c)].ignoreLayout) f(c);
    }
  }
  int LayoutChildCount(int node) const {
    int count = 0;
    ForEachLayoutChild(node, [&](int) { ++count; });
    return count;
  }
};

}  // namespace engine
