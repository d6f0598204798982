#pragma once

namespace game {

// Every text the building boards put on screen, in one place so a string table can route them.
// The size and colour tags are read by the board labels.
struct BoardTexts {
  static constexpr const char* kLevel = "LEVEL {0}";
  static constexpr const char* kShopLevel = "LVL {0}";
  static constexpr const char* kMax = "MAX";
  static constexpr const char* kShelterBonus = "{0} <size=120%><color=#01FE01>+{1}";
  static constexpr const char* kShelterBonusMax = "{0} <size=120%><color=#01FE01>{1}";
  static constexpr const char* kShopBonus = "{0}\n <size=150%><color=#01FE01>+{1}";
  static constexpr const char* kShopBonusMax = "{0}\n <size=150%><color=#01FE01>{1}";
  static constexpr const char* kTraderTitle = "{0} TRADER";
};

// Placement texts of the boards' ads (logged, never shown).
struct BoardPlacements {
  static constexpr const char* kUpgradeShelterInter = "UpgradeShelter";
  static constexpr const char* kExchangeInter = "InterExchange";
  static constexpr const char* kUpgradeSurvivor = "UpgradeSurvivor";
  static constexpr const char* kExchangeVideo = "ExchangeUI";
  static constexpr const char* kUpgradeLoot = "UpgradeLoot";
  static constexpr const char* kUpgradeSpeed = "UpgradeSpeed";
};

}  // namespace game
