/*
 * Puts together the game state a building needs: a stored profile, a clock, a region, an island, a
 * block pool and recorded attribution events. A test usually fills the wallet, makes a player who
 * carries bricks, makes a building and calls Enter, which hands the player to the building's
 * trigger area; time is then stepped and the result read from the profile, the label or the
 * events. The constructor makes the store, clock, data manager and services current for the whole
 * process, and the destructor takes them back, so one fixture can live at a time.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/data/Assets.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeZone.h"
#include "engine/ui/Text.h"
#include "game/characters/ItemFixture.h"
#include "game/characters/Player.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/ProfileSetup.h"
#include "game/foundation/ProfileTables.h"
#include "game/foundation/ProfileTestFixture.h"
#include "game/foundation/UserProfileController.h"
#include "game/world/BaseBuilding.h"
#include "game/world/Canvas_Requirement.h"
#include "game/world/IslandManager.h"
#include "game/world/RegionManager.h"
#include "game/world/SimpleCurrencyShow.h"
#include "game/world/TriggerArea.h"
#include "sdk/AttributionEvents.h"
#include "sdk/Services.h"

namespace gametest {

using namespace game;  // NOLINT: test fixture of the game's buildings

// One event sent to the named-event attribution service.
struct RecordedEvent {
  using Values = std::map<std::string, std::string>;
  std::string name;
  Values values;
};

// The named-event attribution service, remembering what it was sent.
class RecordingAttributionEvents : public sdk::AttributionEvents {
 public:
  void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override {
    events.push_back({name, values});
  }
  std::vector<RecordedEvent> events;
};

// The region of the profile fixture (home base 1 needs 10 bricks, building 3 five bricks and two
// silver) with a profile, a region manager with one island holding the buildings made, and the
// backpack-block pool of the item fixture.
class BuildingFixture : public ItemFixture {
 public:
  // The start time and the zero offset are fixed, so results do not depend on the clock or time
  // zone of the machine. The store and the clock become current before the profile is initialised,
  // so whatever Init reads comes from this test.
  BuildingFixture()
      : clock(engine::DateTime(2026, 3, 15, 3, 0, 0, engine::DateTimeKind::Utc),
              engine::TimeZone::FixedOffset(0)) {
    engine::KeyValueStore::SetCurrent(&store);
    engine::Clock::SetCurrent(&clock);
    engine::Assets::SetDataRoot(SALVAGE_DATA_DIR);
    std::string error;
    setup = engine::Assets::Load<ProfileSetup>("tables/ProfileSetup.json", &error);
    EXPECT_TRUE(setup) << error;
    // One region object serves both sides: tables points at it, and the region manager holds it
    // through an AssetRef below. A change to its costs is therefore seen by the profile and the
    // buildings alike.
    region = std::shared_ptr<RegionData>(gametest::MakeRegion(1));
    tables.allRegion = {region.get()};
    tables.setup = setup.Get();

    engine::GameObject* root = world.CreateGameObject("Root");
    root->SetActive(false);  // only its fields are used
    profile = root->AddComponent<UserProfileController>();
    manager = root->AddComponent<DataManager>();
    // The profile gets the address of the manager's own event hub, so the manager has to exist
    // first, and listeners on that hub hear the profile's changes.
    profile->Init(tables, &manager->eventManager);
    manager->userProfile = profile;
    // The root object is inactive, so the manager is registered by hand.
    DataManager::Register(manager);

    regionManager = world.CreateGameObject("Region")->AddComponent<RegionManager>();
    regionManager->_regionData = engine::AssetRef<RegionData>("Region_1", region);
    island = world.CreateGameObject("Island")->AddComponent<IslandManager>();
    regionManager->listIslandManager = {island};
    services.attributionEvents = &attribution;
    sdk::Services::SetCurrent(&services);
  }
  // The inherited world is destroyed after this body, so from here on nothing torn down with it
  // finds the fixture's services, store or clock as the current ones.
  ~BuildingFixture() override {
    sdk::Services::SetCurrent(nullptr);
    DataManager::Register(nullptr);
    engine::Assets::Clear();
    engine::KeyValueStore::SetCurrent(nullptr);
    engine::Clock::SetCurrent(nullptr);
  }

  void SetWallet(CURRENCY_TYPE type, int amount) {
    // Adds the difference, which may be negative: with 30 held, a target of 20 adds -10.
    profile->AddCurrency(type, amount - profile->GetCurrency(type));
  }

  // A building of kind T at the origin with a mesh child, a trigger child and a two-slot label.
  template <class T>
  T* MakeBuildingOf(int buildingId, std::vector<BuildingLevelRequirementToShow> conditions = {},
                    bool initialise = true) {
    // With initialise false the building is wired but not started, so a test can set more fields
    // and then call Initialization and CheckForShow itself.
    engine::GameObject* go = world.CreateGameObject("Building" + std::to_string(buildingId));
    go->transform()->SetParent(island->transform(), false);
    auto* building = go->AddComponent<T>();
    island->arrayBuildings.emplace_back(building);
    building->id = buildingId;
    building->listRequirement = std::move(conditions);
    engine::GameObject* mesh = world.CreateGameObject("Mesh");
    mesh->transform()->SetParent(go->transform(), false);
    mesh->transform()->SetLocalScale(glm::vec3(2.0f));
    building->_meshFilter = mesh->AddComponent<engine::MeshFilter>();
    engine::GameObject* trigger = world.CreateGameObject("Trigger");
    trigger->transform()->SetParent(go->transform(), false);
    auto* box = trigger->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    auto* area = trigger->AddComponent<TriggerArea>();
    // The locked and unlocked sizes differ, so the state of the area can be told from its box.
    area->sizeLock = glm::vec3(6.0f);
    area->sizeUnlock = glm::vec3(3.0f);

    auto* label = world.CreateGameObject("Label")->AddComponent<Canvas_Requirement>();
    // Two slots are enough for the dearest cost here, building 3 with its bricks and silver.
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* slot = world.CreateGameObject("Slot");
      slot->transform()->SetParent(label->transform(), false);
      auto* show = slot->AddComponent<SimpleCurrencyShow>();
      show->_txtShow = slot->AddComponent<engine::Text>();
      label->listAllCurrency.emplace_back(show);
    }
    building->_canvasRequirement = label;
    building->_miniPool = blockPool;
    // The label, the pool and the trigger child must be in place by now, since the building starts
    // working with them here.
    if (initialise) {
      building->Initialization(nullptr);
      building->CheckForShow();
    }
    return building;
  }

  // The player (tagged, with a collider and its backpack) at `at`, carrying `bricks`.
  CharacterCollectPack* MakePlayer(const glm::vec3& at, int bricks) {
    // The tag, the Player component and the collider mark this pack as the player; Enter and Exit
    // need the collider, as that is what they pass on.
    CharacterCollectPack* pack = MakePack(at);
    pack->_packType = CharacterCollectPack::PACKTYPE::Player;
    pack->gameObject()->SetTag("Player");
    pack->gameObject()->AddComponent<Player>();
    pack->gameObject()->AddComponent<engine::SphereCollider>();
    // The bricks are picked up from a real drop, so they sit on the back as blocks and half a
    // second of game time passes. With 0 there is no drop and no time passes.
    if (bricks > 0) {
      PlaceDrop(at, static_cast<int>(CURRENCY_TYPE::BRICK), bricks);
      StepSeconds(0.5f);
      EXPECT_EQ(pack->CarriedAmount(CURRENCY_TYPE::BRICK), bricks);
    }
    return pack;
  }

  // Calls the trigger handler directly, so the player's position and the physics step play no part
  // in who counts as inside.
  static void Enter(BaseBuilding* building, engine::GameObject* who) {
    building->_triggerArea->OnTriggerEnter(who->GetComponent<engine::Collider>());
  }
  static void Exit(BaseBuilding* building, engine::GameObject* who) {
    building->_triggerArea->OnTriggerExit(who->GetComponent<engine::Collider>());
  }
  // The text of one label slot; slot must be 0 or 1, since the label has two.
  static std::string Remain(const BaseBuilding* building, int slot) {
    return building->_canvasRequirement->listAllCurrency[static_cast<std::size_t>(slot)]->_txtShow->text;
  }
  // What has been paid in so far for this building, not what is still to pay.
  int Poured(int buildingId, CURRENCY_TYPE type) const {
    return profile->GetCurrentStoreResourceAmount(buildingId, type);
  }

  engine::KeyValueStore store;
  engine::TestClock clock;
  engine::AssetRef<ProfileSetup> setup;
  std::shared_ptr<RegionData> region;
  ProfileTables tables;
  // This object and the next three belong to the inherited world; the fixture just points at them.
  UserProfileController* profile = nullptr;
  DataManager* manager = nullptr;
  RegionManager* regionManager = nullptr;
  IslandManager* island = nullptr;
  RecordingAttributionEvents attribution;
  sdk::Services services;
};

}  // namespace gametest
