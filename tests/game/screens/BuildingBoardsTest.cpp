// The four building boards from their own templates, on the building fixture's region and
// profile, with the local ad stand-in for the rewarded paths: prices and texts, the trader's
// truncation, the ad modes and their resets, paying checked at the press, and ad results that
// come back after the board moved on or closed.
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "../services/ServicesFixture.h"
#include "../world/BuildingFixture.h"
#include "engine/data/Instantiate.h"
#include "engine/ui/Button.h"
#include "game/features/challenges/ChallengeProgress.h"
#include "game/screens/boards/TraderExchangeRate.h"
#include "game/screens/boards/UI_MainBuildingUpgrade.h"
#include "game/screens/boards/UI_SurvivorHut.h"
#include "game/screens/boards/UI_Trader.h"
#include "game/screens/boards/UI_UpgradeShop.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsManager.h"
#include "sdk/Analytics.h"
#include "sdk/LocalServices.h"

namespace {

using namespace game;  // NOLINT: test of the game's boards

// The analytics service, remembering the placement of each interstitial request.
class InterstitialRequests : public sdk::Analytics {
 public:
  void CheckAndFixDependencies(std::function<void(sdk::DependencyStatus)> done) override {
    done(sdk::DependencyStatus::Available);
  }
  // Interstitials are counted by the event that the request logs. Other events are dropped, and
  // get_if gives null for a parameter that holds no string, so only a text placement is kept, in
  // the order of the requests.
  void LogEvent(const std::string& name, const std::vector<sdk::AnalyticsParameter>& parameters) override {
    if (name != "show_interstitial_ads") return;
    for (const sdk::AnalyticsParameter& p : parameters)
      if (const auto* text = std::get_if<std::string>(&p.value); text && p.name == "placement")
        placements.push_back(*text);
  }
  void SetUserProperty(const std::string&, const std::string&) override {}
  std::vector<std::string> placements;
};

// Joins the building fixture's region and profile with simulated ads. A test sets levels and
// wallet and opens a board, then either presses a button and runs an ad's frames with WatchAd, or
// calls the board's handler directly to leave out the ad or the button.
class BuildingBoardsTest : public gametest::BuildingFixture {
 protected:
  BuildingBoardsTest() {
    sdk::LocalServices::Options options;
    options.config = servicetest::TestConfig();
    options.ads = sdk::AdsMode::Simulated;
    local = std::make_unique<sdk::LocalServices>(std::move(options));
    // A copy of the service table, in which two entries are then replaced by recorders. The table
    // is registered by address, so the copy has to be a member and not a local.
    current = local->services();
    current.attributionEvents = &attribution;  // the fixture's recorder
    current.analytics = &interstitials;
    sdk::Services::SetCurrent(&current);
    world.CreateGameObject("Services")->AddComponent<AdManager>();
    engine::GameObject* managers = world.CreateGameObject("Managers");
    managers->SetActive(false);  // only the registered instance is used
    auto* analyticsManager = managers->AddComponent<AnalyticsManager>();
    analyticsManager->isAnalyticsReady = true;
    AnalyticsManager::Register(analyticsManager);
    Run(0.5);
  }
  // Takes back both registrations while the objects behind them still exist; the members are
  // destroyed only after this body.
  ~BuildingBoardsTest() override {
    AnalyticsManager::Register(nullptr);
    sdk::Services::SetCurrent(nullptr);
  }

