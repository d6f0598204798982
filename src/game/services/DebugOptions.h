#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/CurrencyType.h"

namespace sdk {
struct DebugOptionContainer;
}

namespace game {

// The game's one option container for the debug options panel: add any amount of one currency
// to the profile, summon the big boss at once. Nothing in the game depends on it.
class DebugOptions {
 public:
  using PropertyChanged = std::function<void(const std::string& property)>;

  int Amount() const { return _amount; }
  void SetAmount(int value);
  CURRENCY_TYPE TYPE() const { return _type; }
  void SetTYPE(CURRENCY_TYPE value);

  // The registered container (null before OnStartup).
  inline static std::shared_ptr<DebugOptions> Current;
  // Run once when the application loads: makes the container (Amount 1, COIN) and registers it
  // with the panel. Running it again replaces the container.
  static void OnStartup();

  // Adds Amount of TYPE to the profile, unchanged (0 and negative amounts too).
  void AddAmount();
  // Has the loaded scene's big-boss spawner spawn its boss now; nothing without one.
  void AddBoss();
  // The big-boss spawner's test entry point, set by the spawner while it lives.
  inline static std::function<void()> bossSpawner;

  // Property-changed listeners (the panel's and anyone else's), by property name.
  int AddPropertyChanged(PropertyChanged listener);
  void RemovePropertyChanged(int id);

 private:
  void Notify(const std::string& property);

  int _amount = 1;
  CURRENCY_TYPE _type = CURRENCY_TYPE::COIN;
  std::vector<std::pair<int, PropertyChanged>> _listeners;
  int _nextListener = 1;
  std::shared_ptr<sdk::DebugOptionContainer> _container;
};

}  // namespace game
