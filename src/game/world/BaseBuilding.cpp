/*
 * Runs a building from construction site to finished building. CheckForShow loads the saved level
 * and the cost, then a player entering the trigger area starts FillTask, which queues items from
 * backpack and wallet and sends each one off through FlyIn. OnItemArrived moves an amount from
 * pending to booked, and UnlockCheck compares only booked amounts with the cost before it raises
 * the level. The tasks share _pending, _itemsInFlight and _isFilling, so these must change in
 * step. Initialization has to come first, as it connects the trigger area, the item pool and the
 * level event.
 */
#include "game/world/BaseBuilding.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/characters/CharacterCollectPack.h"
#include "game/characters/ItemBackpack.h"
#include "game/characters/Player.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/UserProfileController.h"
#include "game/services/AttributionEventNames.h"
#include "game/world/BuildingBoards.h"
#include "game/world/Canvas_Requirement.h"
#include "game/world/GameManager.h"
#include "game/world/RegionManager.h"
#include "game/world/TriggerArea.h"

namespace game {
namespace {

// The attribution event of a poured currency; none for coins.
const char* SpentEventName(CURRENCY_TYPE type) {
  // A null result makes FillTask skip the event for that currency.
  switch (type) {
    case CURRENCY_TYPE::BRICK: return "brick_spent";
    case CURRENCY_TYPE::SILVER: return "silver_spent";
    case CURRENCY_TYPE::GOLD: return "gold_spent";
    default: return nullptr;
  }
}

}  // namespace

UserProfileController* BaseBuilding::Profile() const {
  return DataManager::Instance() ? DataManager::Instance()->userProfile.Get() : nullptr;
}

int BaseBuilding::PouredAmount(CURRENCY_TYPE type) const {
  UserProfileController* profile = Profile();
  return profile ? profile->GetCurrentStoreResourceAmount(id, type) : 0;
}

int BaseBuilding::PendingAmount(CURRENCY_TYPE type) const {
  // A currency that was never queued has no entry and counts as 0.
  const int* pending = _pending.Find(type);
  return pending ? *pending : 0;
}

engine::Transform* BaseBuilding::MeshTransform() const {
  engine::MeshFilter* mesh = _meshFilter.Get();
  return mesh ? mesh->transform() : nullptr;
}

void BaseBuilding::Initialization(IslandManager* island) {
  _islandManager = island;
  _triggerArea = gameObject()->GetComponentInChildren<TriggerArea>(true);
  if (TriggerArea* area = _triggerArea.Get()) {
    // The area's callbacks and the event subscription below hold a Ref, so a call that comes after
    // the building is destroyed does nothing.
    engine::Ref<BaseBuilding> self(this);
    area->onAreaEnter = [self](engine::Collider* other) {
      if (BaseBuilding* b = self.Get()) b->OnTriggerEnterArea(other);
    };
    area->onAreaExit = [self](engine::Collider* other) {
      if (BaseBuilding* b = self.Get()) b->OnTriggerExitArea(other);
    };
  }
  if (GameManager* driver = GameManager::Instance())
    if (MiniPool* pool = driver->GetPoolByIndex(PoolEnumIndex::CURRENCY_BACKPACK)) _miniPool = pool;
  if (DataManager* data = DataManager::Instance()) {
    engine::Ref<BaseBuilding> self(this);
    _levelSubscription = data->eventManager.OnBuildingLevelUp.Subscribe([self](int buildingId, int newLevel) {
      if (BaseBuilding* b = self.Get()) b->OnBuildingLevelChanged(buildingId, newLevel);
    });
  }
  // Remembers the rest scale before any tween touches the mesh; the pulse and the grow-back both
  // return to it.
  if (engine::Transform* mesh = MeshTransform()) localScale = mesh->localScale();
}

void BaseBuilding::UpdateSkin() { ShowMesh(); }

void BaseBuilding::ShowMesh() {
  engine::MeshFilter* mesh = _meshFilter.Get();
  if (!mesh || listMeshPerlevel.empty()) return;
  // Clamps the level into the list: with three looks, level 5 uses index 2 and level -1 uses index
  // 0.
  const std::size_t index =
      std::min(static_cast<std::size_t>(std::max(level, 0)), listMeshPerlevel.size() - 1);
  mesh->SetModel(listMeshPerlevel[index]);
}

void BaseBuilding::CheckStateUnlock(bool isUnlock) {
  if (TriggerArea* area = _triggerArea.Get()) area->SetUnlock(isUnlock);
}

void BaseBuilding::OnCharacterExitBuilding(engine::GameObject* character) {
  if (!character || character != currentCharacter.Get() || !character->GetComponent<Player>()) return;
  currentCharacter = nullptr;
  BuildingBoards::CloseAll();
}

void BaseBuilding::OnCharacterEnterBuilding(engine::GameObject* player) { (void)player; }

void BaseBuilding::IsAvailableForUnlockBuilding(bool isEnough) { (void)isEnough; }

void BaseBuilding::OnUnlockDone() {}

void BaseBuilding::OnBuildingUpgradeDone() {
  if (RegionManager* region = RegionManager::Instance()) region->OnABuildingLevelUp(id, level);
}

void BaseBuilding::CheckForShow() {
  UserProfileController* profile = Profile();
  const auto levelOf = [profile](int buildingId) {
    return profile ? profile->GetCurrentRegionBuildingLevel(buildingId) : 0;
  };
  // Every requirement has to be met; the first one that falls short hides the building and ends
  // the check.
  for (const BuildingLevelRequirementToShow& condition : listRequirement) {
    if (levelOf(condition.id) < condition.level) {
      gameObject()->SetActive(false);
      return;
    }
  }
  // The set-up below runs once; later calls with all requirements met stop here.
  if (IsShowing) return;
  IsShowing = true;
  gameObject()->SetActive(true);
  // The saved level replaces the authored one, and must do so before the look, the cost and the
  // unlock state are derived from it.
  level = levelOf(id);
  UpdateSkin();
  LoadCostAndStored();
  CheckStateUnlock(level > 0);
}

void BaseBuilding::LoadCostAndStored() {
  const RegionManager* region = RegionManager::Instance();
  const UpgradeCostData* cost = region ? region->GetCostToUpgrade(id, level) : nullptr;
  costToUpgrade = cost ? std::optional<UpgradeCostData>(*cost) : std::nullopt;
  // Only a construction site carries a label; higher levels need just the cost looked up above.
  if (level != 0) return;
  if (!costToUpgrade) {
    engine::Log::Warning("Building " + std::to_string(id) +
                         " has no first-level cost: " + gameObject()->name());
    return;
  }
  if (!_canvasRequirement) {
    if (GameManager* driver = GameManager::Instance())
      _canvasRequirement = driver->SpawnComponent<Canvas_Requirement>(
          PoolEnumIndex::REQUIREMENT, transform()->position() + glm::vec3(0.0f, kLabelHeight, 0.0f));
  }
  Canvas_Requirement* label = _canvasRequirement.Get();
  if (!label) return;
  label->SetAllCost(*costToUpgrade);
  // Shows the cost minus what is booked: 10 needed with 4 booked shows 6. Pending amounts are left
  // out, so the number drops as items land and not when they are taken.
  for (const CurrencyQuantityData& entry : costToUpgrade->allCostToUpgrade)
    label->SetRemain(entry.type, entry.quantity - PouredAmount(entry.type));
}

void BaseBuilding::ReleaseLabel() {
  Canvas_Requirement* label = _canvasRequirement.Get();
  // Cleared before the label goes back to the pool, so the building no longer points at a label
  // that may be handed to someone else.
  _canvasRequirement = nullptr;
  if (!label) return;
  if (GameManager* driver = GameManager::Instance())
    driver->StoreToPool(PoolEnumIndex::REQUIREMENT, label->transform());
  else
    label->gameObject()->SetActive(false);
}

void BaseBuilding::AddItemBackPackToUnlock(ItemBackpack* item) {
  if (!item) return;
  // An amount is pending from the moment it is queued, not from take-off, so PendingAmount covers
  // both waiting and flying items.
  _pending[static_cast<CURRENCY_TYPE>(item->id)] += item->Quantity;
  listAllReceivedItemBackpacks.emplace_back(item);
}

void BaseBuilding::OnTriggerEnterArea(engine::Collider* other) {
  if (!other || !other->gameObject()->CompareTag(kPlayerTag)) return;
  engine::GameObject* character = other->gameObject();
  const bool isPlayer = character->GetComponent<Player>() != nullptr;
  if (isPlayer) {
    currentCharacter = character;
    if (GameManager* driver = GameManager::Instance()) driver->SetStateAttackPlayer(false);
  }
  // A site takes resources from the player; in other cases the entry goes to the hook that the
  // building kinds override.
  if (level == 0 && isPlayer) {
    // One fill at a time: what is still flying is already counted as pending.
    if (!_isFilling) StartCoroutine(FillTask(engine::Ref<engine::GameObject>(character)));
  } else {
    OnCharacterEnterBuilding(character);
  }
}

void BaseBuilding::OnTriggerExitArea(engine::Collider* other) {
  if (!other || !other->gameObject()->CompareTag(kPlayerTag)) return;
  engine::GameObject* character = other->gameObject();
  // OnCharacterExitBuilding clears currentCharacter, so a second exit without a new entry stops
  // here.
  if (character != currentCharacter.Get()) return;
  if (GameManager* driver = GameManager::Instance()) driver->SetStateAttackPlayer(true);
  OnCharacterExitBuilding(character);
}

engine::Task BaseBuilding::FillTask(engine::Ref<engine::GameObject> player) {
  engine::GameObject* character = player.Get();
  CharacterCollectPack* pack = character ? character->GetComponent<CharacterCollectPack>() : nullptr;
  // These refusals come before _isFilling is set, so a visit that cannot pour leaves the site free
  // for the next one.
  if (!pack || !pack->GetStateAvailableForBuilding() || !costToUpgrade) co_return;
  _isFilling = true;
  UserProfileController* profile = Profile();

  bool allEnough = true;
  for (const CurrencyQuantityData& entry : costToUpgrade->allCostToUpgrade) {
    const CURRENCY_TYPE type = entry.type;
    // Works out what is still needed, backpack first. With a cost of 10 and 3 booked, the pack is
    // asked for at most 7; if it gives 4, have is 7 and the wallet is asked for 3. A wallet
    // holding 2 gives 2, and 9 of 10 makes allEnough false.
    const int poured = PouredAmount(type) + PendingAmount(type);
    const int cost = costToUpgrade->GetValueTypeCurrency(type);
    const int fromPack = pack->GetMaxAmountOfResourceType(type, std::max(0, cost - poured), this);
    const int have = poured + fromPack;
    int fromWallet = 0;
    if (have < cost) {
      const int wallet = profile ? profile->GetCurrency(type) : 0;
      fromWallet = std::max(0, std::min(wallet, cost - have));
      if (profile && fromWallet > 0) profile->AddCurrency(type, -fromWallet);
      if (MiniPool* pool = _miniPool.Get()) {
        if (engine::Transform* t = pool->Spawn(glm::vec3(0.0f))) {
          t->SetPosition(character->transform()->position());
          if (auto* item = t->gameObject()->GetComponent<ItemBackpack>()) {
            item->Quantity = fromWallet;
            item->id = static_cast<int>(type);
            item->SetAvatar(item->id);
            AddItemBackPackToUnlock(item);
          }
        }
      }
      allEnough = allEnough && have + fromWallet >= cost;
    }
    if (const char* event = SpentEventName(type))
      SendAttributionEvent(event,
                           {{"value", std::to_string(fromPack + fromWallet)}, {"position", "BuildingHouse"}});
  }
  // The hook learns whether the whole cost is covered before the first item takes off, while
  // nothing from this visit is booked yet.
  IsAvailableForUnlockBuilding(allEnough);

  _pulse = engine::TweenHandle();
  // Dispatching every item takes about a second; an empty queue has no interval.
  const double interval = listAllReceivedItemBackpacks.empty()
                              ? 0.0
                              : 1.0 / static_cast<double>(listAllReceivedItemBackpacks.size());
  // The interval was fixed from the queue length at the start: 20 items leave 0.05 seconds apart.
  // An item queued while the loop runs is still sent by it.
  while (!listAllReceivedItemBackpacks.empty()) {
    engine::Ref<ItemBackpack> item = listAllReceivedItemBackpacks.front();
    listAllReceivedItemBackpacks.pop_front();
    if (!item) continue;
    // Raised before FlyIn starts and lowered at its end, so the wait below cannot see 0 while a
    // dispatched item is on its way.
    ++_itemsInFlight;
    StartCoroutine(FlyIn(item));
    co_await engine::WaitForSeconds(interval);
  }
  co_await engine::WaitForSeconds(kUnlockCheckDelay);
  // The check is only meaningful once everything taken has been booked.
  co_await engine::WaitUntil([this] { return _itemsInFlight == 0; });
  // Another fill may start from here. UnlockCheck raises the level before its animation, so visits
  // during the build no longer pour.
  _isFilling = false;
  StartCoroutine(UnlockCheck());
}

engine::Task BaseBuilding::FlyIn(engine::Ref<ItemBackpack> item) {
  ItemBackpack* block = item.Get();
  // Type and quantity are copied before the flight, because the block may be gone when they are
  // needed for the booking.
  const CURRENCY_TYPE type = block ? static_cast<CURRENCY_TYPE>(block->id) : CURRENCY_TYPE::COIN;
  const int quantity = block ? block->Quantity : 0;
  bool arrived = false;
  if (block) {
    // The callback writes to a local of this coroutine by reference, so it must run before the
    // awaited move ends.
    co_await ItemBackpack::_MoveToTarget(item, transform()->position(),
                                         [this, item, type, quantity, &arrived] {
                                           arrived = true;
                                           OnItemArrived(item.Get(), type, quantity);
                                         });
  }
  // A block lost on the way is no longer pending (and was never booked).
  if (!arrived) _pending[type] -= quantity;
  --_itemsInFlight;
}

void BaseBuilding::OnItemArrived(ItemBackpack* item, CURRENCY_TYPE type, int quantity) {
  // Pending falls by what the booking adds, so their sum stays the same: 3 booked and 2 pending
  // become 5 and 0. The label is updated afterwards because it reads the booked amount back.
  _pending[type] -= quantity;
  if (UserProfileController* profile = Profile()) profile->AddCurrentStoreResourceAmount(id, type, quantity);
  if (Canvas_Requirement* label = _canvasRequirement.Get(); label && costToUpgrade)
    label->SetRemain(type, costToUpgrade->GetValueTypeCurrency(type) - PouredAmount(type));
  if (item) item->Despawn();
  if (engine::Transform* mesh = MeshTransform()) {
    // Stopping the running pulse keeps two tweens from driving one scale, and the reset starts
    // each pulse from the rest scale.
    _pulse.Kill();
    mesh->SetLocalScale(localScale);
    _pulse = engine::TweenScale(mesh, localScale * kPulseScale, kPulseSeconds);
  }
}

engine::Task BaseBuilding::UnlockCheck() {
  // Only a construction site with a cost can be built (never a second time).
  if (level != 0 || !costToUpgrade) {
    OnUnlockCheckFailed();
    co_return;
  }
  for (const CurrencyQuantityData& entry : costToUpgrade->allCostToUpgrade) {
    if (!costToUpgrade->IsEnoughResource(entry.type, PouredAmount(entry.type))) {
      OnUnlockCheckFailed();
      co_return;
    }
  }
  ReleaseLabel();
  if (UserProfileController* profile = Profile()) profile->LevelUpCurrentRegionBuilding(id);
  level += 1;
  // Looks up the cost of the next level, so it must follow the raise; with the level above 0 it
  // returns before spawning a new label.
  LoadCostAndStored();
  // Both hooks below wait until the new look has fully grown.
  co_await _ShowLevelUp();
  OnUnlockDone();
  OnBuildingUpgradeDone();
}

engine::Task BaseBuilding::_ShowLevelUp() {
  // A pulse still running would fight the shrink over the same scale.
  _pulse.Kill();
  engine::Transform* mesh = MeshTransform();
  if (mesh) engine::TweenScale(mesh, glm::vec3(0.0f), kBuildHalfSeconds).SetEase(engine::Ease::InBounce);
  co_await engine::WaitForSeconds(kBuildHalfSeconds);
  // The look is swapped when the shrink's time is up, using the level UnlockCheck has already
  // raised.
  ShowMesh();
  CheckStateUnlock(true);
  // Fetched again because the mesh may have gone during the wait.
  mesh = MeshTransform();
  if (mesh) engine::TweenScale(mesh, localScale, kBuildHalfSeconds).SetEase(engine::Ease::OutBounce);
  co_await engine::WaitForSeconds(kBuildHalfSeconds);
}

void BaseBuilding::OnBuildingLevelChanged(int buildingId, int newLevel) {
  // The event reports every building's change, so other ids are ignored. The new level is stored
  // first because both calls below read it.
  if (buildingId != id) return;
  level = newLevel;
  LoadCostAndStored();
  OnBuildingUpgradeDone();
}

}  // namespace game
