#pragma once

namespace engine {
class Component;
}

namespace game {

class BoosterItem;

// What a booster pick-up needs from the island that dropped it. The island manager implements it;
// a pick-up keeps the island as a handle to IslandComponent() and reaches it again through
// dynamic_cast, so a destroyed island reads as none.
class BoosterIsland {
 public:
  virtual ~BoosterIsland() = default;

  // The island's component (the handle a pick-up keeps).
  virtual engine::Component* IslandComponent() = 0;
  // The pick-up left the map (expired or used): take it off the living list, return it to the
  // pool and refresh the HUD's booster list.
  virtual void OnBoosterHide(BoosterItem* item) = 0;
  // The pick-up with booster `id` was used: stamp the time before the same id may drop again.
  virtual void SuccessUserBooster(int id) = 0;
  // The pick-up finished its drop: hand the living pick-ups to the HUD (when this island is the
  // current one).
  virtual void UpdateBoosterUI() = 0;
};

}  // namespace game
