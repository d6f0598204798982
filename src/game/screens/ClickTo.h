#pragma once

#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

// Has each click of `button` call `method` on `owner` while the owner lives; keep the returned
// subscription as a member (reset it in OnDestroy). Nothing for a missing button.
template <class T>
engine::EventSubscription ClickTo(const engine::Ref<engine::Button>& button, T* owner, void (T::*method)()) {
  engine::Button* b = button.Get();
  if (!b) return {};
  engine::Ref<T> self(owner);
  return b->onClick.Subscribe([self, method] {
    if (T* me = self.Get()) (me->*method)();
  });
}

}  // namespace game