  // Turns seconds into whole frames: 0.5 gives 30 and 8.0 gives 480. Adding 0.5 rounds to the
  // nearest frame, where a plain cast would lose one if the product came out just below a whole
  // number. The services advance before the world in each frame.
  void Run(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60.0 + 0.5); i < n; ++i) {
      local->Advance(1.0 / 60.0);
      world.Step(kFrame);
    }
  }
  // Plays a rewarded ad to its end (and the next one loads).
  void WatchAd() { Run(8.0); }

  // Creates a board from its template and runs StartLayer, which the tests rely on before they
  // call ShowLayer. ASSERT macros need a void function, so a missing template or component is
  // recorded here and null is returned.
  template <class T>
  T* Board(const char* file) {
    engine::GameObject* go = engine::Instantiate(std::string("ui/boards/") + file);
    EXPECT_NE(go, nullptr) << file;
    T* board = go ? go->GetComponent<T>() : nullptr;
    EXPECT_NE(board, nullptr) << file;
    if (board) board->StartLayer(nullptr);
    return board;
  }
  static bool Interactable(const engine::Ref<engine::Button>& button) { return button->interactable; }
  static bool Shown(const engine::Ref<engine::Button>& button) { return button->gameObject()->activeSelf(); }
  int Level(int buildingId) const { return profile->GetCurrentRegionBuildingLevel(buildingId); }
  // Raises a building step by step through the profile, so the level is stored and announced as in
  // play. It never lowers one: asking for a level already reached does nothing.
  void SetLevel(int buildingId, int level) {
    while (Level(buildingId) < level) profile->LevelUpCurrentRegionBuilding(buildingId);
  }
  std::vector<gametest::RecordedEvent> EventsNamed(const std::string& name) const {
    std::vector<gametest::RecordedEvent> found;
    for (const auto& e : attribution.events)
      if (e.name == name) found.push_back(e);
    return found;
  }

  std::unique_ptr<sdk::LocalServices> local;
  InterstitialRequests interstitials;
  sdk::Services current;
};

// ---------------------------------------------------------------- trader

TEST(TraderExchangeRateTest, RatesTruncateTowardZeroAndAMissingRowIsOneToOne) {
  // Rows are looked up by direction and the first match wins, so 1.5 is found and 9.0 is not.
  // Coins to bricks has no row; its rate is not derived from the opposite direction but falls back
  // to 1.
  TraderExchangeRate table;
  table.listAllRateExchange = {{CURRENCY_TYPE::BRICK, CURRENCY_TYPE::COIN, 1.5f},
                               {CURRENCY_TYPE::BRICK, CURRENCY_TYPE::COIN, 9.0f},  // not the first row
                               {CURRENCY_TYPE::SILVER, CURRENCY_TYPE::COIN, 0.3f}};
  EXPECT_FLOAT_EQ(table.GetExchangeRate(CURRENCY_TYPE::BRICK, CURRENCY_TYPE::COIN), 1.5f);
  EXPECT_FLOAT_EQ(table.GetExchangeRate(CURRENCY_TYPE::GOLD, CURRENCY_TYPE::COIN), 1.0f);
  EXPECT_FLOAT_EQ(table.GetExchangeRate(CURRENCY_TYPE::COIN, CURRENCY_TYPE::BRICK), 1.0f);
  struct Case {
    int held;
    float rate;
    int get;
  };
  // 7 at 1.5 is 10.5 and gives 10; 3 at 0.3 is 0.9 and gives 0. 10 at 0.7 must give 7: the float
  // 0.7 is slightly below 0.7, so a product kept in double would be 6.9999999 and truncate to 6.
  // The last case, 8,000,000,000, stops at the largest int.
  for (const Case& c : {Case{7, 1.5f, 10}, Case{3, 0.3f, 0}, Case{10, 0.7f, 7}, Case{0, 2.0f, 0},
                        Case{2000000000, 4.0f, 2147483647}})
    EXPECT_EQ(TraderExchangeRate::ExchangedAmount(c.held, c.rate), c.get) << c.held << " at " << c.rate;
}

TEST(TraderExchangeRateTest, ANegativeRateIsRefusedAtLoadNamingTheRow) {
  TraderExchangeRate table;
  table.listAllRateExchange = {{CURRENCY_TYPE::BRICK, CURRENCY_TYPE::COIN, 1.5f},
                               {CURRENCY_TYPE::GOLD, CURRENCY_TYPE::COIN, -2.0f}};
  std::string error;
  // OnLoaded refuses the table by returning false and fills in the reason. Rows are numbered from
  // 0, so the second row is row 1.
  EXPECT_FALSE(table.OnLoaded(error));
  EXPECT_NE(error.find("row 1 (GOLD to COIN)"), std::string::npos) << error;
}

