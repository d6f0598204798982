/*
 * Keeps delayed callbacks against a clock that moves only in Advance, which takes the due ones off
 * the list before it runs them.
 */
#include "sdk/Timeline.h"

#include <algorithm>
#include <utility>

namespace sdk {

void Timeline::After(double seconds, std::function<void()> work) {
  if (!work) return;
  _items.push_back({_now + (seconds > 0 ? seconds : 0.0), _next++, std::move(work)});
}

void Timeline::Advance(double seconds) {
  _now += seconds > 0 ? seconds : 0.0;
  std::vector<Item> due;
  for (auto it = _items.begin(); it != _items.end();) {
    // The margin absorbs rounding: ten steps of 0.1 sum to just under 1.0 yet must release work
    // due at 1.0.
    if (it->due <= _now + 1e-9) {
      due.push_back(std::move(*it));
      it = _items.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(due.begin(), due.end(),
            [](const Item& a, const Item& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (Item& item : due) item.work();
}

}  // namespace sdk
