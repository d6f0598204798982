// The authored drops, blocks, labels, weapons and bullets load and work together.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Instantiate.h"
#include "game/GameTypes.h"
#include "game/characters/BaseBullet.h"
#include "game/characters/ItemBackpack.h"
#include "game/characters/ItemDrop.h"
#include "game/characters/ItemDropMeshData.h"
#include "game/characters/MeleeWeapon.h"
#include "game/characters/RangeWeapon.h"
#include "game/characters/UILootScore.h"
#include "game/characters/WCurrency.h"
#include "game/foundation/CurrencyType.h"

namespace game {
namespace {

// Sets up what any prefab needs before it can be built: registered types, a current world and the
// data folder. The destructor clears the assets while the world still exists, since members are
// destroyed only after its body has run.
class AuthoredItemsTest : public ::testing::Test {
 public:
  AuthoredItemsTest() {
    RegisterGameTypes();
    engine::World::SetCurrent(&world);
    engine::Assets::SetDataRoot(SALVAGE_DATA_DIR);
  }
  ~AuthoredItemsTest() override { engine::Assets::Clear(); }

  // Notes a failed load but does not stop the test, so callers check the result for null before
  // they use it.
  engine::GameObject* Make(const std::string& prefab) {
    engine::GameObject* made = engine::Instantiate(prefab);
    EXPECT_NE(made, nullptr) << prefab;
    return made;
  }

  engine::World world;
};

TEST_F(AuthoredItemsTest, EveryCurrencyHasItsOwnShapeAndColour) {
  std::string error;
  auto table = engine::Assets::Load<ItemDropMeshData>("tables/ItemDropMeshData.json", &error);
  ASSERT_TRUE(table) << error;
  // The sets drop duplicates. If two currencies shared a mesh or a colour, the size would come out
  // as 3 and the check against 4 would fail.
  std::set<std::string> models;
  std::set<std::string> colours;
  for (CURRENCY_TYPE type : kAllCurrencyTypes) {
    const MappingMeshItemDropWithId* look = table->GetMeshDataById(static_cast<int>(type));
    // The id is compared first, so that a row meant for another currency cannot pass for this one.
    ASSERT_EQ(look->id, static_cast<int>(type)) << ToString(type);
    ASSERT_TRUE(look->mesh) << ToString(type);
    models.insert(look->mesh.path());
    colours.insert(look->baseColor.ToHex());
  }
  EXPECT_EQ(models.size(), 4u);
  EXPECT_EQ(colours.size(), 4u);
}

TEST_F(AuthoredItemsTest, PoolTemplatesCarryTheirParts) {
  for (const char* prefab : {"prefabs/items/BackpackItem.json", "prefabs/items/ItemDrop.json"}) {
    engine::GameObject* item = Make(prefab);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->activeSelf()) << prefab << ": pool templates start parked";
    // Passing true includes inactive objects. The item is parked, so a plain search would be at
    // risk of missing its renderer.
    EXPECT_NE(item->GetComponentInChildren<engine::MeshRenderer>(true), nullptr) << prefab;
  }
  engine::GameObject* label = Make("prefabs/items/LootScore.json");
  ASSERT_NE(label, nullptr);
  auto* score = label->GetComponent<UILootScore>();
  ASSERT_NE(score, nullptr);
  ASSERT_TRUE(score->txtAmount && score->imgUnit && score->_canvasGroup && score->_currencyAvatarData);

  // Showing the label has to wake it, fill in both amount and icon, and make it fully opaque, all
  // before the first frame.
  score->ShowUpData(static_cast<int>(CURRENCY_TYPE::GOLD), 14);
  EXPECT_TRUE(label->activeSelf());
  EXPECT_EQ(score->txtAmount->text, "+ 14");
  EXPECT_EQ(score->imgUnit->sprite, "icon_gold");
  EXPECT_FLOAT_EQ(score->_canvasGroup->alpha, 1.0f);
  const float startY = label->transform()->position().y;
  // The label may be destroyed while the world steps, after which the raw pointer must not be
  // touched. The handle can still be tested then.
  const engine::Ref<engine::GameObject> handle(label);
  const int frames = static_cast<int>(score->animDuration * 60.0f);
  // Half the animation first, to catch the label on its way, then a full length more. Together
  // that is one and a half times the duration, well past the end.
  for (int i = 0; i < frames / 2; ++i) world.Step(1.0f / 60.0f);
  EXPECT_GT(label->transform()->position().y, startY) << "rises";
  EXPECT_LT(score->_canvasGroup->alpha, 1.0f) << "fades";
  for (int i = 0; i < frames; ++i) world.Step(1.0f / 60.0f);
  // Without a pool the label goes away for good once its animation ends.
  EXPECT_FALSE(handle) << "returned at the end of its animation";
}

TEST_F(AuthoredItemsTest, WeaponsHaveStatsAndTheGunItsShots) {
  for (const char* prefab : {"prefabs/weapons/Pan.json", "prefabs/weapons/Club.json",
                             "prefabs/weapons/ZombieCurrency.json", "prefabs/weapons/FlareGun.json"}) {
    engine::GameObject* made = Make(prefab);
    ASSERT_NE(made, nullptr);
    auto* weapon = made->GetComponent<Weapon>();
    ASSERT_NE(weapon, nullptr) << prefab;
    ASSERT_TRUE(weapon->weaponStats) << prefab;
    // A weapon with stats but no damage would load without complaint, so the value is checked as
    // well.
    EXPECT_GT(weapon->weaponStats->damage, 0) << prefab;
  }
  auto* gun = Make("prefabs/weapons/FlareGun.json")->GetComponent<RangeWeapon>();
  EXPECT_EQ(gun->weaponStats->weaponType, WeaponType::RANGE);
  ASSERT_TRUE(gun->_miniPool && gun->gunPoint);
  // Takes a shot from the gun's own pool, which shows that the pool's template is a complete
  // bullet with its data, its trigger collider and its body.
  engine::Transform* shot = gun->_miniPool->Spawn(glm::vec3(0));
  ASSERT_NE(shot, nullptr);
  auto* bullet = shot->gameObject()->GetComponent<BaseBullet>();
  ASSERT_NE(bullet, nullptr);
  EXPECT_TRUE(bullet->_bulletData && bullet->_collider && bullet->_collider->isTrigger);
  ASSERT_NE(shot->gameObject()->GetComponent<engine::Rigidbody>(), nullptr);
  // With a kinematic body the shot is moved by code and not pushed about by forces.
  EXPECT_TRUE(shot->gameObject()->GetComponent<engine::Rigidbody>()->isKinematic);
}

}  // namespace
}  // namespace game
