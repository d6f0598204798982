/*
 * Runs the life cycle of one boss: ticks are counted, a warning goes out, the boss is built from
 * the region's template, and its death event starts the count again. UpdateToShowBoss drives this
 * and hands over to SpawnBoss, which either ends with _boss and _bossDie set or leaves through
 * FailSpawn. The flags isShowingBoss and isShowedWarning and the counter are reset together in
 * both FailSpawn and OnAZombieDie, so the next round starts from the same state.
 */
#include "game/characters/BigBossSpawnManager.h"

#include <algorithm>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "game/characters/BigBossRegion.h"
#include "game/characters/CameraZoomOver.h"
#include "game/characters/ZombieResourceBigBoy.h"
#include "game/foundation/ClampIndex.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/UserProfileController.h"
#include "game/screens/UI_InGame.h"
#include "game/ui/UICanvasController.h"

namespace game {

void BigBossSpawnManager::SetRegion(BigBossRegion* region) {
  _region = region ? region->RegionComponent() : nullptr;
}

// The handle stores a plain component, so the interface is recovered by a cast on each call. The
// result is null once the component is gone, and callers must check it.
BigBossRegion* BigBossSpawnManager::Region() const { return dynamic_cast<BigBossRegion*>(_region.Get()); }

int BigBossSpawnManager::RegionLevel() const {
  // An override source wins over the profile. With neither, the level is 0, which keeps the timer
  // still.
  if (_regionLevel) return _regionLevel();
  UserProfileController* profile =
      DataManager::Instance() ? DataManager::Instance()->userProfile.Get() : nullptr;
  return profile ? profile->GetRegionLevel() : 0;
}

void BigBossSpawnManager::UpdateToShowBoss() {
  if (isShowingBoss || RegionLevel() == 0) return;
  ++counterToShow;
  // With a delay of 210 the warning comes at tick 206 (210 - 206 = 4). A delay shorter than four
  // ticks still warns, on the first tick.
  if (!isShowedWarning && delayTimeToShow - counterToShow <= kWarningTicks) {
    if (const UICanvasController* layers = UICanvasController::Instance())
      if (UI_InGame* hud = layers->GetLayer<UI_InGame>()) hud->OpenBoard(UI_InGame::BoardIndex::WARNING);
    OnWarningBoss.Invoke();
    isShowedWarning = true;
  }
  if (counterToShow >= delayTimeToShow) {
    // Set before the call because FailSpawn clears it. Set afterwards, a failed spawn would leave
    // the flag on with no boss to die, and counting would stop for good.
    isShowingBoss = true;
    SpawnBoss();
  }
}

engine::AssetRef<WeaponStats> BigBossSpawnManager::GetDamageBigBoy(int index) const {
  if (index < 0 || index >= static_cast<int>(allBigBoyDamageStats.size())) return {};
  return allBigBoyDamageStats[static_cast<std::size_t>(index)];
}

void BigBossSpawnManager::SpawnBoss() {
  BigBossRegion* region = Region();
  if (!region || region->IslandCount() <= 0) return FailSpawn("the spawner has no region with islands");
  const int drawn = world()->random().Range(0, RegionLevel() + 1);  // 0 to the level, both included
  // The level may run ahead of the islands and of the authored tables: each array is read at
  // the index clamped to its own size.
  const int index = ClampIndex(drawn, static_cast<std::size_t>(region->IslandCount()));
  engine::AssetRef<engine::Prefab> boss = region->GetBigBoyByIndexMap(index);
  if (!boss) return FailSpawn("island " + std::to_string(index) + " has no boss template");
  engine::GameObject* go =
      engine::Instantiate(boss, region->GetPositionSpawnBigBoy(index), glm::quat(1, 0, 0, 0));
  ZombieResourceBigBoy* z = go ? go->GetComponent<ZombieResourceBigBoy>() : nullptr;
  if (!z) {
    if (go) engine::Destroy(go);
    return FailSpawn("the boss template of island " + std::to_string(index) + " has no ZombieResourceBigBoy");
  }
  z->Initialization();
  // The draw is clamped afresh for each table: a draw of 5 with three islands and six stats uses
  // island 2 but stats entry 5.
  z->SetWeaponStats(GetDamageBigBoy(ClampIndex(drawn, allBigBoyDamageStats.size())));
  z->SetBaseQuantity(region->GetBaseLootIsland(index).GetValueTypeCurrency(z->CurrencyHold));
  z->SetIdCurrency(static_cast<int>(z->CurrencyHold));
  z->SetHealth(bossHealth);
  const int coinIndex = ClampIndex(drawn, amountCoinsPerMap.size());
  z->SetAmountCoinGift(coinIndex < 0 ? 0 : amountCoinsPerMap[static_cast<std::size_t>(coinIndex)]);
  // Drops handlers already on the event, so this must come before the subscription below.
  z->OnDieAction.Clear();
  engine::Ref<BigBossSpawnManager> self(this);
  _bossDie = z->OnDieAction.Subscribe([self](engine::GameObject* b) {
    if (BigBossSpawnManager* s = self.Get()) s->OnAZombieDie(b);
  });
  z->SetMoveRange(z->transform()->position(), bossMoveRange);
  _boss = z;
  // AddTestBigBoy gets here without passing UpdateToShowBoss, so the flag is raised here too.
  isShowingBoss = true;
  if (CameraZoomOver* zoom = engine::FindObjectOfType<CameraZoomOver>()) zoom->ZoomToMe(z->transform());
}

void BigBossSpawnManager::FailSpawn(const std::string& why) {
  // Counting starts again rather than waiting for a boss that never came.
  engine::Log::Error("Big boss not spawned: " + why);
  isShowingBoss = false;
  isShowedWarning = false;
  counterToShow = 0;
}

void BigBossSpawnManager::OnAZombieDie(engine::GameObject* boss) {
  if (boss) engine::Destroy(boss);
  _bossDie.Reset();
  _boss.Reset();
  isShowingBoss = false;
  isShowedWarning = false;
  counterToShow = 0;
}

}  // namespace game
