/*
 * Keeps the character's visible hat and weapon in step with the item ids in the profile. A profile
 * change reaches OnCharacterChangeWearing, which reads the id and passes it to WearWeapon or
 * WearHat; these map it to a list index, remove the old child and attach a new one under the same
 * parent. The constructor fills the id map, so it is ready before Start puts on the first items.
 */
#include "game/features/skinshop/CharacterWear.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/characters/CharacterUseWeapon.h"
#include "game/characters/Weapon.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/UserProfileController.h"

namespace game {

namespace {

// Takes the first child off its parent and destroys it. Destruction is deferred to the end of the
// frame, so the child is detached first: a second change in the same frame must not find it.
bool RemoveFirstChild(engine::Transform* parent, glm::vec3* scale) {
  // With no child the scale argument is left untouched, so the caller's starting value stands.
  if (!parent || parent->childCount() == 0) return false;
  engine::Transform* old = parent->GetChild(0);
  if (scale) *scale = old->localScale();
  old->SetParent(nullptr, false);
  engine::Destroy(old->gameObject());
  return true;
}

}  // namespace

// Ids 0 to 20 keep their number, 21 to 25 become 0 to 4, and 26 to 31 become 21 to 26: 23 gives 2,
// 28 gives 23. The first two ranges overlap, so an index has meaning only with the list it is used
// on, allWeapons or allHats.
CharacterWear::CharacterWear() {
  for (int id = 0; id <= 20; ++id) mappingItemToIndex[id] = id;
  for (int id = 21; id <= 25; ++id) mappingItemToIndex[id] = id - 21;
  for (int id = 26; id <= 31; ++id) mappingItemToIndex[id] = id - 5;
}

void CharacterWear::Start() {
  engine::Ref<CharacterWear> self(this);
  _profileChange = DataManager::RegisterDataAssetUpdate([self](USER_DATA_BASIC field) {
    if (CharacterWear* wear = self.Get()) wear->OnCharacterChangeWearing(field);
  });
  // The subscription brings only later changes, so the saved hat and weapon are put on here.
  OnCharacterChangeWearing(USER_DATA_BASIC::CURRENT_HAT_WEARING);
  OnCharacterChangeWearing(USER_DATA_BASIC::CURRENT_WEAPON_ID);
}

void CharacterWear::OnDestroy() { _profileChange.Reset(); }

int CharacterWear::IndexOf(int id) const {
  auto it = mappingItemToIndex.find(id);
  return it == mappingItemToIndex.end() ? -1 : it->second;
}

void CharacterWear::OnCharacterChangeWearing(USER_DATA_BASIC field) {
  if (field != USER_DATA_BASIC::CURRENT_HAT_WEARING && field != USER_DATA_BASIC::CURRENT_WEAPON_ID) return;
  const DataManager* root = DataManager::Instance();
  const UserProfileController* profile = root ? root->userProfile.Get() : nullptr;
  if (!profile) return;
  const int id = profile->GetBaseItem(field);
  if (field == USER_DATA_BASIC::CURRENT_WEAPON_ID)
    WearWeapon(id);
  else
    WearHat(id);
}

void CharacterWear::WearWeapon(int id) {
  const int index = IndexOf(id);
  // Checked before anything is removed, so an unknown item leaves the current weapon in place.
  if (index < 0 || index >= static_cast<int>(allWeapons.size()) || !allWeapons[index]) {
    engine::Log::Warning("CharacterWear: item " + std::to_string(id) + " has no weapon template");
    return;
  }
  engine::Transform* parent = weaponParent.Get();
  if (!parent) return;
  glm::vec3 scale(1.0f);
  RemoveFirstChild(parent, &scale);
  engine::GameObject* made = engine::Instantiate(allWeapons[index], parent);
  if (!made) return;
  made->transform()->SetLocalPosition(glm::vec3(0.0f));
  // The new weapon takes over the scale of the one it replaces, or 1 when the parent was empty.
  made->transform()->SetLocalScale(scale);
  // The old weapon is already due for destruction, so the component that uses it must be handed
  // the new one.
  if (CharacterUseWeapon* user = gameObject()->GetComponent<CharacterUseWeapon>())
    user->ChangeWeapon(made->GetComponent<Weapon>());
}

void CharacterWear::WearHat(int id) {
  const int index = IndexOf(id);
  if (index < 0 || index >= static_cast<int>(allHats.size()) || !allHats[index]) {
    engine::Log::Warning("CharacterWear: item " + std::to_string(id) + " has no hat model");
    return;
  }
  engine::Transform* parent = hatParent.Get();
  if (!parent) return;
  RemoveFirstChild(parent, nullptr);
  engine::GameObject* made = world()->CreateGameObject("Hat" + std::to_string(index), parent);
  made->transform()->SetLocalPosition(glm::vec3(0.0f));
  made->AddComponent<engine::MeshFilter>()->model = allHats[index];
  made->AddComponent<engine::MeshRenderer>();
}

}  // namespace game