TEST_F(BuildingBoardsTest, TraderShowsTheTruncatedExchangeAndGivesItOnceOrDoubledByAd) {
  auto* trader = Board<UI_Trader>("Trader.json");
  ASSERT_NE(trader, nullptr);
  trader->ShowLayer();
  SetWallet(CURRENCY_TYPE::BRICK, 7);
  SetWallet(CURRENCY_TYPE::COIN, 0);
  trader->SetCurrencyType(CURRENCY_TYPE::BRICK, CURRENCY_TYPE::COIN);  // 1.5 in the authored table
  EXPECT_EQ(trader->txtTitle->text, "BRICK TRADER");
  EXPECT_EQ(trader->txtHeld->text, "7");
  EXPECT_EQ(trader->txtGet->text, "10");
  // The doubled amount is twice the truncated one, 2 times 10, whereas 7 bricks at twice the rate
  // would give 21.
  EXPECT_EQ(trader->txtGetDouble->text, "20");
  EXPECT_EQ(trader->imgUnit->sprite, "icon_brick");
  EXPECT_TRUE(Interactable(trader->btnTrade) && Interactable(trader->btnWatchVideo));

  trader->btnWatchVideo->Press();
  WatchAd();
  EXPECT_EQ(profile->GetCurrency(CURRENCY_TYPE::BRICK), 0);
  EXPECT_EQ(profile->GetCurrency(CURRENCY_TYPE::COIN), 20);
  // Back to 1, or the plain trade further down would be doubled as well.
  EXPECT_EQ(trader->multiple, 1);
  auto spent = EventsNamed("brick_spent");
  ASSERT_EQ(spent.size(), 1u);
  // The event carries the bricks given up, 7, and not the coins received; doubling does not add a
  // second event.
  EXPECT_EQ(spent[0].values, (gametest::RecordedEvent::Values{{"value", "7"}, {"position", "Trader"}}));
  // The pour of bricks redraws the open board.
  SetWallet(CURRENCY_TYPE::BRICK, 4);
  EXPECT_EQ(trader->txtGet->text, "6");
  trader->btnTrade->Press();
  // 4 bricks at 1.5 are exactly 6 coins, added to the 20 from the doubled trade.
  EXPECT_EQ(profile->GetCurrency(CURRENCY_TYPE::COIN), 26);
  EXPECT_EQ(trader->txtHeld->text, "0");
  EXPECT_FALSE(Interactable(trader->btnTrade));
}

TEST_F(BuildingBoardsTest, TraderThatWouldGiveNothingIsOffAndTakesNothing) {
  auto* trader = Board<UI_Trader>("Trader.json");
  trader->ShowLayer();
  trader->_exchangeRate = {};  // no table: one for one
  SetWallet(CURRENCY_TYPE::SILVER, 3);
  trader->SetCurrencyType(CURRENCY_TYPE::SILVER, CURRENCY_TYPE::GOLD);
  EXPECT_EQ(trader->txtGet->text, "3");
  auto table = std::make_shared<TraderExchangeRate>();
  table->listAllRateExchange = {{CURRENCY_TYPE::SILVER, CURRENCY_TYPE::GOLD, 0.3f}};
  trader->_exchangeRate = engine::AssetRef<TraderExchangeRate>("rates", table);
  // Swapping the table raises no event, so the board has to be told to work out the amounts again.
  trader->LoadExchange();
  EXPECT_EQ(trader->txtGet->text, "0");
  EXPECT_EQ(trader->txtGetDouble->text, "0");
  EXPECT_FALSE(Interactable(trader->btnTrade));
  EXPECT_FALSE(Interactable(trader->btnWatchVideo));
  trader->OnClickTrader();  // pressed anyway
  // Calling the handler bypasses the disabled button. The handler has to refuse a trade worth 0
  // itself, or the 3 silver would be taken for nothing.
  EXPECT_EQ(profile->GetCurrency(CURRENCY_TYPE::SILVER), 3);
  EXPECT_EQ(profile->GetCurrency(CURRENCY_TYPE::GOLD), 0);
}

TEST_F(BuildingBoardsTest, ExchangingCoinsSendsNoSpentEvent) {
  auto* trader = Board<UI_Trader>("Trader.json");
  trader->ShowLayer();
  SetWallet(CURRENCY_TYPE::COIN, 5);
  trader->SetCurrencyType(CURRENCY_TYPE::COIN, CURRENCY_TYPE::BRICK);
  trader->OnClickTrader();
  EXPECT_EQ(profile->GetCurrency(CURRENCY_TYPE::BRICK), 5);
  EXPECT_TRUE(attribution.events.empty());
}

