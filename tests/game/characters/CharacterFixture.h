#pragma once

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavGround.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationWorld.h"
#include "game/GameTypes.h"
#include "game/characters/CharacterMovement.h"
#include "game/characters/CharacterUseWeapon.h"
#include "game/characters/Health.h"
#include "game/characters/Player.h"
#include "game/foundation/ShaderPropertyCached.h"

namespace gametest {

// A world at 60 fps with a navigation surface (20 × 20 round the origin) and helpers to make
// characters: a player with agent, movement and weapon user, and damageable enemies.
class CharacterFixture : public ::testing::Test {
 public:
  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr int kEnemy = 9;

  CharacterFixture() : nav(world) {
    game::RegisterGameTypes();
    engine::World::SetCurrent(&world);
    game::ShaderPropertyCached::GetHashIdProperty();
    engine::GameObject* ground = world.CreateGameObject("Ground");
    auto* shape = ground->AddComponent<engine::NavGround>();
    shape->size = glm::vec2(20.0f, 20.0f);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }

  game::Health* MakeEnemy(const glm::vec3& at, bool allowDamage = true, int layer = kEnemy) {
    engine::GameObject* go = world.CreateGameObject("Enemy");
    go->SetLayer(layer);
    go->transform()->SetPosition(at);
    auto* h = go->AddComponent<game::Health>();
    h->IsAllowDamage = allowDamage;
    return h;
  }

  // The player with a weapon user of range 1 (no stats) aimed at the enemy layer.
  game::Player* MakePlayer(const glm::vec3& at = glm::vec3(0.0f)) {
    engine::GameObject* go = world.CreateGameObject("Player");
    go->SetLayer(8);
    go->transform()->SetPosition(at);
    go->AddComponent<game::Health>()->maxHealth = 600;
    go->AddComponent<engine::NavMeshAgent>();
    go->AddComponent<game::CharacterMovement>();
    auto* weapon = go->AddComponent<game::CharacterUseWeapon>();
    weapon->attackLayerMask = engine::LayerMask::Of(kEnemy);
    auto* player = go->AddComponent<game::Player>();
    player->Initialization();
    return player;
  }

  engine::World world;
  engine::NavigationWorld nav;
};

}  // namespace gametest
