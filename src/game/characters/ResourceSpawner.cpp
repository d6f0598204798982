/*
 * Runs the life cycle of one reused zombie. Initialization creates it inactive,
 * CheckForSpawnZombie arms a countdown, Update runs that down and calls SpawnZombie, and the
 * zombie's death leads to OnAZombieDie, which arms the countdown again. Initialization has to come
 * first, since SpawnZombie places nothing without an instance.
 */
#include "game/characters/ResourceSpawner.h"

#include "engine/core/Time.h"
#include "engine/data/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "game/characters/ZombieResource.h"

namespace game {

void ResourceSpawner::Initialization(ZombieIsland* island) {
  currentManager = island ? island->IslandComponent() : nullptr;
  // Calling this again keeps the zombie that already exists instead of creating a second one.
  if (_zombieResource && !_instaceZombieResource) {
    if (engine::GameObject* go = engine::Instantiate(_zombieResource, transform())) {
      _instaceZombieResource = go->GetComponent<ZombieResource>();
      go->SetActive(false);
    }
  }
  if (engine::GameObject* tomb = objTombstone.Get()) tomb->SetActive(false);
}

ZombieIsland* ResourceSpawner::CurrentManager() const {
  return dynamic_cast<ZombieIsland*>(currentManager.Get());
}

void ResourceSpawner::SetAmountResourceBaseQuantity(const UpgradeCostData& cost) {
  // Without an entry for this spawner's currency the old quantity stays; with several, the last
  // one counts.
  for (const CurrencyQuantityData& entry : cost.allCostToUpgrade)
    if (static_cast<int>(entry.type) == idcurrency) baseQuantityItem = entry.quantity;
}

void ResourceSpawner::CheckForSpawnZombie(float overrideTime) {
  if (isZombieLiving) return;
  isAllowSpawn = true;
  // With delay 1 and interval 5, an argument of -1 waits 5 seconds and an argument of 2 waits 3.
  counter = overrideTime < 0.0f ? interval : delay + overrideTime;
}

void ResourceSpawner::Update() {
  if (!isAllowSpawn || counter <= 0.0f) return;
  counter -= engine::Time::deltaTime();
  if (counter <= 0.0f) {
    SpawnZombie();
    // Makes the countdown one-shot; the next one is armed by a death or by CheckForSpawnZombie.
    isAllowSpawn = false;
  }
}

void ResourceSpawner::SpawnZombie() {
  if (engine::GameObject* tomb = objTombstone.Get()) {
    engine::Ref<engine::GameObject> tombRef(tomb);
    engine::TweenScale(tomb->transform(), 0.0f, kTombstoneSeconds).SetLink(tomb).OnComplete([tombRef] {
      if (engine::GameObject* t = tombRef.Get()) t->SetActive(false);
    });
  }
  ZombieResource* zombie = _instaceZombieResource.Get();
  if (!zombie) return;
  zombie->transform()->SetPosition(transform()->position());
  zombie->gameObject()->SetActive(true);
  // One-time setup, skipped once the zombie reports itself initialised, so respawns add no second
  // death handler. A zombieHealth of 2 becomes 200 points.
  if (!zombie->IsInit()) {
    zombie->Initialization();
    zombie->SetIdCurrency(idcurrency);
    zombie->SetBaseQuantity(baseQuantityItem);
    zombie->SetHealth(zombieHealth * 100);
    zombie->OnDieAction.Clear();
    engine::Ref<ResourceSpawner> self(this);
    _dieSubscription = zombie->OnDieAction.Subscribe([self](engine::GameObject* z) {
      if (ResourceSpawner* s = self.Get()) s->OnAZombieDie(z);
    });
  }
  zombie->SetMoveRange(transform()->position(), rangeMove);
  zombie->SetIslandManager(CurrentManager());
  isZombieLiving = true;
}

void ResourceSpawner::OnAZombieDie(engine::GameObject* zombie) {
  isAllowSpawn = true;
  isZombieLiving = false;
  // A respawn after death waits the plain interval; delay plays no part here.
  counter = interval;
  engine::GameObject* tomb = objTombstone.Get();
  if (!tomb || !zombie) return;
  const glm::vec3 at = zombie->transform()->position();
  engine::Transform* t = tomb->transform();
  // Takes only x and z from the zombie, so the tombstone keeps its own height.
  t->SetPosition(glm::vec3(at.x, t->position().y, at.z));
  tomb->SetActive(true);
  t->SetLocalScale(glm::vec3(0.0f));
  engine::TweenScale(t, 1.0f, kTombstoneSeconds).SetLink(tomb);
}

}  // namespace game
