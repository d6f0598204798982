#pragma once

#include <cstdint>
#include <functional>

#include "game/foundation/CurrencyType.h"

namespace game {

// The in-HUD boards buildings open when the player walks into them. The value is the board's
// index in the HUD's board list.
enum class BuildingBoard : std::int32_t {
  MAIN_UPGRADE = 0,
  SHELTER_UPGRADE = 1,
  TRADER = 2,
  UPGRADE_SHOP = 3,
};

// The name of the board ("TRADER"); "?" for a value that is no member.
const char* NameOf(BuildingBoard board);

// What a board is opened with: the shelter id for SHELTER_UPGRADE, the two currencies for TRADER.
struct BuildingBoardRequest {
  BuildingBoard board = BuildingBoard::MAIN_UPGRADE;
  int shelterId = 0;
  CURRENCY_TYPE from = CURRENCY_TYPE::COIN;
  CURRENCY_TYPE to = CURRENCY_TYPE::COIN;
};

// The one door from buildings to their boards. The HUD installs a router that opens the board and
// fills it; until then (or for a board the router has nothing for) the request is logged once per
// board and otherwise dropped: a board without a template never stops play.
class BuildingBoards {
 public:
  // Answers whether the board was opened.
  using Router = std::function<bool(const BuildingBoardRequest&)>;
  // Closes every board of the HUD (the player left a building).
  using Closer = std::function<void()>;

  static void SetRouter(Router router, Closer closer = {});
  static void Open(const BuildingBoardRequest& request);
  static void OpenMainUpgrade() { Open({BuildingBoard::MAIN_UPGRADE}); }
  static void OpenShelterUpgrade(int shelterId) { Open({BuildingBoard::SHELTER_UPGRADE, shelterId}); }
  static void OpenTrader(CURRENCY_TYPE from, CURRENCY_TYPE to) { Open({BuildingBoard::TRADER, 0, from, to}); }
  static void OpenUpgradeShop() { Open({BuildingBoard::UPGRADE_SHOP}); }
  static void CloseAll();

 private:
  inline static Router _router;
  inline static Closer _closer;
  inline static std::uint32_t _loggedMissing = 0;  // one bit per board already reported
};

}  // namespace game
