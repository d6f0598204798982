/*
 * Switches paired layout groups and fitters on from first to last, then off from last to first, in
 * a coroutine that RefreshLayout restarts.
 */
#include "game/ui/widgets/UILayoutUpdate.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace game {

namespace {

template <class T>
void SetEnabledAt(const std::vector<engine::Ref<T>>& list, size_t index, bool value) {
  // The two lists may differ in length; the shorter one simply has nothing at this index.
  if (index >= list.size()) return;
  if (T* component = list[index].Get()) component->SetEnabled(value);
}

}  // namespace

void UILayoutUpdate::RefreshLayout(float delay) {
  if (!gameObject()->activeInHierarchy()) return;
  // Stopping the old run first keeps two passes from switching the same components against each
  // other.
  _refresh.Stop();
  _refresh = StartCoroutine(Refresh(delay));
}

engine::Task UILayoutUpdate::Refresh(float delay) {
  if (delay > 0.0f) co_await engine::WaitForSeconds(delay);
  // Cleared only after the delay, so during the wait the flag still shows the previous run's
  // state.
  isRefreshDone = false;
  const size_t count = std::max(listLayoutGroup.size(), listContentSizeFitter.size());
  for (size_t i = 0; i < count; ++i) {
    SetEnabledAt(listLayoutGroup, i, true);
    SetEnabledAt(listContentSizeFitter, i, true);
    co_await engine::NextFrame();
  }
  // The test comes before the decrement: with count 3 the body sees 2, 1, 0, and with count 0 it
  // is skipped, so the unsigned index never wraps inside the loop.
  for (size_t i = count; i-- > 0;) {
    SetEnabledAt(listContentSizeFitter, i, false);
    SetEnabledAt(listLayoutGroup, i, false);
    co_await engine::NextFrame();
  }
  isRefreshDone = true;
}

}  // namespace game
