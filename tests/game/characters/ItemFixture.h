/*
 * Builds the setting for drop and backpack tests: a current world, a table of looks for ids 0 to
 * 3, and two pools whose templates are assembled in code. Tests take drops from the pool either
 * with their jump or already collectable, build characters whose backpacks use the block pool, and
 * then step the world by hand. The current world, the look table and the list of living drops are
 * static state shared between tests, so the list is emptied on both setup and teardown and the
 * table is withdrawn at the end.
 */
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameTypes.h"
#include "game/characters/CharacterCollectPack.h"
#include "game/characters/DropSimulator.h"
#include "game/characters/Health.h"
#include "game/characters/ItemBackpack.h"
#include "game/characters/ItemDrop.h"
#include "game/characters/ItemDropMeshData.h"
#include "game/foundation/MiniPool.h"
#include "game/foundation/ShaderPropertyCached.h"

namespace gametest {

// A world stepped at 60 fps with a physics service, a currency table, a pool of drops and a pool
// of backpack blocks (templates made in code: a pooled component and a model child).
class ItemFixture : public ::testing::Test {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  ItemFixture() {
    game::RegisterGameTypes();
    engine::World::SetCurrent(&world);
    game::ShaderPropertyCached::GetHashIdProperty();
    // The list is static and may still hold drops of an earlier test's world.
    game::ItemDrop::listAllLivingItemDrop.clear();
    auto table = std::make_shared<game::ItemDropMeshData>();
    for (int id = 0; id < 4; ++id) {
      game::MappingMeshItemDropWithId look;
      look.id = id;
      // Red grows with the id, from 0.1 for id 0 to 0.4 for id 3, so each look can be told apart
      // by its colour.
      look.baseColor = engine::Color(0.1f * static_cast<float>(id + 1), 0.5f, 0.5f, 1.0f);
      table->listMappingMeshItemDropWithId.push_back(look);
    }
    game::ItemDropMeshData::SetCurrent(table);
    dropPool = MakePool<game::ItemDrop>("Drops", true);
    blockPool = MakePool<game::ItemBackpack>("Blocks", true);
  }
  // This body runs before the members are destroyed, so the static list lets go of its drops while
  // the world still exists.
  ~ItemFixture() override {
    game::ItemDropMeshData::SetCurrent(nullptr);
    game::ItemDrop::listAllLivingItemDrop.clear();
  }

  // Element is the component each copy carries. The template stays a separate object from the
  // pool, and the pool's own transform serves as the container for the copies.
  template <class Element>
  game::MiniPool* MakePool(const std::string& name, bool withSimulator) {
    engine::GameObject* templ = world.CreateGameObject(name + "Template");
    templ->AddComponent<Element>();
    if (withSimulator) templ->AddComponent<game::DropSimulator>();
    engine::GameObject* model = world.CreateGameObject("Model");
    model->transform()->SetParent(templ->transform(), false);
    model->AddComponent<engine::MeshFilter>()->SetPrimitive(engine::PrimitiveType::Cube);
    model->AddComponent<engine::MeshRenderer>();
    // Switched off only once it is complete, so the template itself takes no part in the scene and
    // is not counted among the active copies.
    templ->SetActive(false);
    auto* pool = world.CreateGameObject(name)->AddComponent<game::MiniPool>();
    pool->originTemplate = templ->transform();
    pool->container = pool->transform();
    return pool;
  }

  // A character with a backpack of the given grid (length × height × width), its blocks from the
  // fixture's pool.
  game::CharacterCollectPack* MakePack(const glm::vec3& at, int length = 3, int height = 4, int width = 2,
                                       bool withHealth = false) {
    engine::GameObject* character = world.CreateGameObject("Character");
    // Kept off until the grid, pool and backpack place are set, so the pack does not wake up with
    // half of them missing.
    character->SetActive(false);
    character->transform()->SetPosition(at);
    engine::GameObject* back = world.CreateGameObject("BackpackPos");
    back->transform()->SetParent(character->transform(), false);
    // Added ahead of the pack, so a pack that looks for health on its object can find it.
    if (withHealth) character->AddComponent<game::Health>();
    auto* pack = character->AddComponent<game::CharacterCollectPack>();
    pack->maxLength = length;
    pack->maxHeight = height;
    pack->maxWidth = width;
    pack->_miniPool = blockPool;
    pack->backpackPos = back->transform();
    character->SetActive(true);
    return pack;
  }

  // A drop of `currency` shown at `at` (its jump started, collectable 0.8 s later).
  game::ItemDrop* ShowDrop(const glm::vec3& at, int currency = 1, int quantity = 1) {
    engine::Transform* t = dropPool->Spawn(at);
    auto* drop = t->gameObject()->GetComponent<game::ItemDrop>();
    // The value goes in before the drop is shown, so the jump starts on a drop that already knows
    // its currency.
    drop->SetValue(currency, quantity);
    drop->OnShow();
    return drop;
  }

  // A drop lying collectable at `at` right now (no jump).
  game::ItemDrop* PlaceDrop(const glm::vec3& at, int currency = 1, int quantity = 1) {
    engine::Transform* t = dropPool->Spawn(at);
    auto* drop = t->gameObject()->GetComponent<game::ItemDrop>();
    drop->SetValue(currency, quantity);
    // OnShow is left out here because it would start the jump; the flag and the list entry it
    // leads to are set by hand instead.
    drop->isEnable = true;
    game::ItemDrop::listAllLivingItemDrop.emplace_back(drop);
    return drop;
  }

  void StepSeconds(float seconds) {
    // Adding 0.5 rounds to the nearest frame. Without it a quotient that lands just under 60 would
    // be cut to 59 frames.
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }

  int ActiveCopies(const game::MiniPool* pool) const {
    int n = 0;
    // A copy may have been destroyed while its list entry remains, so the reference is tested
    // before it is followed.
    for (const auto& c : pool->cloneList)
      if (c.Get() && c->gameObject()->activeSelf()) ++n;
    return n;
  }

  // The world comes first because the physics service is built from it; members are destroyed in
  // reverse order, so the world also outlives the service.
  engine::World world;
  engine::PhysicsWorld physics{world};
  game::MiniPool* dropPool = nullptr;
  game::MiniPool* blockPool = nullptr;
};

}  // namespace gametest
