/*
 * Drives armed characters, their weapons and pooled bullets through a small simulated world and
 * checks attack timing, reach, layers and damage. Each test builds enemies and a fighter with the
 * fixture's helpers, lets the world run a frame where the weapon must first learn its user, then
 * either steps on or calls the attack by hand. Results are read back as lost health, impact
 * callbacks and active bullets. All objects live in the fixture's own world, so the raw pointers
 * the helpers return are good only while that test runs.
 */
#include <cmath>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/GameTypes.h"
#include "game/characters/BaseBullet.h"
#include "game/characters/CharacterUseWeapon.h"
#include "game/characters/Health.h"
#include "game/characters/MeleeWeapon.h"
#include "game/characters/RangeWeapon.h"
#include "game/foundation/MiniPool.h"

namespace game {
namespace {

// A layer index, not a bit mask; LayerMask::Of turns it into the mask the fighter's
// attackLayerMask takes.
constexpr int kEnemyLayer = 9;
constexpr float kFrame = 1.0f / 60.0f;

// Every call builds a separate in-memory asset, so one test can change or share its stats without
// touching a table on disk or another fighter.
engine::AssetRef<WeaponStats> Stats(float range, int damage, float interval, float precheck,
                                    WeaponType type = WeaponType::MELEE) {
  auto stats = std::make_shared<WeaponStats>();
  stats->rangeAttack = range;
  stats->damage = damage;
  stats->attackInterval = interval;
  stats->precheckValue = precheck;
  stats->weaponType = type;
  return engine::AssetRef<WeaponStats>("test", stats);
}

class WeaponTest : public ::testing::Test {
 public:
  // The members are constructed before this body runs, so the world made current here is complete,
  // physics included.
  WeaponTest() {
    RegisterGameTypes();
    engine::World::SetCurrent(&world);
  }

  // A damageable enemy on the enemy layer with a body collider.
  Health* MakeEnemy(const glm::vec3& at, int layer = kEnemyLayer) {
    // The enemy is switched off while it is put together and on again at the end, so whatever runs
    // on activation finds the layer, position, collider and health already set.
    engine::GameObject* enemy = world.CreateGameObject("Enemy");
    enemy->SetActive(false);
    enemy->SetLayer(layer);
    enemy->transform()->SetPosition(at);
    enemy->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    auto* health = enemy->AddComponent<Health>();
    // Large enough that no test kills an enemy, so damage can be read as a plain difference: one
    // blow of 100 leaves 9900.
    health->maxHealth = health->currentHealth = 10000;
    health->IsAllowDamage = true;
    enemy->SetActive(true);
    return health;
  }

  // An armed character at the origin facing +z; the weapon model sits on the character.
  template <class W>
  CharacterUseWeapon* MakeFighter(engine::AssetRef<WeaponStats> stats, W** weaponOut = nullptr) {
    // Built inactive for the same reason as an enemy. The stats are handed over twice, once to the
    // weapon and once to the user, because each works out its own part of an attack from them.
    engine::GameObject* fighter = world.CreateGameObject("Fighter");
    fighter->SetActive(false);
    engine::GameObject* hand = world.CreateGameObject("Weapon");
    hand->transform()->SetParent(fighter->transform(), false);
    W* weapon = hand->AddComponent<W>();
    weapon->weaponStats = stats;
    auto* user = fighter->AddComponent<CharacterUseWeapon>();
    user->attackLayerMask = engine::LayerMask::Of(kEnemyLayer);
    user->weapon = weapon;
    user->SetWeaponStats(stats);
    fighter->SetActive(true);
    if (weaponOut) *weaponOut = weapon;
    return user;
  }

  // A bullet pool on the range weapon (the template: kinematic body, trigger sphere, BaseBullet).
  void GiveBullets(RangeWeapon* gun, BulletImpactType impact, float speed = 10.0f) {
    // With the default speed of 10 and a life of 1 s a bullet covers at most about 10 units. The
    // template is switched off once its components are on, so it serves as a pattern for the
    // clones and does not take part in the scene itself.
    auto data = std::make_shared<BulletData>();
    data->bulletImpactType = impact;
    data->speedMove = speed;
    data->lifeTime = 1.0f;
    engine::GameObject* templ = world.CreateGameObject("BulletTemplate");
    templ->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* sphere = templ->AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 0.25f;
    templ->AddComponent<BaseBullet>()->_bulletData = engine::AssetRef<BulletData>("test", data);
    templ->SetActive(false);
    auto* pool = world.CreateGameObject("Bullets")->AddComponent<MiniPool>();
    pool->originTemplate = templ->transform();
    pool->container = pool->transform();
    gun->_miniPool = pool;
  }

