/*
 * Adds the home base's effects to the steps of a building's life; every override runs the
 * BaseBuilding version first. Loading the cost turns the level into a health bonus and hands it to
 * the driver. While the base is locked, a subscription to the backpack's pick-up event drives the
 * camera hint. Player input is switched off when a build becomes affordable and comes back through
 * either the failed check or the finished build, with _inputHeldForBuild recording the hold.
 * Managers and scene references are tested before use, so a missing one drops its own effect and
 * the remaining steps still run.
 */
#include "game/world/MainBuilding.h"

#include "engine/core/World.h"
#include "game/characters/CameraZoomOver.h"
#include "game/characters/CharacterCollectPack.h"
#include "game/characters/HealingMachine.h"
#include "game/characters/Health.h"
#include "game/characters/Player.h"
#include "game/features/challenges/ChallengeProgress.h"
#include "game/features/tutorial/TutorialRequests.h"
#include "game/foundation/UserDataBasic.h"
#include "game/foundation/UserProfileController.h"
#include "game/services/AttributionEventNames.h"
#include "game/world/BuildingBoards.h"
#include "game/world/GameManager.h"
#include "game/world/RegionManager.h"

namespace game {
namespace {

// The player's backpack: the one on the driver's player, else the first player pack of the scene.
CharacterCollectPack* PlayerPack() {
  if (GameManager* driver = GameManager::Instance())
    if (Player* player = driver->character.Get())
      if (auto* pack = player->GetComponent<CharacterCollectPack>()) return pack;
  engine::World* world = engine::World::Current();
  if (!world) return nullptr;
  // The first match wins, so with several available packs the result depends on the order
  // FindObjectsOfType returns them.
  for (CharacterCollectPack* pack : world->FindObjectsOfType<CharacterCollectPack>())
    if (pack->GetStateAvailableForBuilding()) return pack;
  return nullptr;
}

bool IsPlayer(const engine::GameObject* obj) { return obj && obj->GetComponent<Player>(); }

}  // namespace

// Falls back to the building's own position when reaspawnPos is unset or its target no longer
// exists.
glm::vec3 MainBuilding::RespawnPos() const {
  const engine::Transform* t = reaspawnPos.Get();
  return t ? t->position() : transform()->position();
}

void MainBuilding::Initialization(IslandManager* island) {
  BaseBuilding::Initialization(island);
  if (engine::World* world = engine::World::Current())
    _cameraZoomOver = world->FindObjectOfType<CameraZoomOver>();
  _healingMachine = gameObject()->GetComponent<HealingMachine>();
}

void MainBuilding::LoadCostAndStored() {
  BaseBuilding::LoadCostAndStored();
  const RegionManager* region = RegionManager::Instance();
  const HomeBaseData* home = region ? region->GetHomeBaseData() : nullptr;
  bonusHp = home ? home->GetBonusHP(level) : 0;
  // A bonus of 3 sends 300 to the driver. Without a region table the bonus is 0, and the driver is
  // still called with 0.
  if (GameManager* driver = GameManager::Instance()) driver->UpdateHealthPlayer(kHealthPerBonus * bonusHp);
  if (engine::GameObject* tut = objectTut.Get()) tut->SetActive(level == 0);
  if (engine::GameObject* fx = objHealthFx.Get()) fx->SetActive(level != 0);
}

void MainBuilding::CheckStateUnlock(bool isUnlock) {
  BaseBuilding::CheckStateUnlock(isUnlock);
  if (isUnlock) {
    // Built: the hint has nothing left to show.
    _collectHint.Reset();
    return;
  }
  // The check can run again while the base is locked; an active subscription is kept rather than
  // renewed.
  if (_collectHint.IsActive()) return;
  CharacterCollectPack* pack = PlayerPack();
  if (!pack) return;  // no backpack in the scene: no camera hint
  // The handler holds a Ref instead of a raw pointer, so a pick-up reported after this building is
  // gone does nothing.
  engine::Ref<MainBuilding> self(this);
  _collectHint = pack->OnCollectResource.Subscribe([self](CURRENCY_TYPE type, int amount) {
    if (MainBuilding* b = self.Get()) b->OnPlayerCollectItem(type, amount);
  });
}

void MainBuilding::OnPlayerCollectItem(CURRENCY_TYPE type, int amount) {
  if (level != 0 || !costToUpgrade) return;
  // Tests just the currency that was picked up, so with a cost in two currencies the camera can
  // move before the whole cost is carried.
  if (!costToUpgrade->IsEnoughResource(type, amount)) return;
  if (CameraZoomOver* zoom = _cameraZoomOver.Get()) zoom->ZoomToMe(transform());
  // Ends the subscription even when no CameraZoomOver was found; a later CheckStateUnlock(false)
  // would subscribe again.
  _collectHint.Reset();
}

void MainBuilding::IsAvailableForUnlockBuilding(bool isEnough) {
  BaseBuilding::IsAvailableForUnlockBuilding(isEnough);
  if (!isEnough) return;
  // Records that this building took the input, which OnUnlockCheckFailed needs to know before
  // giving it back.
  _inputHeldForBuild = true;
  SetInteractive(false);
}

void MainBuilding::OnUnlockCheckFailed() {
  BaseBuilding::OnUnlockCheckFailed();
  // Input was switched off for a build that did not happen: give it back.
  if (!_inputHeldForBuild) return;
  // With the flag cleared, a second failed check in a row leaves the input state alone.
  _inputHeldForBuild = false;
  SetInteractive(true);
}

void MainBuilding::SetInteractive(bool isActive) {
  if (GameManager* driver = GameManager::Instance()) driver->StateInteractive(isActive);
}

void MainBuilding::OnUnlockDone() {
  BaseBuilding::OnUnlockDone();
  // The character is already inside when the build finishes, so the enter handling is run by hand;
  // otherwise healing and the upgrade board would wait for the next entry.
  if (engine::GameObject* player = currentCharacter.Get()) OnCharacterEnterBuilding(player);
  if (UserProfileController* profile = Profile())
    profile->UpdateBaseItem(USER_DATA_BASIC::CURRENT_CHALLENGE_ID, 1);
  _inputHeldForBuild = false;
  SetInteractive(true);
}

void MainBuilding::OnBuildingUpgradeDone() {
  BaseBuilding::OnBuildingUpgradeDone();
  // The region counts from 0: a base that has just reached level 1 passes 0, level 3 passes 2. The
  // challenge and the tutorial below get the level itself.
  if (RegionManager* region = RegionManager::Instance()) region->OnMainBuildingLevelUp(level - 1);
  if (UserProfileController* profile = Profile(); profile && profile->IsActivatingChallenge())
    ChallengeProgress::AddAmountChallenge(ChallengeType::BUILD_HOME_LEVEL, level);
  TutorialRequests::RequestTut(TutPositionShow::HOME_LEVEL_UP, level);
}

void MainBuilding::OnCharacterEnterBuilding(engine::GameObject* player) {
  BaseBuilding::OnCharacterEnterBuilding(player);
  // Other characters get the base handling and nothing more; IsPlayer also answers false for null.
  if (!IsPlayer(player)) return;
  if (HealingMachine* healer = _healingMachine.Get()) healer->AddToListHealth(player->GetComponent<Health>());
  if (CameraZoomOver* zoom = _cameraZoomOver.Get())
    zoom->OnStartTrigger(CameraZoomOver::TriggerIndex::MAIN_BUILDING);
  BuildingBoards::OpenMainUpgrade();
  SendAttributionEvent(AttributionEventNames::kHomebaseEngage);
}

void MainBuilding::OnCharacterExitBuilding(engine::GameObject* character) {
  BaseBuilding::OnCharacterExitBuilding(character);
  if (!IsPlayer(character)) return;
  // Listeners run before the clean-up below, while the player is still on the healing list and the
  // zoom has not been ended.
  OnPlayerLeave.Invoke();
  if (HealingMachine* healer = _healingMachine.Get())
    healer->RemoveFromListHealth(character->GetComponent<Health>());
  if (CameraZoomOver* zoom = _cameraZoomOver.Get()) zoom->OnEndTrigger();
}

}  // namespace game
