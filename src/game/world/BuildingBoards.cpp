/*
 * Passes board requests to callbacks installed through SetRouter, so the code that opens boards
 * needs no knowledge of how they are shown. A missing router, or one that returns false, leads to
 * a warning.
 */
#include "game/world/BuildingBoards.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace game {

const char* NameOf(BuildingBoard board) {
  switch (board) {
    case BuildingBoard::MAIN_UPGRADE: return "MAIN_UPGRADE";
    case BuildingBoard::SHELTER_UPGRADE: return "SHELTER_UPGRADE";
    case BuildingBoard::TRADER: return "TRADER";
    case BuildingBoard::UPGRADE_SHOP: return "UPGRADE_SHOP";
  }
  return "?";
}

void BuildingBoards::SetRouter(Router router, Closer closer) {
  _router = std::move(router);
  _closer = std::move(closer);
  _loggedMissing = 0;
}

void BuildingBoards::Open(const BuildingBoardRequest& request) {
  if (_router && _router(request)) return;
  const auto index = static_cast<std::uint32_t>(request.board);
  // One bit per board limits the warning to once until SetRouter clears the mask.
  const std::uint32_t bit = index < 32 ? (1u << index) : 0u;
  if (bit && (_loggedMissing & bit)) return;
  _loggedMissing |= bit;
  engine::Log::Warning(std::string("Board has no template, nothing opened: ") + NameOf(request.board));
}

void BuildingBoards::CloseAll() {
  if (_closer) _closer();
}

}  // namespace game