TEST_F(BuildingBoardsTest, ADoubledExchangeWhoseAdEndsAfterTheBoardMovedOnTradesThePairAskedFor) {
  auto* trader = Board<UI_Trader>("Trader.json");
  trader->ShowLayer();
  SetWallet(CURRENCY_TYPE::BRICK, 7);
  SetWallet(CURRENCY_TYPE::SILVER, 10);
  trader->SetCurrencyType(CURRENCY_TYPE::BRICK, CURRENCY_TYPE::COIN);
  // The pair is fixed when the ad is asked for. Here that is bricks to coins, whatever the board
  // shows by the time the ad ends.
  trader->OnClickWatchVideo();
  trader->Close();
  trader->ShowLayer();
  trader->SetCurrencyType(CURRENCY_TYPE::SILVER, CURRENCY_TYPE::COIN);  // another trader meanwhile
  WatchAd();
  EXPECT_EQ(profile->GetCurrency(CURRENCY_TYPE::BRICK), 0);
  EXPECT_EQ(profile->GetCurrency(CURRENCY_TYPE::SILVER), 10);
  EXPECT_EQ(profile->GetCurrency(CURRENCY_TYPE::COIN), 20);
}

TEST_F(BuildingBoardsTest, APlainTradeAndEverySecondPaidShelterUpgradeAreInterstitialMoments) {
  auto* trader = Board<UI_Trader>("Trader.json");
  trader->ShowLayer();
  SetWallet(CURRENCY_TYPE::BRICK, 7);
  trader->SetCurrencyType(CURRENCY_TYPE::BRICK, CURRENCY_TYPE::COIN);
  trader->OnClickTrader();
  SetWallet(CURRENCY_TYPE::BRICK, 7);
  // Hands the board a watched ad directly. The doubled trade adds 20 to the 10 of the plain one,
  // hence 30 coins, and requests no interstitial.
  trader->OnWatchVideoDone(true);  // doubled: no interstitial
  EXPECT_EQ(profile->GetCurrency(CURRENCY_TYPE::COIN), 30);
  EXPECT_EQ(interstitials.placements, std::vector<std::string>{"InterExchange"});

  // Six entries mean levels 0 to 5. The survivor, loot and cost lists all go by level, so the
  // three are lengthened together.
  region->allShelterDatas[0].amountSurvivor = {0, 2, 3, 4, 5, 6};
  region->allShelterDatas[0].bonusLoot = {0, 1, 2, 3, 4, 5};
  // Index 3 is building 6. The added entries are copies of entry 1, so each upgrade from level 1
  // on costs 30 coins and the 90 below pay for three.
  region->BuildingDatas[3].listCostDataPerLevel.resize(6, region->BuildingDatas[3].listCostDataPerLevel[1]);
  auto* hut = Board<UI_SurvivorHut>("SurvivorHut.json");
  SetLevel(6, 1);
  SetWallet(CURRENCY_TYPE::COIN, 90);
  hut->ShowLayer();
  hut->SetIdShelter(6);
  hut->OnClickUpgrade();
  EXPECT_EQ(interstitials.placements.size(), 1u);
  hut->OnWatchAdsDone(true);  // ad upgrades do not count
  hut->OnClickUpgrade();
  hut->OnClickUpgrade();
  // Level 1 goes to 2 paid, 3 by ad, 4 paid and 5 paid. The second paid one, from 3 to 4, is the
  // moment for the interstitial; the third does not ask again.
  EXPECT_EQ(Level(6), 5);
  EXPECT_EQ(interstitials.placements, (std::vector<std::string>{"InterExchange", "UpgradeShelter"}));
}

// ---------------------------------------------------------------- home base

