#include "game/ui/UI_ContentSizeFitterUpdate.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace game {

void UI_ContentSizeFitterUpdate::RefreshFitter() {
  if (!gameObject() || !gameObject()->activeInHierarchy()) return;
  StartCoroutine(RefreshFitterTask());
}

engine::Task UI_ContentSizeFitterUpdate::RefreshFitterTask() {
  for (const auto& fitter : listContentSizeFitter)
    if (fitter) fitter->SetEnabled(true);
  co_await engine::NextFrame();
  // The frame's layout runs after the tasks: a refresh asked for between frames would otherwise
  // switch the fitters off again before any layout saw them.
  if (engine::RectTransform* rect = gameObject()->GetComponent<engine::RectTransform>())
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  for (const auto& fitter : listContentSizeFitter)
    if (fitter) fitter->SetEnabled(false);
}

}  // namespace game
