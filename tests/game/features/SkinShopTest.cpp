// The skin shop layer with the authored item table and the real SHOP template, and the wear
// component on a small character: unlock kinds, tab redraws, ad counts, late ad results, the
// price check at the tap, persistence across a restart, and the replaced weapon's scale.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "../services/ServicesFixture.h"
#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/Instantiate.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiWorld.h"
#include "game/characters/CameraZoomOver.h"
#include "game/characters/CharacterUseWeapon.h"
#include "game/characters/Weapon.h"
#include "game/features/skinshop/CharacterWear.h"
#include "game/features/skinshop/UI_SkinShop.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/DataShopController.h"
#include "game/foundation/UserProfileController.h"
#include "game/ui/UICanvasController.h"
#include "game/ui/UI_NotEnoughCurrencyPopUp.h"
#include "game/world/GameManager.h"

namespace {

using game::ItemType;
using game::USER_DATA_BASIC;

// Authored rows the tests lean on (data/tables/SkinShopData.json), by cell index in the hat tab.
constexpr int kFreeHat = 0;        // id 0, owned and worn by a new profile
constexpr int kLoginHat = 1;       // id 1, 2 days
constexpr int kOneAdHat = 3;       // id 3, 1 ad
constexpr int kThreeAdsHat = 7;    // id 7, 3 ads
constexpr int kHat500 = 11;        // id 11, 500 coins
constexpr int kHat1000 = 12;       // id 12, 1000 coins
constexpr int kChallengeHat = 19;  // id 19
// Ids 0 to 20 are hats, 21 to 25 weapons and 26 to 31 hats again, which makes 27 hats and 5
// weapons. In the hat tab, cell and id therefore agree up to 20, while cell 21 holds id 26.
constexpr int kHatCount = 27;
constexpr int kWeaponCount = 5;

// Gives the tests a fresh profile in a store on disk, the authored shop data and a layer manager
// with its UI camera. The tests call the shop's click handlers directly and then compare cells,
// profile and ad counts.
class SkinShopTest : public servicetest::ServicesTest {
 protected:
  // The process id in the folder name keeps test processes that run side by side out of each
  // other's store file.
  SkinShopTest()
      : folder(std::filesystem::temp_directory_path() / ("salvage-skinshop-" + std::to_string(::getpid()))),
        fileStore(folder / "store.json") {
    // Set before the profile component exists, so the profile and the ad counts are kept in the
    // file store that the restart test saves and loads.
    engine::KeyValueStore::SetCurrent(&fileStore);
    engine::Screen::SetSize(1080, 1920);
    MakeManagers();
    engine::GameObject* rootObject = world.CreateGameObject("DataManager");
    // The object stays inactive while it is wired, so the components do not wake before dataShop
    // is assigned. The profile is read straight after activation, with no frame between.
    rootObject->SetActive(false);
    root = rootObject->AddComponent<game::DataManager>();
    rootObject->AddComponent<game::UserProfileController>();
    root->dataShop = engine::Assets::Load<game::DataShopController>("tables/DataShopController.json");
    rootObject->SetActive(true);
    profile = root->userProfile.Get();
    engine::GameObject* uiRoot = world.CreateGameObject("UIRoot");
    engine::Camera* camera = world.CreateGameObject("UICamera")->AddComponent<engine::Camera>();
    camera->farClipPlane = 3000.0f;
    controller = uiRoot->AddComponent<game::UICanvasController>();
    controller->uiCamera = camera;
    controller->data = engine::Assets::Load<game::DataUICanvas>("ui/layers/DataUICanvas.json");
    // Runs the layer manager's first frame before a test body asks it for a layer.
    Frame();
  }
  // The base fixture's store becomes current again before fileStore is destroyed, because members
  // go after this body and the current pointer would be left dangling.
  ~SkinShopTest() override {
    engine::KeyValueStore::SetCurrent(&store);
    engine::Assets::Clear();
    // With an error code, remove_all reports a failed delete there instead of throwing a
    // filesystem error out of a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  // Returns null when the layer is missing or is of another type, and then turns the captured log
  // into test failures so the cause can be read. The half second lets the opening transition
  // finish. A test must check the first result before it touches a cell.
  game::UI_SkinShop* Open() {
    auto* shop = dynamic_cast<game::UI_SkinShop*>(controller->ShowLayer(game::UICanvasKey::SHOP));
    if (!shop)
      for (const engine::LogRecord& r : log.Records()) ADD_FAILURE() << r.message;
    Seconds(0.5);
    return shop;
  }
  // The index is a position in the tab now on show, not an item id: 3 is hat 3 on one tab and
  // weapon 24 on the other.
  game::SkinShopElement* Cell(game::UI_SkinShop* shop, int i) { return shop->allElements.at(i).Get(); }
  static std::string Text(const game::SkinShopElement* cell) { return cell->txtValueShow->text; }
  static bool Banner(const game::SkinShopElement* cell) { return cell->objBanner->activeSelf(); }
  static bool Tappable(const game::SkinShopElement* cell) { return cell->btnOnClick->interactable; }
  static bool CoinIcon(const game::SkinShopElement* cell) {
    return cell->imgUnit->gameObject()->activeSelf();
  }
  int Coins() const { return profile->GetCurrency(game::CURRENCY_TYPE::COIN); }
  int Worn(USER_DATA_BASIC field) const { return profile->GetBaseItem(field); }
  bool RewardedReady() { return services->ads().IsReady(sdk::AdKind::Rewarded); }
  // One ad for the cell's item, watched to its end.
  void WatchAdFor(game::UI_SkinShop* shop, int index) {
    // An ad has to be loaded before the tap. A failed ASSERT here leaves only this helper, so the
    // calling test goes on and its own count checks fail next.
    ASSERT_TRUE(Until([&] { return RewardedReady(); }));
    shop->OnClickElement(index);
    // Long enough for the ad to end and its result to arrive, so callers can read the new count at
    // once.
    Seconds(6.5);
  }

  engine::UiWorld ui{world};
  engine::LogCapture log;
  // Must stay above fileStore: members are initialised in declaration order, and the store's path
  // is built from this one.
  std::filesystem::path folder;
  engine::KeyValueStore fileStore;
  // These three point at components of objects in world; nothing in the fixture deletes them.
  game::DataManager* root = nullptr;
  game::UserProfileController* profile = nullptr;
  game::UICanvasController* controller = nullptr;
};

TEST_F(SkinShopTest, WhileOpenTheCameraShowsThePlayerWhoStandsStillAndCannotAttack) {
  engine::GameObject* rig = world.CreateGameObject("CameraRig");
  auto* animator = rig->AddComponent<engine::Animator>();
  animator->SetController(engine::Assets::Load<engine::AnimatorController>("animators/CameraRig.json"));
  rig->AddComponent<game::CameraZoomOver>()->animator = animator;
  auto* gm = world.CreateGameObject("GameManager")->AddComponent<game::GameManager>();
  std::vector<bool> input;
  // Records each input switch in order, so a repeated or early switch fails the comparison as much
  // as a missing one.
  engine::EventSubscription listen = gm->DelegateActiveInput.Subscribe([&](bool on) { input.push_back(on); });
  // The banner is turned on first, otherwise neither its hiding on open nor its return on close
  // could be seen.
  ads->ToggleBannerVisibility(true);
  Frame();

  game::UI_SkinShop* shop = Open();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(animator->GetBool(game::CameraZoomOver::kIsSkin));
  EXPECT_TRUE(game::GameManager::isPausingAttack);
  EXPECT_EQ(input, std::vector<bool>{false});
  EXPECT_FALSE(ads->isBannerShowing);

  // Closing works in two stages. The camera flag and the attack pause are undone inside the call,
  // before a frame runs, while input waits for the transition.
  shop->Close();
  EXPECT_FALSE(animator->GetBool(game::CameraZoomOver::kIsSkin));
  EXPECT_FALSE(game::GameManager::isPausingAttack);
  EXPECT_EQ(input, std::vector<bool>{false}) << "input comes back when the close transition ends";
  Seconds(0.5);
  EXPECT_EQ(input, (std::vector<bool>{false, true}));
  EXPECT_TRUE(ads->isBannerShowing);
}

TEST_F(SkinShopTest, TheHatTabShowsEachWayToGetAndTheWornItem) {
  game::UI_SkinShop* shop = Open();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->currentType, ItemType::HAT);
  // The day count is read from the profile instead of being assumed. With 1 day played the row
  // expects "DAY 1/2" and a dead button; with 2 it expects "DAY 2/2" and a live one.
  const int days = Worn(USER_DATA_BASIC::DAY_PLAY);
  struct Row {
    int cell;
    bool banner;
    std::string text;
    bool coinIcon;
    bool tappable;
  };
  // The 500 coin hat cannot be tapped because a new profile has 0 coins. The challenge hat does
  // accept taps, although a tap on it gives nothing.
  const Row rows[] = {
      {kFreeHat, false, "", false, true},
      {kLoginHat, true, "DAY " + std::to_string(days) + "/2", false, days >= 2},
      {kThreeAdsHat, true, "Watch Ads : 0/3", false, true},
      {kHat500, true, "500", true, false},
      {kChallengeHat, true, "Complete \nChallenge", false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.cell);
    game::SkinShopElement* cell = Cell(shop, row.cell);
    EXPECT_EQ(Banner(cell), row.banner);
    // An owned item hides its banner, so the text and coin icon under it are not compared.
    if (row.banner) {
      EXPECT_EQ(Text(cell), row.text);
      EXPECT_EQ(CoinIcon(cell), row.coinIcon);
    }
    EXPECT_EQ(Tappable(cell), row.tappable);
  }
  // The worn item's cell has the button_blue background, the others have panel. Later tests use
  // this pair to tell which item the shop draws as worn.
  EXPECT_EQ(Cell(shop, kFreeHat)->imgBG->sprite, "button_blue");
  EXPECT_EQ(Cell(shop, kLoginHat)->imgBG->sprite, "panel");
  // Sprite names count from 1 and icon numbers from 0, so icon 0 is hat_1. Cell 20 showing hat_3
  // proves that the icon comes from the item's row and not from the cell's position.
  EXPECT_EQ(Cell(shop, kFreeHat)->imgIcon->sprite, "hat_1");
  EXPECT_EQ(Cell(shop, 20)->imgIcon->sprite, "hat_3");  // id 20 uses icon 2
}

// Both tabs draw into the same cells, so whatever a redraw fails to set would still show the
// previous tab's item.
TEST_F(SkinShopTest, SwitchingTabsRedrawsEveryCellAndHidesTheSurplus) {
  game::UI_SkinShop* shop = Open();
  ASSERT_NE(shop, nullptr);
  // The hat tab is the larger one and needs 27 cells. The check stops the test before an index
  // past the end is used.
  ASSERT_GE(shop->allElements.size(), static_cast<size_t>(kHatCount));
  shop->OnClickBtnWeapon();
  EXPECT_EQ(shop->currentType, ItemType::WEAPON);
  for (int i = 0; i < static_cast<int>(shop->allElements.size()); ++i)
    EXPECT_EQ(Cell(shop, i)->gameObject()->activeSelf(), i < kWeaponCount) << i;
  EXPECT_EQ(Cell(shop, 0)->imgIcon->sprite, "weapon_1");
  EXPECT_EQ(Cell(shop, 0)->imgBG->sprite, "button_blue");  // weapon 21 is worn
  EXPECT_EQ(Cell(shop, 3)->imgIcon->sprite, "weapon_4");
  // Cell 3 read "Watch Ads : 0/1" for hat 3 and now has to read 0/3 for weapon 24, so leftover
  // text would be caught.
  EXPECT_EQ(Text(Cell(shop, 3)), "Watch Ads : 0/3");
  EXPECT_EQ(Text(Cell(shop, 4)), "12500");
  EXPECT_EQ(shop->btnWeapon->gameObject()->GetComponent<engine::Image>()->sprite, "button_blue");
  EXPECT_EQ(shop->btnSkin->gameObject()->GetComponent<engine::Image>()->sprite, "button_grey");

  // Going back checks the other direction: cells 5 to 26 were hidden by the weapons tab and must
  // be shown again.
  shop->OnClickBtnSkin();
  for (int i = 0; i < static_cast<int>(shop->allElements.size()); ++i)
    EXPECT_EQ(Cell(shop, i)->gameObject()->activeSelf(), i < kHatCount) << i;
  EXPECT_EQ(Cell(shop, 3)->imgIcon->sprite, "hat_4");
  EXPECT_EQ(Text(Cell(shop, 3)), "Watch Ads : 0/1");
  EXPECT_EQ(Cell(shop, 0)->imgBG->sprite, "button_blue");
}

TEST_F(SkinShopTest, OwnedItemsAreWornFreeAndTheWornOneAndChallengeItemsDoNothing) {
  game::UI_SkinShop* shop = Open();
  ASSERT_NE(shop, nullptr);
  // Ownership is given directly, without a purchase, so the coins checked below can change only
  // through the taps.
  profile->SetUnlockItem(13);
  profile->AddCurrency(game::CURRENCY_TYPE::COIN, 5000);
  // A tap on the hat already worn must leave it on; it does not work as a toggle.
  shop->OnClickElement(kFreeHat);
  EXPECT_EQ(Worn(USER_DATA_BASIC::CURRENT_HAT_WEARING), 0);
  shop->OnClickElement(13);  // owned, priced 1500: worn without paying
  EXPECT_EQ(Worn(USER_DATA_BASIC::CURRENT_HAT_WEARING), 13);
  // 5000 covers the price of 1500, so a wrong charge would not be refused but would leave 3500
  // here.
  EXPECT_EQ(Coins(), 5000);
  EXPECT_EQ(Cell(shop, 13)->imgBG->sprite, "button_blue");
  EXPECT_EQ(Cell(shop, kFreeHat)->imgBG->sprite, "panel");
  shop->OnClickElement(kChallengeHat);
  EXPECT_FALSE(profile->IsOwnedThisItem(19));
  EXPECT_EQ(Worn(USER_DATA_BASIC::CURRENT_HAT_WEARING), 13);
  EXPECT_EQ(Coins(), 5000);
}

// A watched ad only raises the count. Three ads bring hat 7 to 3/3 while it is still not owned,
// and it takes a fourth tap to unlock and wear it.
TEST_F(SkinShopTest, AdsAreCountedPerItemAndTheTapAfterTheLastUnlocks) {
  game::UI_SkinShop* shop = Open();
  ASSERT_NE(shop, nullptr);
  for (int n = 1; n <= 3; ++n) {
    WatchAdFor(shop, kThreeAdsHat);
    EXPECT_EQ(game::UI_SkinShop::GetAdCount(7), n);
    EXPECT_EQ(Text(Cell(shop, kThreeAdsHat)), "Watch Ads : " + std::to_string(n) + "/3");
  }
  EXPECT_FALSE(profile->IsOwnedThisItem(7));
  EXPECT_EQ(game::UI_SkinShop::GetAdCount(8), 0) << "another item of the same need keeps its own count";
  EXPECT_EQ(Worn(USER_DATA_BASIC::CURRENT_HAT_WEARING), 0);

  shop->OnClickElement(kThreeAdsHat);  // no ad: unlock and wear
  EXPECT_TRUE(profile->IsOwnedThisItem(7));
  EXPECT_EQ(Worn(USER_DATA_BASIC::CURRENT_HAT_WEARING), 7);
  EXPECT_FALSE(Banner(Cell(shop, kThreeAdsHat)));
  EXPECT_EQ(Cell(shop, kThreeAdsHat)->imgBG->sprite, "button_blue");
  // Longer than the 6.5 seconds an ad is given above. Had the unlocking tap also started an ad,
  // the count would be 4 by now.
  Seconds(7);
  EXPECT_EQ(game::UI_SkinShop::GetAdCount(7), 3);
}

// The result has to follow the item id taken at the tap. Cell 3 is hat 3 when the ad starts and
// weapon 24 when it ends, so a lookup by cell and current tab would credit the wrong item.
TEST_F(SkinShopTest, AnAdThatEndsAfterTheShopClosedCountsForItsOwnItem) {
  game::UI_SkinShop* shop = Open();
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(Until([&] { return RewardedReady(); }));
  shop->OnClickElement(kOneAdHat);
  shop->Close();
  Seconds(1);
  shop = Open();  // reopened on the weapons tab while the ad still plays
  shop->OnClickBtnWeapon();
  shop->Close();
  Seconds(6.5);
  EXPECT_EQ(game::UI_SkinShop::GetAdCount(3), 1);
  EXPECT_EQ(game::UI_SkinShop::GetAdCount(24), 0) << "weapon 24 sits in the same cell of the weapons tab";
  EXPECT_FALSE(profile->IsOwnedThisItem(3));
  shop = Open();
  // The hat tab is chosen explicitly because the shop was left on the weapons tab, where cell 3 is
  // another item.
  shop->OnClickBtnSkin();
  EXPECT_EQ(Text(Cell(shop, kOneAdHat)), "Watch Ads : 1/1");
}

TEST_F(SkinShopTest, APriceIsCheckedAgainWhenTheCellIsTapped) {
  // Brings the balance to exactly 1200 whatever the profile started with, which is enough for the
  // 1000 coin hat.
  profile->AddCurrency(game::CURRENCY_TYPE::COIN, 1200 - Coins());
  game::UI_SkinShop* shop = Open();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(Tappable(Cell(shop, kHat1000)));
  profile->AddCurrency(game::CURRENCY_TYPE::COIN, -500);  // spent elsewhere while the shop is open
  // The handler is called directly, so the button's own state does not stop the tap and the price
  // check inside has to. The balance is now 1200 - 500 = 700, below 1000.
  shop->OnClickElement(kHat1000);
  EXPECT_EQ(Coins(), 700);
  EXPECT_FALSE(profile->IsOwnedThisItem(12));
  EXPECT_FALSE(Tappable(Cell(shop, kHat1000)));
  EXPECT_NE(controller->GetLayer<game::UI_NotEnoughCurrencyPopUp>(), nullptr);
  auto* popup = controller->GetLayer<game::UI_NotEnoughCurrencyPopUp>();
  // The popup names the missing amount, not the price: 1000 - 700 = 300.
  EXPECT_EQ(popup->txtAmountCoinNeed->text, "300");
  popup->Close();
  Seconds(0.5);

  shop->OnClickElement(kHat500);  // affordable: paid, owned, worn, the other prices redrawn
  EXPECT_EQ(Coins(), 200);
  EXPECT_TRUE(profile->IsOwnedThisItem(11));
  EXPECT_EQ(Worn(USER_DATA_BASIC::CURRENT_HAT_WEARING), 11);
  EXPECT_FALSE(Banner(Cell(shop, kHat500)));
  // The purchase leaves 700 - 500 = 200, so the 1000 coin hat stays out of reach.
  EXPECT_FALSE(Tappable(Cell(shop, kHat1000)));
}

TEST_F(SkinShopTest, BoughtAndWornItemsAndAdCountsSurviveARestart) {
  // Enough for both purchases below: 500 for the hat and 12500 for the weapon leave 7000.
  profile->AddCurrency(game::CURRENCY_TYPE::COIN, 20000);
  game::UI_SkinShop* shop = Open();
  ASSERT_NE(shop, nullptr);
  shop->OnClickElement(kHat500);
  WatchAdFor(shop, kThreeAdsHat);
  shop->OnClickBtnWeapon();
  shop->OnClickElement(4);  // weapon 25, 12500 coins
  const int coins = Coins();

  ASSERT_TRUE(fileStore.Save());
  fileStore.Load();  // what is on disk, as the next launch reads it
  engine::GameObject* next = world.CreateGameObject("NextLaunch");
  // Kept inactive, so the second profile is set up by the explicit Init below, with tables from
  // the same shop data.
  next->SetActive(false);
  auto* again = next->AddComponent<game::UserProfileController>();
  again->Init(root->dataShop->MakeProfileTables(), nullptr);
  EXPECT_TRUE(again->IsOwnedThisItem(11));
  EXPECT_TRUE(again->IsOwnedThisItem(25));
  EXPECT_EQ(again->GetBaseItem(USER_DATA_BASIC::CURRENT_HAT_WEARING), 11);
  EXPECT_EQ(again->GetBaseItem(USER_DATA_BASIC::CURRENT_WEAPON_ID), 25);
  EXPECT_EQ(again->GetCurrency(game::CURRENCY_TYPE::COIN), coins);
  EXPECT_EQ(game::UI_SkinShop::GetAdCount(7), 1);
}

// UnlockAndWear is static and works from an item id alone, so it is called here with the shop
// closed.
TEST_F(SkinShopTest, AClaimedChallengeRewardIsOwnedAndWornAtOnce) {
  game::UI_SkinShop* shop = Open();
  ASSERT_NE(shop, nullptr);
  shop->Close();
  EXPECT_TRUE(game::UI_SkinShop::UnlockAndWear(22));  // a challenge weapon
  // With weapons at 21 to 25 and hats on both sides, the kind of an item cannot be told by
  // comparing its id with one limit.
  EXPECT_TRUE(game::UI_SkinShop::UnlockAndWear(26));  // a challenge hat past the weapons' ids
  EXPECT_TRUE(profile->IsOwnedThisItem(22));
  EXPECT_EQ(Worn(USER_DATA_BASIC::CURRENT_WEAPON_ID), 22);
  EXPECT_EQ(Worn(USER_DATA_BASIC::CURRENT_HAT_WEARING), 26);
  // Ids end at 31. An unknown id returns false and must not be recorded as owned.
  EXPECT_FALSE(game::UI_SkinShop::UnlockAndWear(99));
  EXPECT_FALSE(profile->IsOwnedThisItem(99));
  Seconds(0.5);
  shop = Open();                                            // shown again: the worn cell follows the profile
  EXPECT_EQ(Cell(shop, 21)->imgBG->sprite, "button_blue");  // id 26 is the 22nd hat
  EXPECT_FALSE(Banner(Cell(shop, 21)));
  EXPECT_EQ(Cell(shop, kFreeHat)->imgBG->sprite, "panel");
}

// A character with a weapon user and the wear component, wired like the player's prefab.
class CharacterWearTest : public SkinShopTest {
 protected:
  // Builds the character inactive, so the wear component first runs with its slots, lists and held
  // weapon in place. heldScale goes on the held weapon before that, because the start replaces
  // this weapon and has to carry its scale over.
  void MakeCharacter(float heldScale) {
    character = world.CreateGameObject("Character");
    character->SetActive(false);
    user = character->AddComponent<game::CharacterUseWeapon>();
    wear = character->AddComponent<game::CharacterWear>();
    engine::Transform* hat = world.CreateGameObject("HatSlot", character->transform())->transform();
    engine::Transform* hand = world.CreateGameObject("WeaponSlot", character->transform())->transform();
    engine::GameObject* held = engine::Instantiate("prefabs/weapons/Pan.json", hand);
    held->transform()->SetLocalScale(glm::vec3(heldScale));
    user->weapon = held->GetComponent<game::Weapon>();
    wear->hatParent = hat;
    wear->weaponParent = hand;
    for (int i = 0; i < 27; ++i)
      wear->allHats.push_back(engine::Assets::Load<engine::Model>(
          std::string("models/items/Hat") + (i < 10 ? "0" : "") + std::to_string(i) + ".json"));
    // The order is the mapping: weapon 21 takes index 0, Pan, weapon 23 index 2, FlareGun, and
    // weapon 25 index 4, Harpoon.
    for (const char* name : {"Pan", "Club", "FlareGun", "Anchor", "Harpoon"})
      wear->allWeapons.push_back(
          engine::Assets::Load<engine::Prefab>(std::string("prefabs/weapons/") + name + ".json"));
    character->SetActive(true);
    Frame();
  }
  engine::Transform* Hand() const { return wear->weaponParent.Get(); }
  engine::Transform* Head() const { return wear->hatParent.Get(); }
  // Looks at the first child only, so the tests assert a child count of one before calling it.
  std::string HatModel() const {
    return Head()->GetChild(0)->gameObject()->GetComponent<engine::MeshFilter>()->model.path();
  }

