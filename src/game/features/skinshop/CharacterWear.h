#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Prefab.h"
#include "engine/data/Reflection.h"
#include "engine/graphics/Model.h"
#include "game/foundation/UserDataBasic.h"

namespace game {

// On the player: shows the worn hat and carries the worn weapon, and swaps them whenever the
// profile's worn-item fields change. Item ids map to model indices through a fixed table: ids 0..20
// are hats 0..20, ids 21..25 weapons 0..4, ids 26..31 hats 21..26.
class CharacterWear : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(CharacterWear, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<CharacterWear>& t) {
    t.Field("hatParent", &CharacterWear::hatParent)
        .Field("weaponParent", &CharacterWear::weaponParent)
        .Field("allHats", &CharacterWear::allHats)
        .Field("allWeapons", &CharacterWear::allWeapons);
  }

  CharacterWear();

  // ---- authored
  engine::Ref<engine::Transform> hatParent;                  // the hat sits here at local zero
  engine::Ref<engine::Transform> weaponParent;               // the held weapon is its child
  std::vector<engine::AssetRef<engine::Model>> allHats;      // hat models by hat index
  std::vector<engine::AssetRef<engine::Prefab>> allWeapons;  // weapon templates (root has a Weapon)
  // ---- fixed at construction
  std::unordered_map<int, int> mappingItemToIndex;

  // The worn hat (CURRENT_HAT_WEARING) or weapon (CURRENT_WEAPON_ID) is made again from the
  // profile; other fields do nothing. An id without a model is logged and the old look stays.
  void OnCharacterChangeWearing(USER_DATA_BASIC field);

  void Start() override;
  void OnDestroy() override;

 private:
  // The model index of an item id, or -1.
  int IndexOf(int id) const;
  void WearWeapon(int id);
  void WearHat(int id);

  engine::EventSubscription _profileChange;
};

}  // namespace game
