#pragma once

#include <functional>

#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflection.h"
#include "game/characters/BasePoolCharacter.h"
#include "game/foundation/CurrencyType.h"

namespace game {

class CharacterCollectPack;
class LootBonusable;

// A shelter's worker: hunts zombies of the shelter's currency, collects their drops in its own
// pack and walks home (its shelter's spawn point) to bank them and heal once it is low on health
// or its pack is full.
// It wakes up in "FindingResource" with an empty pack.
class Survivor : public BasePoolCharacter {
 public:
  ENGINE_COMPONENT(Survivor, BasePoolCharacter)
  static void Reflect(engine::TypeBuilder<Survivor>&) {}

  static constexpr const char* kStartState = "FindingResource";
  // At or below this many points it heads home instead of hunting.
  static constexpr int kHomeHealth = 100;
  static constexpr float kCloseToZombie = 1.0f;
  static constexpr float kCloseToHome = 0.01f;

  engine::Ref<engine::Transform> baseTransform;

  void Initialization() override;
  void OnRefresh() override;
  void GetTarget() override;
  CharacterCollectPack* GetBackPack() override { return backPack.Get(); }

  void SetBonusLoot(int bonusLoot);
  void SetCurrencyTypeMiner(CURRENCY_TYPE type);
  void SetBaseTransform(engine::Transform* home) { baseTransform = home; }
  // The shelter's death handler. Setting it again (the shelter does at every spawn of the pooled
  // survivor) replaces the previous one, so one death is reported once, however often it came back.
  void SetDeathHandler(std::function<void(engine::GameObject*)> handler);

 private:
  engine::Ref<LootBonusable> _lootBonusable;
  engine::Ref<CharacterCollectPack> backPack;
  engine::EventSubscription _shelterDeath;
};

}  // namespace game