  engine::GameObject* character = nullptr;
  game::CharacterUseWeapon* user = nullptr;
  game::CharacterWear* wear = nullptr;
};

TEST_F(CharacterWearTest, TheIdTableMapsHatsAndWeaponsToTheirModels) {
  MakeCharacter(1.0f);
  struct Row {
    int id;
    int model;
  };
  // The numbers are indexes within an item's own list. Hats after the weapons skip those five ids,
  // so 26 gives 21 and 31 gives 26, while weapon 25 gives 4.
  for (const Row& row : {Row{0, 0}, Row{20, 20}, Row{21, 0}, Row{25, 4}, Row{26, 21}, Row{31, 26}})
    EXPECT_EQ(wear->mappingItemToIndex.at(row.id), row.model) << row.id;
  EXPECT_EQ(wear->mappingItemToIndex.size(), 32u);
  ASSERT_EQ(Head()->childCount(), 1);
  EXPECT_EQ(HatModel(), "models/items/Hat00.json");

  profile->UpdateBaseItem(USER_DATA_BASIC::CURRENT_HAT_WEARING, 27);
  // No frame runs before the count below, so the replaced hat must leave the slot at once and not
  // at the end of the frame.
  profile->UpdateBaseItem(USER_DATA_BASIC::CURRENT_HAT_WEARING, 5);  // twice in one frame: one hat
  ASSERT_EQ(Head()->childCount(), 1);
  EXPECT_EQ(HatModel(), "models/items/Hat05.json");
  EXPECT_EQ(Head()->GetChild(0)->localPosition(), glm::vec3(0.0f));
}

TEST_F(CharacterWearTest, ANewWeaponKeepsTheScaleOfTheOneItReplaces) {
  MakeCharacter(1.4f);  // the held weapon is grown (the super weapon booster)
  ASSERT_EQ(Hand()->childCount(), 1);
  EXPECT_EQ(Hand()->GetChild(0)->localScale(), glm::vec3(1.4f)) << "the start wears weapon 21 again";

  profile->UpdateBaseItem(USER_DATA_BASIC::CURRENT_WEAPON_ID, 23);
  ASSERT_EQ(Hand()->childCount(), 1);
  engine::Transform* gun = Hand()->GetChild(0);
  EXPECT_EQ(gun->gameObject()->name(), "FlareGun");
  EXPECT_EQ(gun->localScale(), glm::vec3(1.4f));
  EXPECT_EQ(gun->localPosition(), glm::vec3(0.0f));
  // The weapon user must be pointed at the new instance as well, or it would go on holding the one
  // that was replaced.
  ASSERT_NE(user->weapon.Get(), nullptr);
  EXPECT_EQ(user->weapon->gameObject(), gun->gameObject());
  EXPECT_EQ(user->weapon->owner.Get(), user);
  EXPECT_EQ(user->weapon->weaponStats.path(), "weapons/FlareGun.json");

  profile->UpdateBaseItem(USER_DATA_BASIC::DIAMOND, 5);  // another field: nothing changes
  // Comparing the pointer shows that the weapon was left alone; an equal copy put in its place
  // would fail.
  EXPECT_EQ(Hand()->GetChild(0), gun);
  Frame();
  EXPECT_EQ(Hand()->childCount(), 1);
}

// Here there is no weapon user, hat slot or hat list, so the component also has to start with
// those unset. One prefab is enough because a new profile wears weapon 21, which is index 0.
TEST_F(CharacterWearTest, WithoutAHeldWeaponTheNewOneHasScaleOne) {
  engine::GameObject* go = world.CreateGameObject("Bare");
  go->SetActive(false);
  auto* bare = go->AddComponent<game::CharacterWear>();
  bare->weaponParent = world.CreateGameObject("Hand", go->transform())->transform();
  bare->allWeapons.push_back(engine::Assets::Load<engine::Prefab>("prefabs/weapons/Pan.json"));
  go->SetActive(true);
  Frame();
  ASSERT_EQ(bare->weaponParent->childCount(), 1);
  EXPECT_EQ(bare->weaponParent->GetChild(0)->localScale(), glm::vec3(1.0f));
}

}  // namespace
