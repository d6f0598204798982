#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/tasks/Task.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"

namespace game {

// Keeps a screen's layout groups and content-size fitters switched off (a static layout costs
// nothing per frame) and switches them on for a frame when the screen's texts change.
//
// RefreshLayout(delay): after `delay` seconds of scaled time (if > 0), an enable pass, one index per
// frame (layout group i and fitter i, each if present), then a disable pass in reverse order, one
// index per frame, then isRefreshDone. A refresh of n pairs spans about 2n + 1 frames. A new refresh
// ends one still running (the new one switches everything on and off again).
class UILayoutUpdate : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(UILayoutUpdate, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<UILayoutUpdate>& t) {
    t.Field("listLayoutGroup", &UILayoutUpdate::listLayoutGroup)
        .Field("listContentSizeFitter", &UILayoutUpdate::listContentSizeFitter);
  }

  // ---- authored
  std::vector<engine::Ref<engine::LayoutGroup>> listLayoutGroup;
  std::vector<engine::Ref<engine::ContentSizeFitter>> listContentSizeFitter;
  bool isRefreshDone = false;

  // Only while the object is active; nothing otherwise.
  void RefreshLayout(float delay);

 private:
  engine::Task Refresh(float delay);

  engine::TaskHandle _refresh;
};

}  // namespace game