TEST_F(BuildingBoardsTest, HomeBoardPricesTheNextLevelAndHidesTheButtonAtTheLast) {
  auto* home = Board<UI_MainBuildingUpgrade>("MainBuildingUpgrade.json");
  ASSERT_NE(home, nullptr);
  // The current level is the index of the next price, so at level 1 the board shows entry 1.
  SetLevel(1, 1);
  SetWallet(CURRENCY_TYPE::BRICK, 25);
  SetWallet(CURRENCY_TYPE::COIN, 5);
  home->ShowLayer();
  EXPECT_EQ(home->txtLevel->text, "LEVEL 1");
  // The text shows just the first currency of the price, the bricks; paying takes the 5 coins too,
  // as the wallet shows after the press.
  EXPECT_EQ(home->txtCost->text, "20");  // entry 1: 20 bricks and 5 coins
  EXPECT_EQ(home->imgCost->sprite, "icon_brick");
  EXPECT_TRUE(Shown(home->btnUpgrade) && Interactable(home->btnUpgrade));
  home->btnUpgrade->Press();
  EXPECT_EQ(Level(1), 2);
  EXPECT_EQ(profile->GetCurrency(CURRENCY_TYPE::BRICK), 5);
  EXPECT_EQ(profile->GetCurrency(CURRENCY_TYPE::COIN), 0);
  EXPECT_EQ(home->txtLevel->text, "LEVEL 2");
  EXPECT_EQ(home->txtCost->text, "40");
  EXPECT_FALSE(Interactable(home->btnUpgrade));

  SetWallet(CURRENCY_TYPE::BRICK, 40);
  home->OnClickUpgrade();
  // Three cost entries make level 3 the last: there is no entry 3 to price, so the button is
  // hidden and not merely disabled.
  EXPECT_EQ(Level(1), 3);
  EXPECT_EQ(home->txtLevel->text, "LEVEL 3");
  EXPECT_FALSE(Shown(home->btnUpgrade));
  home->OnClickUpgrade();  // nothing past the last level
  EXPECT_EQ(Level(1), 3);
  EXPECT_EQ(profile->GetCurrency(CURRENCY_TYPE::BRICK), 0);
}

// A price that was affordable when the board was drawn but is not any more when it is pressed is
// refused; nothing is spent into a negative wallet.
TEST_F(BuildingBoardsTest, EveryBoardChecksThePriceWhenPressed) {
  auto* home = Board<UI_MainBuildingUpgrade>("MainBuildingUpgrade.json");
  auto* hut = Board<UI_SurvivorHut>("SurvivorHut.json");
  auto* shop = Board<UI_UpgradeShop>("UpgradeShop.json");
  SetLevel(1, 1);
  SetLevel(6, 1);
  SetLevel(3, 1);
  profile->LevelUpRegionLvlLoot();
  SetWallet(CURRENCY_TYPE::BRICK, 100);
  SetWallet(CURRENCY_TYPE::COIN, 100);
  home->ShowLayer();
  hut->ShowLayer();
  hut->SetIdShelter(6);
  shop->ShowLayer();
  ASSERT_TRUE(Interactable(home->btnUpgrade) && Interactable(hut->btnUpgrade) &&
              Interactable(shop->rowLoot.button));
  SetWallet(CURRENCY_TYPE::BRICK, 0);  // spent elsewhere meanwhile
  SetWallet(CURRENCY_TYPE::COIN, 0);
  // The handlers are called directly, so the check at the press is tested and not the state of the
  // button.
  home->OnClickUpgrade();
  hut->OnClickUpgrade();
  shop->OnClickUpgradeLoot();
  EXPECT_EQ(Level(1), 1);
  EXPECT_EQ(Level(6), 1);
  EXPECT_EQ(profile->GetRegionLevelLoot(), 1);
  EXPECT_EQ(profile->GetCurrency(CURRENCY_TYPE::BRICK), 0);
  EXPECT_EQ(profile->GetCurrency(CURRENCY_TYPE::COIN), 0);
  EXPECT_FALSE(Interactable(home->btnUpgrade) || Interactable(hut->btnUpgrade) ||
               Interactable(shop->rowLoot.button))
      << "each board redraws after the refusal";
}

// ---------------------------------------------------------------- shelter

