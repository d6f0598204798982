/*
 * Serves lookups over the hats and weapons and checks both lists on load. OnLoaded runs CheckList
 * on each list with its own icons and expected kind, sharing one id set between the two. The
 * lookups search hats before weapons; once ids are unique across both lists, that order does not
 * change the result. The first problem found ends the check and is left in error.
 */
#include "game/features/skinshop/SkinShopData.h"

#include <set>

namespace game {

namespace {

// An enum with a fixed underlying type can hold any 32-bit number, so a value read from data needs
// this range check.
bool IsValidWay(WayToGet way) {
  const auto value = static_cast<int>(way);
  return value >= static_cast<int>(WayToGet::LOGIN) && value <= static_cast<int>(WayToGet::CHALLENGE);
}

// Checks one list; the first problem goes to error.
bool CheckList(const std::vector<SkinShopItem>& items, const std::vector<std::string>& icons, ItemType kind,
               const char* listName, std::set<int>& ids, std::string& error) {
  for (size_t i = 0; i < items.size(); ++i) {
    const SkinShopItem& item = items[i];
    const std::string where =
        std::string(listName) + "/" + std::to_string(i) + " (id " + std::to_string(item.id) + ")";
    // insert reports false for an id already present, including one added while the other list was
    // checked.
    if (!ids.insert(item.id).second) {
      error = where + ": the id is used by another item";
      return false;
    }
    if (item.type != kind) {
      error = where + ": its type does not match the list it is in";
      return false;
    }
    if (!IsValidWay(item.wayToGet)) {
      error = where + ": unknown wayToGet " + std::to_string(static_cast<int>(item.wayToGet));
      return false;
    }
    // With 3 icons, indexes 0 to 2 pass and 3 is refused.
    if (item.indexImage < 0 || item.indexImage >= static_cast<int>(icons.size())) {
      error = where + ": indexImage " + std::to_string(item.indexImage) + " is outside its icon list (" +
              std::to_string(icons.size()) + " icons)";
      return false;
    }
    if (item.valueToGet < 0) {
      error = where + ": valueToGet is negative";
      return false;
    }
  }
  return true;
}

}  // namespace

const SkinShopItem* SkinShopData::GetItemById(int id) const {
  for (const auto& item : allHats)
    if (item.id == id) return &item;
  for (const auto& item : allWeapon)
    if (item.id == id) return &item;
  return nullptr;
}

std::string SkinShopData::GetItemSpriteById(int id) const {
  auto iconOf = [](const SkinShopItem& item, const std::vector<std::string>& icons) {
    // Repeats the range check of CheckList, so a table that did not go through OnLoaded gives an
    // empty name instead of a read past the list.
    if (item.indexImage < 0 || item.indexImage >= static_cast<int>(icons.size())) return std::string();
    return icons[static_cast<size_t>(item.indexImage)];
  };
  for (const auto& item : allHats)
    if (item.id == id) return iconOf(item, allHatIcon);
  for (const auto& item : allWeapon)
    if (item.id == id) return iconOf(item, allWeaponIcon);
  return {};
}

std::vector<int> SkinShopData::AllItemIds() const {
  std::vector<int> ids;
  ids.reserve(allHats.size() + allWeapon.size());
  for (const auto& item : allHats) ids.push_back(item.id);
  for (const auto& item : allWeapon) ids.push_back(item.id);
  return ids;
}

bool SkinShopData::OnLoaded(std::string& error) {
  std::set<int> ids;
  // The && skips the weapons when the hats fail, so error keeps the message about the hats.
  return CheckList(allHats, allHatIcon, ItemType::HAT, "allHats", ids, error) &&
         CheckList(allWeapon, allWeaponIcon, ItemType::WEAPON, "allWeapon", ids, error);
}

}  // namespace game
