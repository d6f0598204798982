#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Reflection.h"
#include "engine/tasks/Task.h"
#include "game/boosters/BoosterData.h"
#include "game/boosters/BoosterTalent.h"
#include "game/characters/BigBossSpawnManager.h"
#include "game/foundation/SingletonComponent.h"

namespace game {

// The one owner of which boosters run and until when (a scene singleton of the gameplay scene).
// It starts and restarts boosters, ends them when their time is up or the player dies, announces
// talents switching on and off (BoosterTalentEvents), and formats the countdown for the HUD.
// Its one-second heartbeat, started on its first frame and bound to its object, is also the
// game's: each pass (from the second on, first the challenge check) ends the expired boosters,
// raises OnBoosterUpdate, steps the big-boss timer, adds a second of play time to the profile and,
// while a challenge runs, reports a second of online time. Nothing of the running boosters is
// saved: they all end with the scene.
class BoosterManager : public SingletonComponent<BoosterManager> {
 public:
  ENGINE_COMPONENT(BoosterManager, SingletonComponent<BoosterManager>)
  static void Reflect(engine::TypeBuilder<BoosterManager>& t) {
    t.Field("_boosterData", &BoosterManager::_boosterData)
        .Field("bigBossSpawnManager", &BoosterManager::bigBossSpawnManager);
  }

  static constexpr float kHeartbeatSeconds = 1.0f;

  engine::AssetRef<AllBoosterData> _boosterData;
  // The big-boss timer the heartbeat steps; when not set, the loaded spawner (looked for each pass
  // until one is found: the region that holds it loads after the gameplay scene).
  engine::Ref<BigBossSpawnManager> bigBossSpawnManager;
  // Running boosters: id -> game-clock time its activation ends, in the order they started.
  std::vector<std::pair<int, double>> dicCacheTimeEndBoosterActivating;

  // After every activation, also a re-activation.
  engine::MulticastDelegate<int> OnBoosterActive;
  // A booster ends (time up or death), before its talents are released.
  engine::MulticastDelegate<int> OnBoosterCountEnd;
  // Once a heartbeat, after the expiries.
  engine::MulticastDelegate<> OnBoosterUpdate;

  // Starts booster `id`, or restarts it with a full duration (no talent announced again). An id
  // that is not in the table is logged and starts nothing.
  void ActiveBooster(int id);
  bool IsThisBoosterActivating(int id) const;
  // "ACTIVATING {0}S" with the whole seconds left (0 when it is not running).
  std::string GetRemainTimeBooster(int id) const;
  // The whole seconds left (truncated; 0 when it is not running).
  int RemainingSeconds(int id) const;
  bool IsTalentActivating(BoosterTalent talent) const;
  // Ends every running booster.
  void OnPlayerDie();

  // One heartbeat pass without the challenge check and the wait (the task calls it).
  void HeartbeatPass();

  void Start() override;

 private:
  engine::Task Heartbeat();
  void EndBooster(int id);
  const BoosterData* Row(int id) const;
  double Now() const;
};

}  // namespace game