TEST_F(BuildingBoardsTest, ShelterBoardShowsTheNextLevelThenItsLastLevel) {
  auto* hut = Board<UI_SurvivorHut>("SurvivorHut.json");
  ASSERT_NE(hut, nullptr);
  SetLevel(6, 1);  // survivors {0, 2, 3}, loot {0, 1, 2}; level 1 -> 2 costs 30 coins
  SetWallet(CURRENCY_TYPE::COIN, 30);
  profile->UpdateBaseItem(USER_DATA_BASIC::CURRENT_CHALLENGE_ID, 2);
  int challengeUpgrades = 0;
  auto listen = ChallengeProgress::OnAddAmount.Subscribe([&](ChallengeType type, int amount) {
    if (type == ChallengeType::UPGRADE_SHELTER_TIME) challengeUpgrades += amount;
  });
  hut->ShowLayer();
  hut->SetIdShelter(6);
  EXPECT_EQ(hut->txtLevel->text, "LEVEL 1");
  EXPECT_EQ(hut->txtLoot->text, "0 <size=120%><color=#01FE01>+2");
  EXPECT_EQ(hut->txtSurvivor->text, "1 <size=120%><color=#01FE01>+2");
  EXPECT_EQ(hut->txtLootAds->text, hut->txtLoot->text);
  EXPECT_EQ(hut->txtCost->text, "30");
  EXPECT_TRUE(Interactable(hut->btnUpgrade));
  EXPECT_FALSE(hut->objFadeUpgrade->activeSelf());

  hut->OnWatchAdsDone(false);
  EXPECT_EQ(Level(6), 1) << "an ad that was not watched gives nothing";
  hut->OnWatchAdsDone(true);
  hut->OnWatchAdsDone(true);
  EXPECT_EQ(Level(6), 2) << "the last level: the second ad had nothing left to give";
  // Progress is reported only for an upgrade that took place, so the second ad adds nothing to it.
  EXPECT_EQ(challengeUpgrades, 1);
  EXPECT_EQ(hut->txtCost->text, "MAX");
  EXPECT_EQ(hut->txtLoot->text, "2 <size=120%><color=#01FE01>MAX");
  EXPECT_FALSE(Shown(hut->btnWatchAds));
  EXPECT_TRUE(hut->objFadeUpgrade->activeSelf());
}

TEST_F(BuildingBoardsTest, ShelterAdButtonLocksAfterTwoAdUpgradesAndAPaidOneUnlocksIt) {
  // A longer shelter: five levels.
  region->allShelterDatas[0].amountSurvivor = {0, 2, 3, 4, 5, 6};
  region->allShelterDatas[0].bonusLoot = {0, 1, 2, 3, 4, 5};
  region->BuildingDatas[3].listCostDataPerLevel.resize(6, region->BuildingDatas[3].listCostDataPerLevel[1]);
  auto* hut = Board<UI_SurvivorHut>("SurvivorHut.json");
  SetLevel(6, 1);
  hut->ShowLayer();
  hut->SetIdShelter(6);
  hut->OnWatchAdsDone(true);
  EXPECT_TRUE(Interactable(hut->btnWatchAds));
  // The second ad upgrade in a row takes the level from 2 to 3 and locks the button, although
  // levels are left.
  hut->OnWatchAdsDone(true);
  EXPECT_EQ(Level(6), 3);
  EXPECT_FALSE(Interactable(hut->btnWatchAds));
  EXPECT_TRUE(hut->objFadeWatchAds->activeSelf());
  SetWallet(CURRENCY_TYPE::COIN, 30);
  hut->OnClickUpgrade();
  EXPECT_EQ(Level(6), 4);
  EXPECT_TRUE(Interactable(hut->btnWatchAds));
  EXPECT_FALSE(hut->objFadeWatchAds->activeSelf());
}

TEST_F(BuildingBoardsTest, ClosingTheShelterBoardReportsWhetherItUpgraded) {
  auto* hut = Board<UI_SurvivorHut>("SurvivorHut.json");
  SetLevel(6, 1);
  hut->ShowLayer();
  hut->SetIdShelter(6);
  hut->Close();
  SetWallet(CURRENCY_TYPE::COIN, 30);
  // Shown again without SetIdShelter: the board still has shelter 6 from the visit before, and
  // reports this visit separately.
  hut->ShowLayer();
  hut->OnClickUpgrade();
  hut->Close();
  const auto engaged = EventsNamed("shelter_engage");
  ASSERT_EQ(engaged.size(), 2u);
  EXPECT_EQ(engaged[0].values, (gametest::RecordedEvent::Values{{"shelter_upgrade", "False"}}));
  EXPECT_EQ(engaged[1].values, (gametest::RecordedEvent::Values{{"shelter_upgrade", "True"}}));
}

