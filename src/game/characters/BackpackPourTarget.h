#pragma once

namespace game {

class ItemBackpack;

// What a backpack pours into: a building under construction takes the blocks handed to it and
// flies them in at its own pace (and gives them back to their pool when they arrive).
class BackpackPourTarget {
 public:
  virtual ~BackpackPourTarget() = default;
  virtual void AddItemBackPackToUnlock(ItemBackpack* block) = 0;
};

}  // namespace game
