/*
 * Checks the player's speed rules and how it picks, keeps and turns to a target. The speed is a
 * base value that a booster event multiplies, and the result is capped. For targets the tests move
 * one enemy around the player and step a frame after each change, because the player looks again
 * only as the world steps.
 */
#include <gtest/gtest.h>

#include "game/boosters/BoosterTalent.h"
#include "game/characters/CharacterFixture.h"
#include "game/characters/CharacterMovement.h"
#include "game/characters/Player.h"
#include "game/world/GameManager.h"

namespace gametest {
namespace {

using game::BoosterTalent;
using game::BoosterTalentEvents;

class PlayerTest : public CharacterFixture {};

TEST_F(PlayerTest, SpeedFollowsTheShopLevelAndTheBoosterNeverPassesEight) {
  struct Case {
    int bonus;
    float speed;
  };
  // Each 40 points of bonus add 1 to the base of 3, so 60 gives 3 + 1.5 = 4.5.
  for (const Case c : {Case{0, 3.0f}, Case{60, 4.5f}, Case{120, 6.0f}, Case{40, 4.0f}})
    EXPECT_FLOAT_EQ(game::GameManager::SpeedFromBonus(c.bonus), c.speed) << c.bonus;

  game::Player* p = MakePlayer();
  game::CharacterMovement* m = p->characterMovement();
  p->SetMoveSpeed(5.0f);
  EXPECT_FLOAT_EQ(m->Speed(), 5.0f);
  BoosterTalentEvents::OnTalentActive.Invoke(BoosterTalent::SPEED_UP);
  EXPECT_FLOAT_EQ(m->Speed(), 8.0f) << "10 clamped";
  // The booster is still on, so the new base is doubled too: 3 × 2 = 6, under the cap.
  p->SetMoveSpeed(3.0f);
  EXPECT_FLOAT_EQ(m->Speed(), 6.0f);
  BoosterTalentEvents::OnTalentDeactive.Invoke(BoosterTalent::SPEED_UP);
  EXPECT_FLOAT_EQ(m->Speed(), 3.0f);
  EXPECT_EQ(p->multipleValueMM, 1);
}

TEST_F(PlayerTest, ATargetIsTakenAtTheRangeKeptAPieceBeyondItAndDroppedWhenDying) {
  game::Player* p = MakePlayer();
  Step();
  const float range = p->useWeapon()->RangeAttack();
  game::Health* enemy = MakeEnemy(glm::vec3(0, 0, range * 1.05f));
  Step();
  EXPECT_EQ(p->target(), nullptr) << "1.05 R is not reached when acquiring";
  enemy->transform()->SetPosition(glm::vec3(0, 0, range));
  Step();
  ASSERT_EQ(p->target(), enemy->transform());
  // While a target is held the agent's own turning is off, so it does not fight the turn toward
  // the target.
  EXPECT_EQ(p->agent()->angularSpeed, 0.0f);

  enemy->transform()->SetPosition(glm::vec3(0, 0, range * 1.05f));
  Step();
  EXPECT_EQ(p->target(), enemy->transform()) << "kept up to 1.1 R";
  enemy->transform()->SetPosition(glm::vec3(0, 0, range * 1.15f));
  Step();
  EXPECT_EQ(p->target(), nullptr);
  EXPECT_EQ(p->agent()->angularSpeed, game::Player::kFreeAngularSpeed);

  // Brought well inside the range to be taken again, so the loss that follows can only come from
  // the damage flag.
  enemy->transform()->SetPosition(glm::vec3(range * 0.5f, 0, 0));
  Step();
  ASSERT_EQ(p->target(), enemy->transform());
  enemy->IsAllowDamage = false;  // starts dying
  Step();
  EXPECT_EQ(p->target(), nullptr);
}

TEST_F(PlayerTest, ThePlayerTurnsTowardItsTarget) {
  game::Player* p = MakePlayer();
  // At 0.5 it lies within the weapon's range of 1, so it becomes the target.
  MakeEnemy(glm::vec3(0.5f, 0, 0));  // due right: yaw 90
  Step(60);
  EXPECT_NEAR(p->transform()->eulerAngles().y, 90.0f, 1.0f);
}

}  // namespace
}  // namespace gametest