TEST_F(BuildingBoardsTest, AShelterAdThatEndsAfterTheBoardClosedUpgradesTheShelterAskedFor) {
  region->allShelterDatas.push_back(region->allShelterDatas[0]);
  region->allShelterDatas[1].id = 2;  // building 2 as a second shelter
  auto* hut = Board<UI_SurvivorHut>("SurvivorHut.json");
  SetLevel(6, 1);
  SetLevel(2, 0);
  hut->ShowLayer();
  hut->SetIdShelter(6);
  hut->btnWatchAds->Press();
  hut->Close();
  hut->ShowLayer();
  hut->SetIdShelter(2);  // the player walked into the other shelter
  WatchAd();
  // The upgrade goes to shelter 6, fixed at the press, and not to the one now on the board.
  EXPECT_EQ(Level(6), 2);
  EXPECT_EQ(Level(2), 0);

  hut->btnWatchAds->Press();  // shelter 2 now, but it reaches its last level meanwhile
  // There are levels left at the press but none when the ad ends, so the limit has to be tested
  // again at that point.
  SetLevel(2, 2);
  WatchAd();
  EXPECT_EQ(Level(2), 2) << "nothing past the last level";
}

// ---------------------------------------------------------------- upgrade shop

TEST_F(BuildingBoardsTest, UpgradeShopRowsShowLevelBonusAndPrice) {
  auto* shop = Board<UI_UpgradeShop>("UpgradeShop.json");
  ASSERT_NE(shop, nullptr);
  SetLevel(3, 1);
  profile->LevelUpRegionLvlLoot();
  profile->LevelUpRegionLvlSpeed();
  ASSERT_EQ(profile->GetRegionLevelLoot(), 1);
  SetWallet(CURRENCY_TYPE::COIN, 9);
  shop->ShowLayer();
  const UpgradeShopRow& loot = shop->rowLoot;
  const UpgradeShopRow& speed = shop->rowSpeed;
  EXPECT_EQ(loot.txtLevel->text, "LVL 1");
  EXPECT_EQ(loot.txtBonus->text, "1\n <size=150%><color=#01FE01>+1");
  // Speed level 1 is a bonus of 10, shown as 10 + 80 = 90, and the step to level 2 adds 20 - 10 =
  // 10. Loot is shown without an offset.
  EXPECT_EQ(speed.txtBonus->text, "90\n <size=150%><color=#01FE01>+10");  // shown offset by 80
  EXPECT_EQ(loot.txtCost->text, "10");
  EXPECT_FALSE(Interactable(loot.button));
  EXPECT_TRUE(loot.objFade->activeSelf());
  // The bar is the level over the last level: 1 of 3 here, 3 of 3 further down.
  EXPECT_FLOAT_EQ(loot.imgFill->fillAmount, 1.0f / 3.0f);
  EXPECT_EQ(loot.imgBackground->sprite, "button_green");

  SetLevel(3, 1);
  profile->LevelUpRegionLvlSpeed();
  profile->LevelUpRegionLvlSpeed();  // speed 3 of {0, 10, 20, 30}: the last
  shop->Reload();
  EXPECT_FALSE(Interactable(speed.button));
  EXPECT_EQ(speed.txtBonus->text, "110\n <size=150%><color=#01FE01>MAX");
  EXPECT_EQ(speed.txtCost->text, "MAX");
  EXPECT_FALSE(speed.objFree->activeSelf());
  EXPECT_FLOAT_EQ(speed.imgFill->fillAmount, 1.0f);
}

