/*
 * Opens the debug panel on the game's options and works it through its buttons, as a tester would.
 * The options container registers itself in a static registry, the panel builds its rows from
 * there, and each click changes a property or runs an action. Registry and spawner hook are
 * static, so the test clears them at the end.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiWorld.h"
#include "game/services/DebugOptions.h"
#include "sdk/DebugOptions.h"
#include "sdk/DebugPanelView.h"

namespace {

// Returns an empty list when no button has the name, so callers that index the result rely on a
// match.
std::vector<engine::Button*> Buttons(engine::GameObject* root, const std::string& name) {
  std::vector<engine::Button*> out;
  for (engine::Button* b : root->GetComponentsInChildren<engine::Button>())
    if (b->gameObject()->name() == name) out.push_back(b);
  return out;
}

TEST(DebugPanel, ListsTheGamesOptionsAndItsButtonsEditAndRunThem) {
  engine::World world;
  engine::UiWorld ui(world);
  sdk::DebugOptionsRegistry::Clear();
  game::DebugOptions::OnStartup();
  game::DebugOptions::OnStartup();  // a second start-up replaces the container
  ASSERT_EQ(sdk::DebugOptionsRegistry::Containers().size(), 1u);
  game::DebugOptions& options = *game::DebugOptions::Current;
  EXPECT_EQ(options.Amount(), 1);
  std::vector<std::string> changed;
  options.AddPropertyChanged([&](const std::string& p) { changed.push_back(p); });
  int bosses = 0;
  game::DebugOptions::bossSpawner = [&] { ++bosses; };

  sdk::DebugPanelView panel(world);
  panel.Toggle();
  ASSERT_TRUE(panel.IsOpen());
  std::vector<std::string> labels;
  for (engine::Text* t : panel.root()->GetComponentsInChildren<engine::Text>()) labels.push_back(t->text);
  for (const char* expected : {"DebugOptions", "Amount", "TYPE", "Add amount", "Summon boss", "1", "COIN"})
    EXPECT_NE(std::find(labels.begin(), labels.end(), expected), labels.end()) << expected;

  // The step is 100, so the amount goes from 1 to 101.
  Buttons(panel.root(), "Button +")[0]->onClick.Invoke();  // Amount + its step
  Buttons(panel.root(), "Button <")[0]->onClick.Invoke();  // TYPE wraps round to GOLD
  EXPECT_EQ(options.Amount(), 101);
  EXPECT_EQ(options.TYPE(), game::CURRENCY_TYPE::GOLD);
  EXPECT_EQ(changed, (std::vector<std::string>{"Amount", "TYPE"}));
  const auto runs = Buttons(panel.root(), "Button Run");
  ASSERT_EQ(runs.size(), 2u);
  // The run buttons follow the order of the actions: index 0 adds the amount, index 1 summons the
  // boss.
  runs[1]->onClick.Invoke();
  EXPECT_EQ(bosses, 1);
  options.AddAmount();  // no profile loaded: nothing to add to, and no crash

  world.Step(1.0 / 60.0);
  panel.Toggle();
  EXPECT_FALSE(panel.IsOpen());
  // The hook captures a local counter by reference and must not outlive this test.
  game::DebugOptions::bossSpawner = nullptr;
  sdk::DebugOptionsRegistry::Clear();
}

}  // namespace
