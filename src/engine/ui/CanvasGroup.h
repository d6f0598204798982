#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/Reflection.h"

namespace engine {

class GameObject;
class UiHash;

// Alpha and input switches for a whole subtree. Groups nest: alpha multiplies down the hierarchy
// and interactable / blocksRaycasts must hold for every group above; ignoreParentGroups stops the
// walk at this group. Disabled groups count for nothing.
//   interactable false    Selectables below ignore clicks (they still catch the pointer)
//   blocksRaycasts false  graphics below are not hit: pointers go through to what is underneath
// Fade a group with the generic tweens: TweenAlpha(group, [g]{ return g->alpha; },
// [g](float a){ g->alpha = a; }, 0.0f, 0.3f).
class CanvasGroup final : public Behaviour {
 public:
  ENGINE_COMPONENT(CanvasGroup, Behaviour)
  static void Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  }

  // ---- authored fields
  float alpha = 1.0f;  // 0..1 (clamped where it is used)
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // This group's effect combined with the groups above it.
  float effectiveAlpha() const;
  bool effectiveInteractable() const;
  bool effectiveBlocksRaycasts() const;

  // The combined effect of every enabled group on the object and above it (1 / true without any).
  static float AlphaOf(const GameObject* object);
  static bool InteractableOf(const GameObject* object);
  static bool BlocksRaycastsOf(const GameObject* object);

  void OnEnable() override;
  void OnDisable() override;
  void HashState(UiHash& h) const;
};

}  // namespace engine
