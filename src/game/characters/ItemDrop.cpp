/*
 * Takes a drop from landing to collection. OnShow starts the jump and a delay, after which the
 * drop joins listAllLivingItemDrop and may be claimed. MoveToBackPack then starts a flight that
 * ends in CollectItem, or in Despawn if the backpack is gone. Both coroutines and OnDisable share
 * isEnable and the static list.
 */
#include "game/characters/ItemDrop.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterCollectPack.h"
#include "game/characters/DropSimulator.h"
#include "game/characters/ItemDropMeshData.h"
#include "game/characters/MoveTowards.h"

namespace game {

void ItemDrop::Init(MiniPool* pool) {
  BasePoolElement::Init(pool);
  _model.Find(gameObject());
}

void ItemDrop::SetValue(int id, int baseQuantity) {
  quantity = baseQuantity;
  idItem = id;
  if (!_model.found()) _model.Find(gameObject());
  _model.Apply(ItemDropMeshData::Lookup(id));
}

void ItemDrop::OnShow() {
  if (auto* simulator = gameObject()->GetComponent<DropSimulator>())
    simulator->RandomDrop(transform()->position().y);
  StartCoroutine(LandingDelay());
}

engine::Task ItemDrop::LandingDelay() {
  isEnable = false;
  co_await engine::WaitForSeconds(kLandingDelay);
  isEnable = true;
  listAllLivingItemDrop.emplace_back(this);
}

void ItemDrop::MoveToBackPack(CharacterCollectPack* backpack) {
  StartCoroutine(FlyTo(engine::Ref<CharacterCollectPack>(backpack)));
}

// The list is left one frame after isEnable is cleared, so a caller walking listAllLivingItemDrop
// can claim a drop without the vector changing under its loop.
engine::Task ItemDrop::FlyTo(engine::Ref<CharacterCollectPack> backpack) {
  isEnable = false;
  co_await engine::NextFrame();
  LeaveList();
  while (true) {
    CharacterCollectPack* pack = backpack.Get();
    if (!pack) {
      // The character went away for good: nothing will ever collect this drop.
      Despawn();
      co_return;
    }
    const glm::vec3 target = pack->transform()->position();
    engine::Transform* t = transform();
    if (glm::distance(target, t->position()) <= kArriveDistance) {
      pack->CollectItem(this);
      co_return;
    }
    co_await engine::NextFrame();
    pack = backpack.Get();
    // Returning to the top of the loop reaches the null check there, which despawns the drop.
    if (!pack) continue;
    t->SetPosition(
        MoveTowards(t->position(), pack->transform()->position(), kFlySpeed * engine::Time::deltaTime()));
  }
}

void ItemDrop::LeaveList() {
  // Entries of destroyed drops are swept out along with this one.
  std::erase_if(listAllLivingItemDrop,
                [this](const engine::Ref<ItemDrop>& entry) { return entry.Raw() == this || !entry.Get(); });
}

void ItemDrop::OnDisable() {
  // A drop taken back into its pool (or going with its scene) is no longer on the ground.
  isEnable = false;
  LeaveList();
}

}  // namespace game
