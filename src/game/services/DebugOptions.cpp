/*
 * Builds the debug panel's options and ties them to one shared DebugOptions object. OnStartup
 * creates both, and the panel then reads and writes Amount and TYPE through callbacks, which the
 * two action buttons use or bypass. Setters tell the listeners by property name when a value
 * really changes.
 */
#include "game/services/DebugOptions.h"

#include <algorithm>

#include "game/foundation/DataManager.h"
#include "sdk/DebugOptions.h"

namespace game {

void DebugOptions::SetAmount(int value) {
  // Returning on an equal value keeps a listener that writes the same value back from setting off
  // another round of notifications.
  if (value == _amount) return;
  _amount = value;
  Notify("Amount");
}

void DebugOptions::SetTYPE(CURRENCY_TYPE value) {
  if (value == _type) return;
  _type = value;
  Notify("TYPE");
}

void DebugOptions::OnStartup() {
  // The old container is unregistered while Current still holds it, so a second run does not leave
  // two in the panel.
  if (Current && Current->_container)
    sdk::DebugOptionsRegistry::RemoveOptionContainer(Current->_container.get());
  auto options = std::make_shared<DebugOptions>();
  options->_amount = 1;
  // The options object owns the container, so callbacks holding a shared_ptr would form a cycle
  // and neither would be freed. With a weak one, a late call finds nothing and returns 0 or does
  // nothing.
  std::weak_ptr<DebugOptions> weak = options;
  auto container = std::make_shared<sdk::DebugOptionContainer>();
  container->name = "DebugOptions";

  sdk::DebugOption amount;
  amount.kind = sdk::DebugOption::Kind::Number;
  amount.name = "Amount";
  amount.step = 100;
  amount.priority = 0;
  amount.get = [weak] {
    auto o = weak.lock();
    return o ? o->Amount() : 0;
  };
  amount.set = [weak](int v) {
    if (auto o = weak.lock()) o->SetAmount(v);
  };
  sdk::DebugOption type;
  type.kind = sdk::DebugOption::Kind::Choice;
  type.name = "TYPE";
  type.choices = {"COIN", "BRICK", "SILVER", "GOLD"};
  type.priority = 1;
  type.get = [weak] {
    auto o = weak.lock();
    return o ? static_cast<int>(o->TYPE()) : 0;
  };
  type.set = [weak](int v) {
    // Keeps the cast within the four choices: 7 becomes 3, the last one, and -1 becomes 0.
    if (auto o = weak.lock()) o->SetTYPE(static_cast<CURRENCY_TYPE>(std::clamp(v, 0, 3)));
  };
  sdk::DebugOption add;
  add.kind = sdk::DebugOption::Kind::Action;
  add.name = "AddAmount";
  add.displayName = "Add amount";
  add.priority = 2;
  add.run = [weak] {
    if (auto o = weak.lock()) o->AddAmount();
  };
  sdk::DebugOption boss;
  boss.kind = sdk::DebugOption::Kind::Action;
  boss.name = "AddBoss";
  boss.displayName = "Summon boss";
  boss.priority = 3;
  boss.run = [weak] {
    if (auto o = weak.lock()) o->AddBoss();
  };
  container->options = {amount, type, add, boss};
  options->_container = container;
  Current = options;
  sdk::DebugOptionsRegistry::AddOptionContainer(container);
}

void DebugOptions::AddAmount() {
  DataManager* root = DataManager::Instance();
  if (UserProfileController* profile = root ? root->userProfile.Get() : nullptr)
    profile->AddCurrency(_type, _amount);
}

void DebugOptions::AddBoss() {
  if (bossSpawner) bossSpawner();
}

int DebugOptions::AddPropertyChanged(PropertyChanged listener) {
  const int id = _nextListener++;
  _listeners.emplace_back(id, std::move(listener));
  return id;
}

void DebugOptions::RemovePropertyChanged(int id) {
  _listeners.erase(
      std::remove_if(_listeners.begin(), _listeners.end(), [id](const auto& l) { return l.first == id; }),
      _listeners.end());
}

void DebugOptions::Notify(const std::string& property) {
  // Iterating over a copy lets a listener add or remove listeners during the call; one removed
  // midway is still called in this pass.
  const auto listeners = _listeners;
  for (const auto& [id, listener] : listeners)
    if (listener) listener(property);
}

}  // namespace game
