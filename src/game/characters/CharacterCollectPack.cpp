/*
 * Turns drops near a character into blocks on its back and hands those blocks out again. A
 * repeating scan claims drops, and CollectItem books each arrival twice: the amount in
 * dicStoreItem and the block in dicStoreItemInstance. The load leaves through
 * GetMaxAmountOfResourceType, GetAllResource or ClearBackPack, which have to keep both maps and
 * CounterMaxSlot in step. CounterMaxSlot is the next free slot and also decides whether the pack
 * is full.
 */
#include "game/characters/CharacterCollectPack.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/characters/BackpackPourTarget.h"
#include "game/characters/Health.h"
#include "game/characters/ItemBackpack.h"
#include "game/characters/ItemDrop.h"
#include "game/characters/LootBonusable.h"
#include "game/characters/UILootScore.h"
#include "game/features/challenges/ChallengeProgress.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/UserProfileController.h"
#include "game/ui/AudioAssistant.h"
#include "game/world/GameManager.h"

namespace game {

namespace {

// A grid size below 1 would divide by zero in the slot layout.
int AtLeastOne(int value, const char* field, const engine::GameObject* owner) {
  if (value >= 1) return value;
  engine::Log::Error(std::string("Backpack grid ") + field +
                     " must be at least 1, used 1: " + (owner ? owner->name() : std::string("?")));
  return 1;
}

}  // namespace

void CharacterCollectPack::Awake() { Initialization(); }

void CharacterCollectPack::OnEnable() {
  // Awake normally did this already; running it again would set CounterMaxSlot back to 0 under
  // blocks still carried.
  if (!isInit) Initialization();
  StartCoroutine(ScanAround());
}

void CharacterCollectPack::Initialization() {
  maxWidth = AtLeastOne(maxWidth, "maxWidth", gameObject());
  maxHeight = AtLeastOne(maxHeight, "maxHeight", gameObject());
  maxLength = AtLeastOne(maxLength, "maxLength", gameObject());
  maxSlot = maxWidth * maxHeight * maxLength;
  CounterMaxSlot = 0;
  Pool();
  isInit = true;
}

MiniPool* CharacterCollectPack::Pool() {
  // Looked up again on each call until found, so a pack that woke before the GameManager existed
  // still gets its pool later.
  if (!_miniPool)
    if (GameManager* manager = GameManager::Instance())
      _miniPool = manager->GetPoolByIndex(PoolEnumIndex::CURRENCY_BACKPACK);
  return _miniPool.Get();
}

void CharacterCollectPack::SetSpecifyType(CURRENCY_TYPE type) {
  // An empty list accepts every currency, so the first type added narrows the pack to that type
  // alone.
  if (std::find(typeThatBackpackCanStore.begin(), typeThatBackpackCanStore.end(), type) ==
      typeThatBackpackCanStore.end())
    typeThatBackpackCanStore.push_back(type);
}

bool CharacterCollectPack::CanStore(CURRENCY_TYPE type) const {
  return typeThatBackpackCanStore.empty() ||
         std::find(typeThatBackpackCanStore.begin(), typeThatBackpackCanStore.end(), type) !=
             typeThatBackpackCanStore.end();
}

// Blocks fill a row across, then the rows behind it, then the next layer up; maxHeight counts the
// rows and maxWidth the layers. With length 3, height 2, width 4 and all sizes 1, slot 7 gives
// across 7 % 3 - 1 = 0, up (7 / 6) % 4 = 1 and back (7 / 3) % 2 = 0: the middle of the front row,
// one layer up.
glm::vec3 CharacterCollectPack::SlotPosition(int n) const {
  const int length = std::max(maxLength, 1);
  const int height = std::max(maxHeight, 1);
  const int width = std::max(maxWidth, 1);
  const float across = sizeLength * (static_cast<float>(n % length) - static_cast<float>(length - 1) / 2.0f);
  const float up = sizeHeight * static_cast<float>((n / (length * height)) % width);
  const float back = sizeWidth * static_cast<float>((n / length) % height);
  return {across, up, -back};
}

glm::vec3 CharacterCollectPack::GetPositionItemByCounter(int /*counter*/) const {
  return SlotPosition(CounterMaxSlot);
}

int CharacterCollectPack::CarriedAmount(CURRENCY_TYPE type) const {
  const int* amount = dicStoreItem.Find(type);
  return amount ? *amount : 0;
}

std::vector<ItemBackpack*> CharacterCollectPack::AllBlocks() const {
  std::vector<ItemBackpack*> blocks;
  for (const auto& [type, stack] : dicStoreItemInstance)
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
      if (ItemBackpack* block = it->Get()) blocks.push_back(block);
  return blocks;
}

engine::Task CharacterCollectPack::ScanAround() {
  while (true) {
    CheckAround();
    co_await engine::WaitForSeconds(kScanInterval);
  }
}

void CharacterCollectPack::CheckAround() {
  if (IsFull()) return;
  const glm::vec3 here = transform()->position();
  auto& drops = ItemDrop::listAllLivingItemDrop;
  // Claiming does not change the list in this frame; every drop in reach is claimed, even past
  // the pack's capacity.
  for (std::size_t i = 0; i < drops.size(); ++i) {
    ItemDrop* drop = drops[i].Get();
    if (!drop || !drop->isEnable || !CanStore(static_cast<CURRENCY_TYPE>(drop->idItem))) continue;
    if (glm::distance(drop->transform()->position(), here) <= radiusCheckItem) drop->MoveToBackPack(this);
  }
}

void CharacterCollectPack::CollectItem(ItemDrop* item) {
  if (!item) return;
  // A character without a Health component collects normally.
  if (Health* health = gameObject()->GetComponent<Health>(); health && health->currentHealth == 0) {
    item->Despawn();
    return;
  }
  const auto key = static_cast<CURRENCY_TYPE>(item->idItem);
  if (auto* bonus = gameObject()->GetComponent<LootBonusable>())
    item->AddQuantityBonus(bonus->amountLootBonus);
  item->SetMultiple(multipleValue);
  // Read once, after the bonus and the multiplier were set, so the carried total, the block and
  // the score label all use the same number.
  const int quantity = item->Quantity();

  int& carried = dicStoreItem[key];
  carried += quantity;
  OnCollectResource.Invoke(key, carried);

  ItemBackpack* block = nullptr;
  if (MiniPool* pool = Pool()) {
    if (engine::Transform* t = pool->Spawn(GetPositionItemByCounter(CounterMaxSlot), backpackPos.Get()))
      block = t->gameObject()->GetComponent<ItemBackpack>();
  } else {
    engine::Log::Error("Backpack has no block pool, the pick-up is counted without a block: " +
                       gameObject()->name());
  }
  if (block) block->Quantity = quantity;

  if (GameManager* manager = GameManager::Instance()) {
    const glm::vec3 at = transform()->position() + world()->random().insideUnitSphere();
    if (auto* label = manager->SpawnComponent<UILootScore>(PoolEnumIndex::LOOTSCORE, at))
      label->ShowUpData(static_cast<int>(key), quantity);
  }
  if (block) block->SetAvatar(static_cast<int>(key));

  // Counts the pick-up even when no block was spawned, whereas ReArrangeSlot recounts from the
  // blocks alone.
  ++CounterMaxSlot;
  if (CounterMaxSlot >= maxSlot) StartCoroutine(OutOfSlotWarning());

  item->Despawn();
  if (isPlaySound) AudioAssistant::Shot(NameSound::BRICK_SOLO);

  if (block) {
    block->transform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    dicStoreItemInstance[key].emplace_back(block);
  }
}

engine::Task CharacterCollectPack::OutOfSlotWarning() {
  while (CounterMaxSlot >= maxSlot) {
    const float v = std::sin(static_cast<float>(engine::Time::time()) * kWarningPulse);
    // The blocks are fetched anew at each step, because the load can change during the wait.
    for (ItemBackpack* block : AllBlocks()) block->WarningColor(v);
    co_await engine::WaitForSeconds(kWarningStep);
  }
  for (ItemBackpack* block : AllBlocks()) block->RestColor();
}

void CharacterCollectPack::ReArrangeSlot() {
  CounterMaxSlot = 0;
  // Closes the gaps left by removed blocks and leaves CounterMaxSlot equal to the number of
  // blocks. Slots follow the order of AllBlocks, so the newest block of the first currency moves
  // to slot 0.
  for (ItemBackpack* block : AllBlocks())
    block->transform()->SetLocalPosition(SlotPosition(CounterMaxSlot++));
}

void CharacterCollectPack::ReportDelivered(CURRENCY_TYPE type, int amount) const {
  if (!DataManager::Instance() || !DataManager::Instance()->userProfile) return;
  if (!DataManager::Instance()->userProfile->IsActivatingChallenge()) return;
  if (type == CURRENCY_TYPE::GOLD) ChallengeProgress::AddAmountChallenge(ChallengeType::ACHIEVE_GOLD, amount);
  if (type == CURRENCY_TYPE::SILVER)
    ChallengeProgress::AddAmountChallenge(ChallengeType::ACHIEVE_SILVER, amount);
  // Gold and silver count twice: 30 gold adds 30 to the gold challenge and 30 to the one for all
  // resources.
  ChallengeProgress::AddAmountChallenge(ChallengeType::ACHIEVE_ALL_RESOURCE, amount);
}

ItemBackpack* CharacterCollectPack::SplitBlock(ItemBackpack* block, int quantity) {
  MiniPool* pool = Pool();
  engine::Transform* t = pool ? pool->Spawn(block->transform()->position()) : nullptr;
  ItemBackpack* part = t ? t->gameObject()->GetComponent<ItemBackpack>() : nullptr;
  if (!part) {
    engine::Log::Error("Backpack has no block to split off, the block stays whole on the back: " +
                       gameObject()->name());
    // The pool gave an object without an ItemBackpack, so it goes back rather than staying in the
    // scene.
    if (t) pool->DeSpawn(t);
    return nullptr;
  }
  t->SetPosition(block->transform()->position());
  part->Quantity = quantity;
  part->id = block->id;
  part->SetAvatar(block->id);
  // The sum is unchanged: splitting 4 off a block of 10 leaves 6 on the back.
  block->Quantity -= quantity;
  return part;
}

int CharacterCollectPack::GetMaxAmountOfResourceType(CURRENCY_TYPE type, int neededAmount,
                                                     BackpackPourTarget* target) {
  int* carried = dicStoreItem.Find(type);
  if (!carried) return 0;
  // A negative need counts as 0, so nothing is taken.
  int given = std::max(0, std::min(neededAmount, *carried));
  *carried -= given;

  int rest = given;
  if (auto* stack = dicStoreItemInstance.Find(type)) {
    // Example: blocks of 5, 4 and 3 from bottom to top, with 5 needed. The 3 is handed over whole
    // and 2 remain to be found; the 4 is split, so 2 go to the target and 2 stay. The back then
    // holds 5 + 2 = 7, matching 12 - 5 in dicStoreItem.
    while (rest > 0 && !stack->empty()) {
      ItemBackpack* block = stack->back().Get();
      if (!block) {
        // The dead handle is removed without lowering rest, so the search goes on with the block
        // below.
        stack->pop_back();
        continue;
      }
      ItemBackpack* handed = block;
      if (block->Quantity > rest) {
        // Only part of the top block is needed: it stays on the back with the rest, and a block of
        // exactly the part taken goes to the target.
        handed = SplitBlock(block, rest);
        if (!handed) {
          // What could not be handed over stays carried.
          *carried += rest;
          given -= rest;
          break;
        }
      } else {
        stack->pop_back();
        handed->transform()->SetParent(nullptr, true);
      }
      // Subtracted before the block is given away, while its quantity is still the one taken from
      // the back.
      rest -= handed->Quantity;
      if (target)
        target->AddItemBackPackToUnlock(handed);
      else
        handed->Despawn();
    }
  }
  ReArrangeSlot();
  ReportDelivered(type, given);
  return given;
}

void CharacterCollectPack::GetAllResource(engine::Transform* target) {
  StartCoroutine(BankAll(engine::Ref<engine::Transform>(target)));
}

// The target is taken as a handle by value, because it must outlast the caller and may disappear
// while the task waits between frames.
engine::Task CharacterCollectPack::BankAll(engine::Ref<engine::Transform> target) {
  UserProfileController* profile =
      DataManager::Instance() ? DataManager::Instance()->userProfile.Get() : nullptr;
  if (!profile) {
    // Keep the load rather than lose it: nothing is banked without a profile.
    engine::Log::Error("Backpack cannot bank without a profile: " + gameObject()->name());
    co_return;
  }
  for (const auto& [type, amount] : dicStoreItem) {
    profile->AddCurrency(type, amount);
    ReportDelivered(type, amount);
  }
  std::vector<engine::Ref<ItemBackpack>> blocks;
  for (ItemBackpack* block : AllBlocks()) {
    block->transform()->SetParent(nullptr, true);
    blocks.emplace_back(block);
  }
  // Emptied before the first wait, so the same load cannot be banked twice and drops collected
  // during the flights start a fresh pack.
  CounterMaxSlot = 0;
  dicStoreItem.Clear();
  dicStoreItemInstance.Clear();
  if (blocks.empty()) co_return;
  if (isPlaySound) AudioAssistant::Shot(NameSound::BRICK_FLY);

  // Keeps the last known place of the target: if it disappears midway, the remaining blocks fly
  // there. With no target from the start they fly to the character.
  glm::vec3 targetPos = target ? target->position() : transform()->position();
  for (const auto& ref : blocks) {
    if (engine::Transform* t = target.Get()) targetPos = t->position();
    // The flight is started on the world, not as a coroutine of this component, and the block
    // despawns when it arrives.
    world()->StartTask(ItemBackpack::_MoveToTarget(ref, targetPos, [ref] {
      if (ItemBackpack* block = ref.Get()) block->Despawn();
    }));
    // One block leaves per frame, so 20 blocks set off over 20 frames as a stream.
    co_await engine::NextFrame();
  }
}

// Only the blocks leave the back; the amounts and block lists stay. SaveAllCurrency can therefore
// put the same blocks back, while ClearBackPack gives them up.
void CharacterCollectPack::DropAllButNotClear() {
  const float groundY = transform()->position().y;
  for (ItemBackpack* block : AllBlocks()) {
    block->transform()->SetParent(nullptr, true);
    block->RandomDrop(groundY);
  }
}

void CharacterCollectPack::SaveAllCurrency() {
  for (ItemBackpack* block : AllBlocks()) {
    block->transform()->SetParent(backpackPos.Get(), true);
    block->transform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  // The blocks were reattached wherever they lay, and this puts them back into their slots.
  ReArrangeSlot();
}

void CharacterCollectPack::ClearBackPack() {
  // Must run before the maps are cleared, since AllBlocks reads them. Nothing is banked or
  // reported here.
  for (ItemBackpack* block : AllBlocks()) block->gameObject()->SetActive(false);
  dicStoreItem.Clear();
  dicStoreItemInstance.Clear();
  CounterMaxSlot = 0;
}

}  // namespace game