  // A clone counts as flying while its object is active; spent ones stay in the list but inactive.
  // The order of cloneList is kept, which the volley test relies on to find the middle shot.
  std::vector<BaseBullet*> FlyingBullets(const RangeWeapon* gun) const {
    std::vector<BaseBullet*> out;
    for (const auto& c : gun->_miniPool->cloneList)
      if (c.Get() && c->gameObject()->activeSelf())
        out.push_back(c->gameObject()->GetComponent<BaseBullet>());
    return out;
  }

  // Must stay declared before physics, which is constructed from it and has to be destroyed first.
  engine::World world;
  engine::PhysicsWorld physics{world};
};

// An interval of 1 s with a multiplier of 2 gives 0.5 s between starts, so the 150 frames hold
// about five attacks. The enemy at distance 1 stands well within the reach of 1.8 all the time.
TEST_F(WeaponTest, AttackSpeedBoosterHalvesTheIntervalBetweenAttackStarts) {
  Health* enemy = MakeEnemy(glm::vec3(0, 0, 1));
  CharacterUseWeapon* user = MakeFighter<WPan>(Stats(1.8f, 1, 1.0f, 1.3f));
  user->SetMultipleDamageValue(2);
  int blows = 0;
  auto sub = enemy->acOnDamaged.Subscribe([&](int) { ++blows; });
  std::vector<double> starts;
  for (int frame = 0; frame < 150; ++frame) {
    world.Step(kFrame);
    // Triggering the impact in the frame the attack is seen ends that attack, so a later frame
    // with IsAttacking set is a new start and not the old one still running.
    if (user->IsAttacking) {
      starts.push_back(world.time().time);
      user->EventTrigger("Attack");  // the clip's impact, at once
    }
  }
  ASSERT_GE(starts.size(), 4u);
  for (std::size_t i = 1; i < starts.size(); ++i) {
    // An attack can begin only on a frame, so a start may come up to one frame after the interval
    // is over, but not before it. The 1e-4 absorbs rounding in the summed frame times.
    EXPECT_GE(starts[i] - starts[i - 1], 0.5 - 1e-4);
    EXPECT_LE(starts[i] - starts[i - 1], 0.5 + kFrame + 1e-4);
  }
  EXPECT_EQ(blows, static_cast<int>(starts.size()));

  // Without the booster the same stats wait a whole second.
  user->SetMultipleDamageValue(1);
  EXPECT_FLOAT_EQ(user->AttackInterval(), 1.0f);
}

// Two distances are at work: an attack starts within range times precheck, 2 × 1.3 = 2.6, but the
// blow lands only within the range of 2. An enemy at 2.5 falls between them, so the swing starts
// and misses.
TEST_F(WeaponTest, AttackStartsWithinPrecheckButTheBlowOnlyHitsWithinReachOfTheWeapon) {
  Health* enemy = MakeEnemy(glm::vec3(0, 0, 2.5f));
  WPan* pan = nullptr;
  CharacterUseWeapon* user = MakeFighter<WPan>(Stats(2.0f, 100, 1.0f, 1.3f), &pan);
  world.Step(kFrame);  // the user's first frame: it hands itself to the weapon

  user->CheckAround();
  EXPECT_TRUE(user->IsAttacking) << "2.5 is within 2 × 1.3";
  int impacts = 0;
  // The callback belongs to blows that hit something, which is why the miss leaves the count at 0
  // and the later hit raises it to 1.
  user->OnAttackImpact = [&] { ++impacts; };
  user->TriggerAttack();
  EXPECT_FALSE(user->IsAttacking);
  EXPECT_EQ(enemy->currentHealth, 10000) << "2.5 is beyond the weapon's reach of 2";
  EXPECT_EQ(impacts, 0);

  // The super weapon doubles the reach and grows the model.
  user->SetMultipleValue(2);
  EXPECT_FLOAT_EQ(pan->transform()->localScale().x, 1.2f);
  // No attack is in progress here; TriggerAttack deals the blow regardless of IsAttacking. The
  // reach is now 4, which covers 2.5, and the loss is still 100, so this multiplier leaves damage
  // alone.
  user->TriggerAttack();
  EXPECT_EQ(enemy->currentHealth, 9900);
  EXPECT_EQ(impacts, 1);

  // Outside precheck no attack starts.
  Health* far = MakeEnemy(glm::vec3(0, 0, 2.7f));
  // Takes the near enemy out of the running, so that the one at 2.7, just past 2.6, is the only
  // candidate left.
  enemy->IsAllowDamage = false;
  user->IsAttacking = false;
  user->CheckAround();
  EXPECT_FALSE(user->IsAttacking);
  (void)far;
}

TEST_F(WeaponTest, OneMeleeBlowHitsEveryEnemyInReachOnceAndTheDeadDealNone) {
  // The distances are 1, 1.5 and about 1.41, all inside 1.8. The last enemy stands behind the
  // fighter, which faces +z, so the blow is expected to reach all round.
  std::vector<Health*> enemies = {MakeEnemy(glm::vec3(1, 0, 0)), MakeEnemy(glm::vec3(0, 0, 1.5f)),
                                  MakeEnemy(glm::vec3(-1, 0, -1))};
  // This one and the undamageable one below stand only 0.5 away, nearer than any valid enemy, so
  // distance cannot be what spares them.
  Health* other = MakeEnemy(glm::vec3(0.5f, 0, 0), kEnemyLayer + 1);
  Health* dying = MakeEnemy(glm::vec3(0, 0, 0.5f));
  dying->IsAllowDamage = false;
  CharacterUseWeapon* user = MakeFighter<WPan>(Stats(1.8f, 100, 1.0f, 1.3f));
  world.Step(kFrame);
  int impacts = 0;
  user->OnAttackImpact = [&] { ++impacts; };

  user->TriggerAttack();
  for (Health* e : enemies) EXPECT_EQ(e->currentHealth, 9900);
  EXPECT_EQ(other->currentHealth, 10000) << "another layer";
  EXPECT_EQ(dying->currentHealth, 10000) << "may not be damaged";
  // Three enemies were hurt, yet the callback came once: it counts blows, not victims.
  EXPECT_EQ(impacts, 1);

  CharacterUseWeapon* dead = MakeFighter<WPan>(Stats(1.8f, 100, 1.0f, 1.3f));
  dead->gameObject()->AddComponent<Health>()->currentHealth = 0;
  // The first fighter is stepped here too and may start an attack, but without the impact event a
  // start takes no health, so the enemies still stand at 9900 below.
  world.Step(kFrame);
  dead->TriggerAttack();
  for (Health* e : enemies) EXPECT_EQ(e->currentHealth, 9900) << "a dead character deals no blow";
}

TEST_F(WeaponTest, RangeWeaponShootsOnlyWithinReachAndTheSuperWeaponFiresThreeWays) {
  RangeWeapon* gun = nullptr;
  CharacterUseWeapon* user = MakeFighter<RangeWeapon>(Stats(5.0f, 50, 1.0f, 1.3f, WeaponType::RANGE), &gun);
  GiveBullets(gun, BulletImpactType::DESTROY_ON_DAMAGE);
  world.Step(kFrame);

  engine::GameObject* target = world.CreateGameObject("Target");
  // 5.5 is past the range of 5 but would be inside 5 × 1.3 = 6.5, so the shot is judged by the
  // plain range and not by the precheck distance.
  target->transform()->SetPosition(glm::vec3(0, 0, 5.5f));
  EXPECT_FALSE(gun->TriggerAttack(user->Damage(), user->RangeAttack(), kEnemyLayer, target->transform()));
  EXPECT_TRUE(FlyingBullets(gun).empty());

  // Without a target: the nearest enemy in reach.
  MakeEnemy(glm::vec3(4, 0, 0));
  // The nearest of the two, straight ahead at yaw 0. Had the gun picked the one at x = 4, the
  // middle shot would point to 90 degrees.
  MakeEnemy(glm::vec3(0, 0, 3));
  user->SetMultipleValue(2);
  EXPECT_TRUE(gun->TriggerAttack(user->Damage(), user->RangeAttack(),
                                 static_cast<int>(engine::LayerMask::Of(kEnemyLayer).value), nullptr));
  const std::vector<BaseBullet*> volley = FlyingBullets(gun);
  ASSERT_EQ(volley.size(), 3u);
  std::vector<float> yaws;
  for (BaseBullet* b : volley) {
    const glm::vec3 f = b->transform()->forward();
    // With x first and z second the angle is 0 along +z and grows towards +x.
    yaws.push_back(glm::degrees(std::atan2(f.x, f.z)));
    EXPECT_EQ(b->transform()->parent(), nullptr) << "shots fly in the world";
  }
  // The first clone is the middle shot. The two side shots may come in either order, hence the min
  // and max.
  EXPECT_NEAR(yaws[0], 0.0f, 1e-3f);
  EXPECT_NEAR(std::min(yaws[1], yaws[2]), -10.0f, 1e-3f);
  EXPECT_NEAR(std::max(yaws[1], yaws[2]), 10.0f, 1e-3f);
}

TEST_F(WeaponTest, BulletHurtsWhatItTouchesByItsImpactType) {
  struct Case {
    BulletImpactType impact;
    int hits;  // of two enemies the bullet touches in the same step
    bool flyingOn;
  };
  const Case cases[] = {{BulletImpactType::DESTROY_ON_DAMAGE, 1, false},
                        {BulletImpactType::THROUGHT_ALL_TILL_END_TIME, 2, true},
                        {BulletImpactType::THROUGHT_ALL_BUT_ONLY_ONE_HIT, 1, true}};
  // Each case plays 10 units further along x, so it meets no enemies of an earlier one. The
  // fighters all stand at the origin, more than 6.5 away from any enemy, and so do not join in
  // with shots of their own.
  float x = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.impact));
    x += 10.0f;
    RangeWeapon* gun = nullptr;
    MakeFighter<RangeWeapon>(Stats(5.0f, 50, 1.0f, 1.3f, WeaponType::RANGE), &gun);
    GiveBullets(gun, c.impact);
    // Bullet and body radii add up to 0.75, so the bullet touches this enemy from z = 1.25 and the
    // next from about 1.28. At 10/60 ≈ 0.17 units a frame it goes from about 1.17 to 1.33 and
    // meets both in one step.
    Health* a = MakeEnemy(glm::vec3(x, 0, 2));
    Health* b = MakeEnemy(glm::vec3(x + 0.2f, 0, 2));
    Health* bystander = MakeEnemy(glm::vec3(x, 0, 3.2f), kEnemyLayer + 1);
    world.Step(kFrame);

    engine::Transform* t = gun->_miniPool->Spawn(glm::vec3(x, 0, 0));
    auto* bullet = t->gameObject()->GetComponent<BaseBullet>();
    // Comes before the shot because the bullet data set up here names no damage or layer; the 50
    // per hit is that of the gun's stats.
    bullet->SetWeapon(gun);
    bullet->Shoot(glm::vec3(0, 0, 1));
    for (int i = 0; i < 30; ++i) world.Step(kFrame);  // 0.5 s: 5 units, past both and the bystander

    // Dividing lost health by the damage of 50 gives the hits, and summing both enemies leaves
    // open which of them takes a single hit.
    const int hits = (10000 - a->currentHealth) / 50 + (10000 - b->currentHealth) / 50;
    EXPECT_EQ(hits, c.hits);
    EXPECT_EQ(bystander->currentHealth, 10000) << "not of the attack layer";
    EXPECT_EQ(bullet->gameObject()->activeSelf(), c.flyingOn);
    // 30 + 40 frames are about 1.17 s, past the life time of 1 s.
    for (int i = 0; i < 40; ++i) world.Step(kFrame);
    EXPECT_FALSE(bullet->gameObject()->activeSelf()) << "gone after its life time";
  }
}

}  // namespace
}  // namespace game