TEST_F(BuildingBoardsTest, UpgradeShopAsksForAnAdAfterTwoPaidUpgradesUntil300SecondsPass) {
  // A longer loot table so three upgrades fit.
  region->upgradeShopData.bonusLoot = {0, 1, 2, 3, 4, 5, 6};
  // Index 2 is the shop, building 3. Entries 1 and 2 keep their 10 and 20 coins; the added ones, 3
  // to 6, copy entry 1 and cost 10.
  region->BuildingDatas[2].listCostDataPerLevel.resize(7, region->BuildingDatas[2].listCostDataPerLevel[1]);
  auto* shop = Board<UI_UpgradeShop>("UpgradeShop.json");
  double now = 1000.0;
  // The board asks this function for the time. It reads now by reference, so raising now moves the
  // board's clock.
  shop->gameClock = [&now] { return now; };
  SetLevel(3, 1);
  profile->LevelUpRegionLvlLoot();
  SetWallet(CURRENCY_TYPE::COIN, 100);
  shop->ShowLayer();
  shop->OnClickUpgradeLoot();
  shop->OnClickUpgradeLoot();
  EXPECT_EQ(profile->GetRegionLevelLoot(), 3);
  EXPECT_EQ(profile->GetCurrency(CURRENCY_TYPE::COIN), 70);  // 10 + 20
  const UpgradeShopRow& loot = shop->rowLoot;
  EXPECT_TRUE(shop->IsAdMode(UI_UpgradeShop::Row::Loot));
  EXPECT_EQ(loot.imgBackground->sprite, "button_blue");
  EXPECT_TRUE(loot.objFree->activeSelf());
  EXPECT_FALSE(loot.txtCost->gameObject()->activeSelf());
  EXPECT_TRUE(Interactable(loot.button));
  EXPECT_FALSE(shop->IsAdMode(UI_UpgradeShop::Row::Speed));

  // Reopened after 299 s: still the ad; after 301 s: paying again.
  shop->Close();
  now += 299.0;
  shop->ShowLayer();
  EXPECT_TRUE(shop->IsAdMode(UI_UpgradeShop::Row::Loot));
  shop->Close();
  // 1000 + 299 + 2 is 301 seconds after the paid upgrades. Opening and closing the board in
  // between did not restart the wait, or only 2 seconds would have passed.
  now += 2.0;
  shop->ShowLayer();
  EXPECT_FALSE(shop->IsAdMode(UI_UpgradeShop::Row::Loot));
  EXPECT_EQ(loot.imgBackground->sprite, "button_green");

  // In ad mode a press pays nothing and a watched ad upgrades and returns the row to paying.
  shop->OnClickUpgradeLoot();
  shop->OnClickUpgradeLoot();
  // Two more paid upgrades, 3 to 4 and 4 to 5, were needed to get back into ad mode: the count had
  // started again from 0.
  ASSERT_TRUE(shop->IsAdMode(UI_UpgradeShop::Row::Loot));
  const int coins = profile->GetCurrency(CURRENCY_TYPE::COIN);
  loot.button->Press();
  EXPECT_EQ(profile->GetCurrency(CURRENCY_TYPE::COIN), coins);
  EXPECT_EQ(profile->GetRegionLevelLoot(), 5);
  shop->Close();  // the ad ends after the board closed: it still upgrades the loot row
  WatchAd();
  EXPECT_EQ(profile->GetRegionLevelLoot(), 6);
  EXPECT_FALSE(shop->IsAdMode(UI_UpgradeShop::Row::Loot));
}

TEST_F(BuildingBoardsTest, UpgradeShopSpeedByAd) {
  auto* shop = Board<UI_UpgradeShop>("UpgradeShop.json");
  // A clock that stands still, so the 300 seconds cannot run out during the test.
  shop->gameClock = [] { return 5.0; };
  SetLevel(3, 1);
  profile->LevelUpRegionLvlSpeed();
  // Puts the row straight into ad mode by setting its count of paid upgrades to 2, without buying
  // two levels.
  shop->_counterTimeUpgradeSpeedByCoin = 2;
  shop->ShowLayer();
  shop->rowSpeed.button->Press();
  shop->Close();
  WatchAd();
  // The press fixes the speed row: the ad ends after the board closed and still raises speed, from
  // 1 to 2.
  EXPECT_EQ(profile->GetRegionLevelSpeed(), 2);
  EXPECT_FALSE(shop->IsAdMode(UI_UpgradeShop::Row::Speed));
}

}  // namespace
