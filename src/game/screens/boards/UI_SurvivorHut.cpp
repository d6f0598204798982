/*
 * Shows one shelter's level and next bonuses, and raises that level either for currency or for a
 * rewarded ad. OnOpenedByBuilding picks the shelter and Reload redraws it from the profile and
 * region data, which hold the real state. The paid and ad paths both check for a remaining level,
 * raise through RaiseShelter and redraw. They share counterTimeWatchAds: ads push it up until the
 * ad button locks, and a paid upgrade sets it back to zero.
 */
#include "game/screens/boards/UI_SurvivorHut.h"

#include "game/features/challenges/ChallengeProgress.h"
#include "game/foundation/StringFormat.h"
#include "game/foundation/UserDataBasic.h"
#include "game/foundation/UserProfileController.h"
#include "game/screens/boards/BoardCommon.h"
#include "game/screens/boards/BoardTexts.h"
#include "game/services/AdShelterManager.h"
#include "game/services/AttributionEventNames.h"
#include "game/services/RewardedAdRequest.h"
#include "game/ui/text/Localization.h"
#include "game/world/RegionManager.h"
#include "game/world/ShelterData.h"
#include "game/world/UpgradeCostData.h"

namespace game {
namespace {

const ShelterData* ShelterOf(int shelterId) {
  const RegionManager* region = boards::Region();
  return region ? region->GetShelterById(shelterId) : nullptr;
}

int LevelOf(int shelterId) {
  const UserProfileController* profile = boards::Profile();
  return profile ? profile->GetCurrentRegionBuildingLevel(shelterId) : 0;
}

// The list is indexed by level from 0, so with 5 entries level 4 is the last. The size is cast
// before 1 is subtracted: an empty list gives -1 and counts as finished, where the unsigned size
// would wrap to a huge number.
bool IsLastLevel(const ShelterData& shelter, int level) {
  return level >= static_cast<int>(shelter.amountSurvivor.size()) - 1;
}

// The level rises by one; a running challenge counts it.
void RaiseShelter(int shelterId) {
  UserProfileController* profile = boards::Profile();
  if (!profile) return;
  profile->LevelUpCurrentRegionBuilding(shelterId);
  // An id of 0 is taken as no challenge running. Paid and ad upgrades both come through here, so
  // both count towards it.
  if (profile->GetBaseItem(USER_DATA_BASIC::CURRENT_CHALLENGE_ID) != 0)
    ChallengeProgress::AddAmountChallenge(ChallengeType::UPGRADE_SHELTER_TIME, 1);
}

}  // namespace

void UI_SurvivorHut::StartLayer(UI_InGame* manager) {
  BaseInGameBoard::StartLayer(manager);
  if (engine::Button* b = btnUpgrade.Get()) _upgrade = b->onClick.Subscribe([this] { OnClickUpgrade(); });
  if (engine::Button* b = btnWatchAds.Get()) _watch = b->onClick.Subscribe([this] { OnClickWatchAds(); });
  if (engine::Button* b = btnClose.Get()) _close = b->onClick.Subscribe([this] { Close(); });
}

void UI_SurvivorHut::ShowLayer() {
  BaseInGameBoard::ShowLayer();
  // Only the flag starts over, so the event sent by Close speaks for this visit alone. The two
  // counters carry on from one opening to the next.
  isUpgrade = false;
}

void UI_SurvivorHut::Close() {
  BaseInGameBoard::Close();
  SendAttributionEvent(AttributionEventNames::kShelterEngage,
                       {{"shelter_upgrade", isUpgrade ? "True" : "False"}});
}

void UI_SurvivorHut::OnOpenedByBuilding(const BuildingBoardRequest& request) {
  SetIdShelter(request.shelterId);
}

void UI_SurvivorHut::SetIdShelter(int shelterId) {
  id = shelterId;
  Reload();
}

void UI_SurvivorHut::Reload() {
  const ShelterData* shelter = ShelterOf(id);
  const int level = LevelOf(id);
  boards::SetText(txtLevel.Get(), Localization::TextOr("board.level", BoardTexts::kLevel, level));
  engine::Button* watch = btnWatchAds.Get();
  // A missing shelter is drawn like a finished one, with zeros for its bonuses. The code after
  // this block relies on that return: it dereferences the shelter and reads the entry at level +
  // 1.
  if (!shelter || IsLastLevel(*shelter, level)) {
    boards::SetActive(watch ? watch->gameObject() : nullptr, false);
    boards::SetButton(btnUpgrade.Get(), objFadeUpgrade.Get(), false);
    const int loot = shelter ? shelter->GetBonusLoot(level) : 0;
    const int survivors = shelter ? shelter->GetAmountSurvivor(level) : 0;
    boards::SetText(txtLoot.Get(), StringFormat::Format(BoardTexts::kShelterBonusMax, loot,
                                                        Localization::TextOr("board.max", BoardTexts::kMax)));
    boards::SetText(txtSurvivor.Get(),
                    StringFormat::Format(BoardTexts::kShelterBonusMax, survivors,
                                         Localization::TextOr("board.max", BoardTexts::kMax)));
    boards::SetText(txtCost.Get(), Localization::TextOr("board.max", BoardTexts::kMax));
    boards::SetActive(imgCost.Get() ? imgCost->gameObject() : nullptr, false);
    return;
  }
  boards::SetActive(watch ? watch->gameObject() : nullptr, true);
  // With 0 or 1 ad upgrades counted the button stays live; the second makes the counter 2 and
  // covers it.
  boards::SetButton(watch, objFadeWatchAds.Get(), counterTimeWatchAds <= 1);
  // These lines split the next level's total, not the gain over the current level. Loot counts
  // from 0 and survivors from 1, so a next level with 4 survivors reads 1 and +3.
  const std::string loot =
      StringFormat::Format(BoardTexts::kShelterBonus, 0, shelter->GetBonusLoot(level + 1));
  const std::string survivors =
      StringFormat::Format(BoardTexts::kShelterBonus, 1, shelter->GetAmountSurvivor(level + 1) - 1);
  boards::SetText(txtLoot.Get(), loot);
  boards::SetText(txtSurvivor.Get(), survivors);
  boards::SetText(txtLootAds.Get(), loot);
  boards::SetText(txtSurvivorAds.Get(), survivors);
  const RegionManager* region = boards::Region();
  const UpgradeCostData* cost = region ? region->GetCostToUpgrade(id, level) : nullptr;
  boards::SetText(txtCost.Get(), cost ? boards::FirstQuantityText(*cost)
                                      : Localization::TextOr("board.max", BoardTexts::kMax));
  boards::SetCostIcon(imgCost.Get(), _currencyAvatarData.Get(), cost ? *cost : UpgradeCostData{});
  boards::SetButton(btnUpgrade.Get(), objFadeUpgrade.Get(), boards::CanPay(cost));
}

void UI_SurvivorHut::OnClickUpgrade() {
  const ShelterData* shelter = ShelterOf(id);
  const int level = LevelOf(id);
  const RegionManager* region = boards::Region();
  // The order matters: PayNow comes last, so nothing is charged unless the shelter and region
  // exist and a level is left to buy.
  if (!shelter || IsLastLevel(*shelter, level) || !region ||
      !boards::PayNow(region->GetCostToUpgrade(id, level))) {
    Reload();
    return;
  }
  RaiseShelter(id);
  isUpgrade = true;
  // The count before this upgrade decides about the interstitial: the first paid upgrade sees 0
  // and asks for none, the second sees 1 and asks, the third sees 2 and does not.
  const int before = counterForShowAds++;
  counterTimeWatchAds = 0;  // a paid upgrade unlocks the ad side again
  Reload();
  if (before % 2 == 1) AdShelterManager::TryShowInterstitial(BoardPlacements::kUpgradeShelterInter);
}

void UI_SurvivorHut::OnClickWatchAds() {
  RewardedAdRequest::Request(this, BoardPlacements::kUpgradeSurvivor, RewardPlacement::UpgradeShelter,
                             [this, shelterId = id](bool isDone) { GrantAdUpgrade(shelterId, isDone); });
}

void UI_SurvivorHut::OnWatchAdsDone(bool isDone) { GrantAdUpgrade(id, isDone); }

void UI_SurvivorHut::GrantAdUpgrade(int shelterId, bool isDone) {
  if (!isDone) return;
  const ShelterData* shelter = ShelterOf(shelterId);
  // The level is checked again because it may have risen while the ad was running.
  if (!shelter || IsLastLevel(*shelter, LevelOf(shelterId))) return;  // nothing left to give
  RaiseShelter(shelterId);
  // A result for another shelter, or one that arrives after closing, must not mark the current
  // visit as upgraded. The ad counter below belongs to the board, not to a shelter, so it rises in
  // either case.
  if (shelterId == id && isShowing) isUpgrade = true;
  ++counterTimeWatchAds;
  Reload();
}

}  // namespace game
