#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/tasks/Task.h"
#include "game/characters/InsertionOrderedMap.h"
#include "game/foundation/CurrencyType.h"
#include "game/foundation/MiniPool.h"

namespace game {

class BackpackPourTarget;
class ItemBackpack;
class ItemDrop;

// The backpack on a character's root: claims collectable drops near the character, stacks each
// one as a block in a grid of slots on the back, pours into buildings, banks at shelters. Its
// contents live in memory only.
//
// Slot n, relative to backpackPos: across sizeLength × (n mod maxLength − (maxLength − 1) / 2),
// up sizeHeight × ((n div (maxLength × maxHeight)) mod maxWidth), back (−z) sizeWidth ×
// ((n div maxLength) mod maxHeight). Slots at or beyond maxSlot wrap onto the bottom layer.
class CharacterCollectPack : public engine::Behaviour {
 public:
  enum class PACKTYPE : std::int32_t { Minion = 0, Player = 1 };

  ENGINE_COMPONENT(CharacterCollectPack, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<CharacterCollectPack>& t) {
    t.Field("_packType", &CharacterCollectPack::_packType)
        .Field("typeThatBackpackCanStore", &CharacterCollectPack::typeThatBackpackCanStore)
        .Field("maxWidth", &CharacterCollectPack::maxWidth)
        .Field("maxHeight", &CharacterCollectPack::maxHeight)
        .Field("maxLength", &CharacterCollectPack::maxLength)
        .Field("sizeWidth", &CharacterCollectPack::sizeWidth)
        .Field("sizeHeight", &CharacterCollectPack::sizeHeight)
        .Field("sizeLength", &CharacterCollectPack::sizeLength)
        .Field("_miniPool", &CharacterCollectPack::_miniPool)
        .Field("backpackPos", &CharacterCollectPack::backpackPos)
        .Field("isPlaySound", &CharacterCollectPack::isPlaySound);
  }

  static constexpr float radiusCheckItem = 3.0f;
  static constexpr double kScanInterval = 0.2;
  static constexpr double kWarningStep = 0.1;
  static constexpr float kWarningPulse = 5.0f;  // radians a second of the red pulse
  static constexpr double kBankAdDelay = 0.5;

  // ---- authored
  PACKTYPE _packType = PACKTYPE::Minion;
  // Empty: every currency may be stored.
  std::vector<CURRENCY_TYPE> typeThatBackpackCanStore;
  int maxWidth = 1;
  int maxHeight = 1;
  int maxLength = 1;
  float sizeWidth = 1.0f;
  float sizeHeight = 1.0f;
  float sizeLength = 1.0f;
  // The CURRENCY_BACKPACK pool; the gameplay driver's when left empty.
  engine::Ref<MiniPool> _miniPool;
  engine::Ref<engine::Transform> backpackPos;
  bool isPlaySound = false;

  // ---- state
  InsertionOrderedMap<CURRENCY_TYPE, int> dicStoreItem;
  InsertionOrderedMap<CURRENCY_TYPE, std::vector<engine::Ref<ItemBackpack>>> dicStoreItemInstance;
  int maxSlot = 0;
  int CounterMaxSlot = 0;
  bool isInit = false;
  int multipleValue = 1;
  // After every pick-up: the currency and the new amount carried of it.
  engine::MulticastDelegate<CURRENCY_TYPE, int> OnCollectResource;

  void Initialization();
  bool IsFull() const { return CounterMaxSlot >= maxSlot; }
  const std::vector<CURRENCY_TYPE>& GetAllType() const { return typeThatBackpackCanStore; }
  void SetSpecifyType(CURRENCY_TYPE type);
  bool CanStore(CURRENCY_TYPE type) const;
  bool GetStateAvailableForBuilding() const { return _packType == PACKTYPE::Player; }
  void SetMultipleValue(int value) { multipleValue = value; }
  void SetStatePlaySound(bool isActive) { isPlaySound = isActive; }

  // Claims every collectable drop in reach (unless the pack is already full).
  void CheckAround();
  // A claimed drop has arrived: it becomes a block (or is lost when the character is dead).
  void CollectItem(ItemDrop* item);
  // Hands up to neededAmount of `type` to a building, blocks from the top; a block holding more
  // than is still needed is split, the rest staying on the back. The blocks handed over hold
  // exactly the amount given, which is returned (0 for a currency not carried).
  int GetMaxAmountOfResourceType(CURRENCY_TYPE type, int neededAmount, BackpackPourTarget* target);
  // Banks everything into the wallet and sends every block flying to `target`.
  void GetAllResource(engine::Transform* target);
  void ReArrangeSlot();
  void DropAllButNotClear();
  void SaveAllCurrency();
  void ClearBackPack();
  // The position of the next free slot (the argument is not used).
  glm::vec3 GetPositionItemByCounter(int counter) const;
  // The position of slot n.
  glm::vec3 SlotPosition(int n) const;

  // The amount carried of `type` (0 when none).
  int CarriedAmount(CURRENCY_TYPE type) const;
  // Every block, currencies in map order, each stack from top (newest) to bottom.
  std::vector<ItemBackpack*> AllBlocks() const;

  void Awake() override;
  void OnEnable() override;

 private:
  engine::Task ScanAround();
  engine::Task OutOfSlotWarning();
  engine::Task BankAll(engine::Ref<engine::Transform> target);
  MiniPool* Pool();
  // Takes `quantity` (less than the block holds) off `block`, which stays in its slot, and returns
  // a new block of that quantity at the same place (none without a pool).
  ItemBackpack* SplitBlock(ItemBackpack* block, int quantity);
  void ReportDelivered(CURRENCY_TYPE type, int amount) const;
};

}  // namespace game
