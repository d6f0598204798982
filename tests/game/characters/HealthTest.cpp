/*
 * Exercises damage and death reports, the search for the closest target, the hit flash and the
 * heart bar. Enemies made by the fixture enter a list per layer, which the search reads through a
 * layer key, so the order in which a test makes them matters. The flash tests step the world to
 * let its task run and read the renderer's colour in between, while the heart test drives the bar
 * directly and needs no step.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/characters/CharacterFixture.h"
#include "game/characters/Health.h"
#include "game/characters/UIHealthBar.h"
#include "game/foundation/ShaderPropertyCached.h"

namespace gametest {
namespace {

using game::Health;

class HealthTest : public CharacterFixture {};

TEST_F(HealthTest, AHitBeyondWhatIsLeftReportsOnlyTheLossAndDiesOnce) {
  Health* h = MakeEnemy(glm::vec3(0.0f));
  h->SetMaxHealth(100, true, false);
  std::vector<int> lost;
  int deaths = 0;
  auto a = h->acOnDamaged.Subscribe([&](int n) { lost.push_back(n); });
  auto b = h->acOnDie.Subscribe([&](engine::GameObject*) { ++deaths; });
  // Only 100 points are left, so the listeners hear of a loss of 100 and not of 250.
  h->Damage(250, nullptr);
  EXPECT_EQ(h->CurrentHealth(), 0);
  EXPECT_TRUE(h->isDeath());
  EXPECT_EQ(lost, std::vector<int>{100});
  EXPECT_EQ(deaths, 1);
}

TEST_F(HealthTest, ClosestTargetPrefersTheNearerThenTheLaterRegisteredAndCountsTheExactRange) {
  const engine::Transform* me = world.CreateGameObject("Searcher")->transform();
  const int key = Health::LayerKey(kEnemy);
  Health* far = MakeEnemy(glm::vec3(3.0f, 0, 0));
  EXPECT_EQ(Health::GetClosetTarget(me, 3.0f, key), far->transform()) << "exactly at the range counts";
  EXPECT_EQ(Health::GetClosetTarget(me, 2.99f, key), nullptr);

  Health* first = MakeEnemy(glm::vec3(0, 0, 2.0f));
  Health* second = MakeEnemy(glm::vec3(-2.0f, 0, 0));
  EXPECT_EQ(Health::GetClosetTarget(me, 3.0f, key), second->transform()) << "equal distance: the later one";
  // With this one out of the search, the other enemy at distance 2 wins over the one at 3.
  second->IsAllowDamage = false;
  EXPECT_EQ(Health::GetClosetTarget(me, 3.0f, key), first->transform());
  EXPECT_EQ(Health::GetClosetTarget(me, 3.0f, Health::LayerKey(kEnemy) | Health::LayerKey(3)), nullptr)
      << "a mask of two layers names no list";
}

TEST_F(HealthTest, ParkedAndDestroyedCharactersAreNeverHandedOut) {
  const engine::Transform* me = world.CreateGameObject("Searcher")->transform();
  const int key = Health::LayerKey(kEnemy);
  Health* parked = MakeEnemy(glm::vec3(1.0f, 0, 0));
  Health* boss = MakeEnemy(glm::vec3(0, 0, 1.5f));
  Health* other = MakeEnemy(glm::vec3(2.0f, 0, 0));
  // A pool parks a copy without touching its flag; the boss is destroyed outright.
  parked->gameObject()->SetActive(false);
  world.Destroy(boss->gameObject());
  // Asked before the next step, so both must be passed over in the very frame they were parked or
  // destroyed. They stand at 1 and 1.5, nearer than the expected one at 2, and would win if they
  // still counted.
  EXPECT_EQ(Health::GetClosetTarget(me, 5.0f, key), other->transform());
  Step();
  // The list is read after a step, and the boss pointer serves only as an address to compare,
  // since its object is gone by then.
  for (const auto& entry : Health::Registered(key))
    EXPECT_NE(entry.Raw(), boss) << "the destroyed one left the list";
}

TEST_F(HealthTest, TheFlashRunsOnceFadesToTheAuthoredColourAndNeverSticks) {
  Health* h = MakeEnemy(glm::vec3(0.0f));
  h->SetMaxHealth(1000, true, false);
  auto* renderer = h->gameObject()->AddComponent<engine::MeshRenderer>();
  h->meshRenderer.emplace_back(renderer);
  const int colorId = game::ShaderPropertyCached::colorProperty;

  h->Damage(10, nullptr);
  EXPECT_TRUE(h->isRunning());
  Step(10);
  // Reads the green channel, which climbs as the flash fades back. Had the second hit restarted
  // the flash, the next reading would fall instead of rise.
  const float redAfterTen = renderer->ColorFor().g;
  h->Damage(10, nullptr);  // does not restart the flash
  Step();
  EXPECT_GT(renderer->ColorFor().g, redAfterTen);
  // Together with the 11 frames before, this makes 41 frames since the first hit, about 0.68 s, by
  // which time the flash has ended.
  Step(30);
  EXPECT_FALSE(h->isRunning());
  EXPECT_FALSE(renderer->HasPropertyBlock()) << "the renderer shows its own colours again";

  // Deactivated mid-flash: the task ends with the object, the flag and colour must not stay.
  h->Damage(10, nullptr);
  Step(5);
  engine::MaterialPropertyBlock block;
  // Proves that the tint is really set at this moment; without it the check after deactivation
  // could pass on a flash that had not begun.
  renderer->GetPropertyBlock(block);
  EXPECT_TRUE(block.HasColor(colorId));
  h->gameObject()->SetActive(false);
  EXPECT_FALSE(h->isRunning());
  EXPECT_FALSE(renderer->HasPropertyBlock());
  h->gameObject()->SetActive(true);
  EXPECT_EQ(h->CurrentHealth(), h->MaxHealth()) << "reactivation refills";
  h->Damage(10, nullptr);
  EXPECT_TRUE(h->isRunning()) << "a new hit flashes again";
}

TEST_F(HealthTest, HeartsShowWholeAndHalfHeartsOfTheHealth) {
  engine::GameObject* barObject = world.CreateGameObject("Hearts");
  auto* bar = barObject->AddComponent<game::UIHealthBar>();
  std::vector<engine::Image*> outlines, fills;
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* heart = world.CreateGameObject("Heart");
    // The outline image sits on the heart itself and the fill on its child, and the bar is handed
    // only the heart.
    heart->transform()->SetParent(barObject->transform(), false);
    outlines.push_back(heart->AddComponent<engine::Image>());
    engine::GameObject* fill = world.CreateGameObject("Fill");
    fill->transform()->SetParent(heart->transform(), false);
    fills.push_back(fill->AddComponent<engine::Image>());
    bar->listHeartUnits.emplace_back(heart);
  }
  struct Case {
    int current, max;
    std::vector<bool> active;
    std::vector<float> outline, fill;
  };
  // A heart stands for 200 health, and a half heart shows as 0.45. A maximum of 300 gives one
  // whole and one half outline. Fills round down to halves: 250 fills one heart and the 50 left
  // over show nothing, while 799 fills three and leaves 199, which shows as a half.
  const Case cases[] = {
      {300, 300, {true, true, false, false}, {1, 0.45f, 1, 1}, {1, 0.45f, 0, 0}},
      {100, 300, {true, true, false, false}, {1, 0.45f, 1, 1}, {0.45f, 0, 0, 0}},
      {250, 300, {true, true, false, false}, {1, 0.45f, 1, 1}, {1, 0, 0, 0}},
      {0, 600, {true, true, true, false}, {1, 1, 1, 1}, {0, 0, 0, 0}},
      {799, 800, {true, true, true, true}, {1, 1, 1, 1}, {1, 1, 1, 0.45f}},
  };
  for (const Case& c : cases) {
    bar->SetActive(c.current, c.max, false);
    for (size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(testing::Message() << c.current << "/" << c.max << " heart " << i);
      EXPECT_EQ(outlines[i]->gameObject()->activeSelf(), c.active[i]);
      // A hidden heart's fill amounts are not compared, so the numbers the table holds for it
      // carry no meaning.
      if (!c.active[i]) continue;
      EXPECT_FLOAT_EQ(outlines[i]->fillAmount, c.outline[i]);
      EXPECT_FLOAT_EQ(fills[i]->fillAmount, c.fill[i]);
    }
  }
}

}  // namespace
}  // namespace gametest
