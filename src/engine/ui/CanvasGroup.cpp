/*
 * Combines the canvas groups that affect an object by climbing from it to the hierarchy's top. One
 * shared walk feeds each enabled group to a small accumulator: alphas multiply, the two switches
 * are ANDed. Nothing is cached, so a changed field shows in the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiHash.h"

namespace engine {

namespace {

// std::clamp would let a NaN through and spoil the whole product, so non-finite alphas count as 0.
float Clamped(float a) { return std::isfinite(a) ? std::clamp(a, 0.0f, 1.0f) : 0.0f; }

// Walks the enabled groups from `t` up, stopping after one that ignores its parents.
template <class F>
void Walk(const Transform* t, F&& f) {
  for (; t; t = t->parent()) {
    for (const auto& c : t->gameObject()->components()) {
      auto* g = dynamic_cast<const CanvasGroup*>(c.get());
      if (!g || !g->enabled() || g->IsDestroyed()) continue;
      f(g);
      // Checked after f, so the group that ignores its parents still counts itself.
      if (g->ignoreParentGroups) return;
    }
  }
}

}  // namespace

float CanvasGroup::AlphaOf(const GameObject* object) {
  float a = 1.0f;
  // Groups of 0.5 and 0.4 on the path give 0.2; a null object keeps 1.
  if (object) Walk(object->transform(), [&](const CanvasGroup* g) { a *= Clamped(g->alpha); });
  return a;
}

bool CanvasGroup::InteractableOf(const GameObject* object) {
  bool on = true;
  if (object) Walk(object->transform(), [&](const CanvasGroup* g) { on = on && g->interactable; });
  return on;
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject* object) {
  bool on = true;
  if (object) Walk(object->transform(), [&](const CanvasGroup* g) { on = on && g->blocksRaycasts; });
  return on;
}

float CanvasGroup::effectiveAlpha() const { return enabled() ? AlphaOf(gameObject()) : 1.0f; }
bool CanvasGroup::effectiveInteractable() const { return InteractableOf(gameObject()); }
bool CanvasGroup::effectiveBlocksRaycasts() const { return BlocksRaycastsOf(gameObject()); }

void CanvasGroup::OnEnable() { LayoutRebuilder::MarkDirty(); }
void CanvasGroup::OnDisable() { LayoutRebuilder::MarkDirty(); }

void CanvasGroup::HashState(UiHash& h) const {
  h.Add(alpha).Add(interactable).Add(blocksRaycasts).Add(ignoreParentGroups);
}

}  // namespace engine
