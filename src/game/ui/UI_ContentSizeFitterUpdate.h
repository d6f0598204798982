#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/tasks/Task.h"
#include "engine/ui/ContentSizeFitter.h"

namespace game {

// Keeps content-size fitters off except for one frame after RefreshFitter, so labels whose text
// changed are sized again without paying for a fitter every frame.
class UI_ContentSizeFitterUpdate : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(UI_ContentSizeFitterUpdate, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<UI_ContentSizeFitterUpdate>& t) {
    t.Field("listContentSizeFitter", &UI_ContentSizeFitterUpdate::listContentSizeFitter);
  }

  // ---- authored
  std::vector<engine::Ref<engine::ContentSizeFitter>> listContentSizeFitter;

  // Enables every fitter, waits one frame, disables them again (a task on this object; nothing
  // while the object is inactive).
  void RefreshFitter();

 private:
  engine::Task RefreshFitterTask();
};

}  // namespace game
