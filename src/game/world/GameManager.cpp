/*
 * Starts play and keeps the player's links to the region. Start finds and initializes the player,
 * takes the main camera and launches LoadRegion, a coroutine that adds the region scene, shows the
 * HUD, initializes the RegionManager, places the player and then fires DelegateOnReloadRegion. The
 * stat updates combine the region's shop table with levels from the user profile, both reached
 * through DataManager. The pool helpers end in GetPoolByIndex, which logs a missing pool and
 * returns null. Death leads either to the revive screen or to a timed AutoRevive that ends in
 * ReviveCharacter.
 */
#include "game/world/GameManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "game/boosters/BoosterManager.h"
#include "game/characters/BaseHealthBar.h"
#include "game/characters/Health.h"
#include "game/characters/Player.h"
#include "game/characters/UILootScore.h"
#include "game/foundation/DataManager.h"
#include "game/screens/UI_InGame.h"
#include "game/ui/DataUICanvas.h"
#include "game/ui/UICanvasController.h"
#include "game/world/RegionData.h"
#include "game/world/RegionManager.h"
#include "game/world/RegionStandIn.h"

namespace game {

namespace {

// Seconds ResetRotatePlayer takes.
constexpr float kResetRotateSeconds = 0.5f;

// Null when the data manager, the profile or the shop table is absent, so callers must test the
// result before using it.
const RegionData* CurrentRegionData() {
  const DataManager* root = DataManager::Instance();
  if (!root || !root->userProfile || !root->dataShop) return nullptr;
  return root->dataShop->GetRegion(root->userProfile->dataPlayer.currentRegion);
}

}  // namespace

MiniPool* GameManager::GetPoolByIndex(PoolEnumIndex index) const {
  // A negative index turns into a huge unsigned number here and fails the bounds test below, so it
  // is logged like any other missing pool.
  const auto i = static_cast<size_t>(index);
  MiniPool* pool = i < allPools.size() ? allPools[i].Get() : nullptr;
  if (!pool)
    engine::Log::Error("GameManager has no pool at index " + std::to_string(static_cast<int>(index)));
  return pool;
}

engine::Transform* GameManager::SpawnFromPool(PoolEnumIndex index, const glm::vec3& position) {
  MiniPool* pool = GetPoolByIndex(index);
  if (!pool) return nullptr;
  engine::Transform* t = pool->Spawn(position);
  // Sets the world position explicitly, so the result does not depend on how Spawn applies its
  // argument.
  if (t) t->SetPosition(position);
  return t;
}

void GameManager::StoreToPool(PoolEnumIndex index, engine::Transform* t) {
  if (MiniPool* pool = GetPoolByIndex(index)) pool->DeSpawn(t);
}

BaseHealthBar* GameManager::GetGeneralHealthBar(const glm::vec3& position) {
  return SpawnComponent<BaseHealthBar>(PoolEnumIndex::HEALTHBAR, position);
}

UILootScore* GameManager::GetLootScore(const glm::vec3& position) {
  return SpawnComponent<UILootScore>(PoolEnumIndex::LOOTSCORE, position);
}

engine::Transform* GameManager::GetSmokeMoving(const glm::vec3& position) {
  return SpawnFromPool(PoolEnumIndex::SMOKE, position);
}

engine::Transform* GameManager::GetSkullDie(const glm::vec3& position) {
  return SpawnFromPool(PoolEnumIndex::SKULL, position);
}

void GameManager::StoreSkullDie(engine::Transform* t) { StoreToPool(PoolEnumIndex::SKULL, t); }

void GameManager::MoveCharacterByDirection(const glm::vec2& direction) {
  // The input's y becomes world z, as movement is on the ground plane: (0, 1) turns into (0, 0,
  // 1).
  if (Player* p = character.Get()) p->OnMoveToDirection(glm::vec3(direction.x, 0.0f, direction.y));
}

void GameManager::ApplyHealthBar(BaseHealthBar* bar) {
  if (Player* p = character.Get()) p->SetHealthBar(bar);
}

void GameManager::UpdateHealthPlayer(int bonus) {
  Player* p = character.Get();
  Health* h = p ? p->GetComponent<Health>() : nullptr;
  if (!h) return;
  // Starts from the base maximum rather than the current one, so bonus must be the whole bonus and
  // not an increase over the last call.
  const int value = h->BaseMaxHeath() + bonus;
  h->SetMaxHealth(value, true, false);
  h->UpdateHealthBar(false);
}

// Bonus 0 gives 3, bonus 60 gives 4.5 and bonus 120 gives 6. The division is done in float, so
// small bonuses are not cut to zero.
float GameManager::SpeedFromBonus(int s) { return (static_cast<float>(s) / 120.0f + 1.0f) * 3.0f; }

void GameManager::UpdatePlayerLoot() {
  Player* p = character.Get();
  const RegionData* region = CurrentRegionData();
  const DataManager* root = DataManager::Instance();
  // Without region or profile data the player's loot bonus stays as it was.
  if (!p || !region || !root || !root->userProfile) return;
  p->SetBonusLoot(region->upgradeShopData.GetBonusLoot(root->userProfile->GetRegionLevelLoot()));
}

void GameManager::UpdatePlayerSpeed() {
  Player* p = character.Get();
  if (!p) return;
  const RegionData* region = CurrentRegionData();
  const DataManager* root = DataManager::Instance();
  // Unlike the loot bonus, the speed is set even without region or profile data: the bonus then
  // counts as 0 and the player moves at 3.
  const int s = region && root && root->userProfile
                    ? region->upgradeShopData.GetBonusSpeed(root->userProfile->GetRegionLevelSpeed())
                    : 0;
  p->SetMoveSpeed(SpeedFromBonus(s));
}

void GameManager::StateInteractive(bool isActive) { DelegateActiveInput.Invoke(isActive); }

void GameManager::SetStateAttackPlayer(bool isActive) {
  if (Player* p = character.Get()) p->SetAttackState(isActive);
  // The flag is static and is set even when there is no player, because other weapon users read it
  // too.
  isPausingAttack = !isActive;
}

void GameManager::ResetRotatePlayer() {
  if (Player* p = character.Get())
    engine::TweenLocalRotate(p->transform(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), kResetRotateSeconds);
}

void GameManager::OnPlayerDie() {
  UICanvasController* ui = UICanvasController::instance.Get();
  if (const UICanvasController* layers = UICanvasController::Instance())
    if (UI_InGame* hud = layers->GetLayer<UI_InGame>()) hud->CloseAllBoard();
  // A REVIVE template in the UI data decides between the screen and the automatic revive; this is
  // worked out once and used for both branches.
  const bool reviveScreen = ui && ui->data && ui->data->GetTemplate(UICanvasKey::REVIVE);
  if (reviveScreen) ui->ShowLayer(UICanvasKey::REVIVE);
  // No booster survives a death.
  if (BoosterManager* boosters = BoosterManager::Instance()) boosters->OnPlayerDie();
  if (reviveScreen) return;
  // No revive screen yet: the player comes back on its own, without the ad, after a pause.
  if (autoReviveSeconds >= 0.0f) StartCoroutine(AutoRevive());
}

engine::Task GameManager::AutoRevive() {
  co_await engine::WaitForSeconds(autoReviveSeconds);
  ReviveCharacter(false);
}

void GameManager::ReviveCharacter(bool isWatchAds) {
  const glm::vec3 respawn(0.0f);
  if (engine::ParticleEffect* fx = fxRespawn.Get()) {
    fx->transform()->SetPosition(respawn);
    fx->Play();
  }
  if (Player* p = character.Get()) p->Revive(respawn, isWatchAds);
}

engine::Transform* GameManager::GetCamTransform() const {
  const engine::Camera* c = cam.Get();
  return c ? c->transform() : nullptr;
}

void GameManager::Awake() { SingletonComponent<GameManager>::Awake(); }

void GameManager::Start() {
  // Start can still be reached by an instance that is already destroyed; it must not launch a
  // region load.
  if (IsDestroyed()) return;
  engine::World* w = world();
  character = w->FindObjectOfType<Player>();
  // The player has to be initialized before LoadRegion starts, since that coroutine places it and
  // sets its loot and speed.
  if (Player* p = character.Get(); p && !p->IsInit()) p->Initialization();
  cam = engine::Camera::main();
  w->time().targetFrameRate = 60;
  _regionTask = StartCoroutine(LoadRegion());
}

engine::Task GameManager::LoadRegion() {
  const DataManager* root = DataManager::Instance();
  const int region = root && root->userProfile ? root->userProfile->dataPlayer.currentRegion : 0;
  // Regions count from 0 in the profile but from 1 in scene names: region 0 loads "Region_1",
  // which is also the choice without a profile.
  const std::string sceneName = kRegionScenePrefix + std::to_string(region + 1);
  engine::SceneManager* scenes = world() ? world()->Service<engine::SceneManager>() : nullptr;
  if (scenes) {
    // Additive loading keeps the gameplay scene, and this manager with it, while the region comes
    // in over several frames.
    auto op = scenes->LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    while (op && !op->isDone()) co_await engine::NextFrame();
  } else {
    engine::Log::Error("GameManager: no scene manager to load " + sceneName);
  }
  // The HUD goes under whatever the day check opened meanwhile (the terms, a data-loss warning).
  if (UICanvasController* ui = UICanvasController::instance.Get();
      ui && ui->data && ui->data->GetTemplate(UICanvasKey::INGAME))
    ui->ShowLayerBelow(UICanvasKey::INGAME);
  // Must follow the load, because the manager initializes the content of the region.
  if (RegionManager* regionManager = RegionManager::Instance()) regionManager->Init();
  co_await engine::NextFrame();
  // Read afresh after the waits above, since the player may have gone while the coroutine was
  // suspended.
  if (Player* p = character.Get()) {
    const RegionStandIn* standIn = world()->FindObjectOfType<RegionStandIn>();
    const RegionManager* regionManager = RegionManager::Instance();
    const engine::Transform* start = regionManager ? regionManager->StartPoint() : nullptr;
    if (!start && standIn) start = standIn->startPoint.Get();
    if (start) {
      p->transform()->SetPositionAndRotation(start->position(), start->rotation());
      // The navigation agent is moved to the same point as the transform, so the two do not
      // disagree about where the player stands.
      if (engine::NavMeshAgent* a = p->agent()) a->Warp(start->position());
    }
  }
  UpdatePlayerLoot();
  UpdatePlayerSpeed();
  // Set before the delegate fires, so a listener that asks isRegionLoaded() gets true and finds
  // the loot and speed updates already done.
  _regionLoaded = true;
  DelegateOnReloadRegion.Invoke();
  if (AudioAssistant* audio = AudioAssistant::instance.Get())
    audio->PlayMusic(NameMusic::Game_Play, 0.3f, 0.0f);
}

}  // namespace game
