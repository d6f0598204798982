#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflection.h"
#include "game/characters/BasePoolCharacter.h"
#include "game/foundation/CurrencyType.h"

namespace game {

// A zombie carrying one currency: wanders round its spawn point, turns on the player who hits it
// or a zombie near it, bursts into drops of its currency while hurt, leaves a skull when it dies.
// Its spawner brings it back ("Idling" is the state it wakes up in).
class ZombieResource : public BasePoolCharacter {
 public:
  ENGINE_COMPONENT(ZombieResource, BasePoolCharacter)
  static void Reflect(engine::TypeBuilder<ZombieResource>& t) {
    t.Field("modelTransf", &ZombieResource::modelTransf).Field("CurrencyHold", &ZombieResource::CurrencyHold);
  }

  static constexpr const char* kStartState = "Idling";
  static constexpr const char* kEventSpawnDone = "SpawnDone";
  static constexpr float kSkullStartHeight = 2.0f;
  static constexpr float kSkullEndHeight = 3.0f;
  static constexpr float kSkullRiseSeconds = 2.0f;

  glm::vec3 spawnPosition{0.0f};
  float radiusMove = 0.0f;
  glm::vec3 baseScale{1.0f};
  engine::Ref<engine::Transform> modelTransf;
  CURRENCY_TYPE CurrencyHold = CURRENCY_TYPE::BRICK;

  void Initialization() override;
  void EventTrigger(const std::string& eventName) override;
  void OnRefresh() override;
  void StartDie(engine::GameObject* attacker) override;
  virtual void CheckForChallenge();

  void SetIdCurrency(int id);
  void SetBaseQuantity(int quantity);
  // Also sizes the model: ((max / 100) - 2) * 0.3 + 1 times its authored scale.
  void SetHealth(int health) override;
  void SetMoveRange(const glm::vec3& position, float radius);
  void MoveAround();
  void OnAPlayerHitMe(engine::GameObject* player);

  static float ScaleForHealth(int maxHealth);
};

}  // namespace game
