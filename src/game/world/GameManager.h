#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/tasks/Task.h"
#include "game/foundation/MiniPool.h"
#include "game/foundation/SingletonComponent.h"
#include "game/world/PoolEnumIndex.h"

namespace game {

class BaseHealthBar;
class Player;
class UILootScore;

// The driver of the gameplay scene "GamePlay": finds the player, loads the current region on top,
// places the player at the region's start point with the loot and speed bought, owns the gameplay
// pools, and is where death, revive, input and attack switches meet.
class GameManager : public SingletonComponent<GameManager> {
 public:
  ENGINE_COMPONENT(GameManager, SingletonComponent<GameManager>)
  static void Reflect(engine::TypeBuilder<GameManager>& t) {
    t.Field("allPools", &GameManager::allPools)
        .Field("fxRespawn", &GameManager::fxRespawn)
        .Field("autoReviveSeconds", &GameManager::autoReviveSeconds);
  }

  static constexpr const char* kRegionScenePrefix = "Region_";

  engine::Ref<Player> character;
  engine::Ref<engine::Camera> cam;
  // Index = PoolEnumIndex value.
  std::vector<engine::Ref<MiniPool>> allPools;
  // Player input on (true) or off (false).
  engine::MulticastDelegate<bool> DelegateActiveInput;
  // The region is loaded and the player placed.
  engine::MulticastDelegate<> DelegateOnReloadRegion;
  engine::Ref<engine::ParticleEffect> fxRespawn;
  // Without a revive screen the player is revived (as without an ad) this long after its death;
  // negative: never.
  float autoReviveSeconds = -1.0f;
  // While true no character attacks (every weapon user reads it).
  inline static bool isPausingAttack = false;

  // ---- pools. Positions are world positions; null (logged) for a missing pool.
  MiniPool* GetPoolByIndex(PoolEnumIndex index) const;
  // A copy from the pool at `position` (world), activated.
  engine::Transform* SpawnFromPool(PoolEnumIndex index, const glm::vec3& position);
  void StoreToPool(PoolEnumIndex index, engine::Transform* t);
  // The component T of a copy from the pool (null when the copy has none).
  template <class T>
  T* SpawnComponent(PoolEnumIndex index, const glm::vec3& position) {
    engine::Transform* t = SpawnFromPool(index, position);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
  }
  BaseHealthBar* GetGeneralHealthBar(const glm::vec3& position);
  UILootScore* GetLootScore(const glm::vec3& position);
  engine::Transform* GetSmokeMoving(const glm::vec3& position);
  engine::Transform* GetSkullDie(const glm::vec3& position);
  void StoreSkullDie(engine::Transform* t);

  // ---- the player
  void MoveCharacterByDirection(const glm::vec2& direction);
  void OnInputMoving() {}
  void ApplyHealthBar(BaseHealthBar* bar);
  void UpdateHealthPlayer(int bonus);
  void UpdatePlayerLoot();
  void UpdatePlayerSpeed();
  void StateInteractive(bool isActive);
  void SetStateAttackPlayer(bool isActive);
  void ResetRotatePlayer();
  void OnPlayerDie();
  // Back at RespawnPoint() with the respawn effect; the ad-paid revive keeps the dropped load.
  void ReviveCharacter(bool isWatchAds);
  // The home base's respawn position; without a home base the region's start point, else the origin.
  glm::vec3 RespawnPoint() const;
  // The main camera's transform; null without a camera.
  engine::Transform* GetCamTransform() const;

  // The speed (s ÷ 120 + 1) × 3 of the upgrade-shop speed bonus s, in single precision.
  static float SpeedFromBonus(int s);

  void Awake() override;
  void Start() override;

  // The region-loading task (for tests).
  const engine::TaskHandle& regionTask() const { return _regionTask; }
  bool isRegionLoaded() const { return _regionLoaded; }

 private:
  engine::Task LoadRegion();
  engine::Task AutoRevive();
  engine::TaskHandle _regionTask;
  bool _regionLoaded = false;
};

}  // namespace game
