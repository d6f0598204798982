#pragma once

#include <vector>

namespace game {

class BoosterItem;

// The HUD's booster slots as the islands see them. The in-game HUD implements it and registers
// itself as a service of its world (world.AddService<BoosterListView>(*this), RemoveService when
// it goes); an island hands it the pick-ups lying on it whenever that set changes and the island
// is the current one. Without a registered view the call is dropped.
class BoosterListView {
 public:
  virtual ~BoosterListView() = default;
  // The pick-ups lying on the current island, in drop order; every slot is rebuilt from it.
  virtual void UpdateListBooster(const std::vector<BoosterItem*>& listBoosterNow) = 0;
};

}  // namespace game
