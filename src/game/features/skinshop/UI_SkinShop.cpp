/*
 * Fills the shop grid from the item table and the profile, and turns taps into unlocks. Opening a
 * tab records it in currentType, refills the cells from that kind's list and then marks the worn
 * item; a cell's index is the item's index in that list. OnClickElement wears an owned item, or
 * checks the item's condition again before unlocking it. An ad result arrives later through
 * ApplyWatchedAd, which only raises a stored count, so the unlock itself takes another tap.
 * Showing and closing the layer also switch the camera, the player's state and the banner ad.
 */
#include "game/features/skinshop/UI_SkinShop.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "game/characters/CameraZoomOver.h"
#include "game/foundation/CurrencyType.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/DataShopController.h"
#include "game/foundation/StringFormat.h"
#include "game/foundation/StringHelper.h"
#include "game/foundation/UserProfileController.h"
#include "game/services/AdManager.h"
#include "game/services/RewardedAdRequest.h"
#include "game/ui/UI_NotEnoughCurrencyPopUp.h"
#include "game/ui/text/Localization.h"
#include "game/world/GameManager.h"

namespace game {

namespace {

constexpr const char* kAdPlacementText = "SkinShop";

UserProfileController* Profile() {
  DataManager* root = DataManager::Instance();
  return root ? root->userProfile.Get() : nullptr;
}

USER_DATA_BASIC WornField(ItemType type) {
  return type == ItemType::WEAPON ? USER_DATA_BASIC::CURRENT_WEAPON_ID : USER_DATA_BASIC::CURRENT_HAT_WEARING;
}

void SetTabImage(engine::Button* tab, const std::string& sprite) {
  if (!tab) return;
  if (engine::Image* image = tab->gameObject()->GetComponent<engine::Image>()) image->sprite = sprite;
}

// Ownership is recorded before the worn field changes, so code reacting to the new worn id already
// finds the item owned.
void GiveAndWear(UserProfileController& profile, const SkinShopItem& item) {
  profile.SetUnlockItem(item.id);
  profile.UpdateBaseItem(WornField(item.type), item.id);
}

CameraZoomOver* FindZoom(engine::World* world) {
  return world ? world->FindObjectOfType<CameraZoomOver>() : nullptr;
}

}  // namespace

std::string UI_SkinShop::AdCountKey(int id) {
  return StringFormat::Format(StringHelper::KEY_SAVE_WATCH_VIDEO_TIME_PER_ID_ITEM, id);
}

int UI_SkinShop::GetAdCount(int id) { return engine::KeyValueStore::Current().GetInt(AdCountKey(id), 0); }

const std::vector<SkinShopItem>* UI_SkinShop::ItemsOf(ItemType type) const {
  const SkinShopData* table = data.Get();
  if (!table) return nullptr;
  return type == ItemType::WEAPON ? &table->allWeapon : &table->allHats;
}

void UI_SkinShop::StartLayer() {
  AbsUICanvas::StartLayer();
  // The listeners hold a Ref and resolve it on each click, so a click that arrives after the shop
  // is gone does nothing.
  engine::Ref<UI_SkinShop> self(this);
  if (engine::Button* tab = btnSkin.Get())
    _tabSkin = tab->onClick.Subscribe([self] {
      if (UI_SkinShop* shop = self.Get()) shop->OnClickBtnSkin();
    });
  if (engine::Button* tab = btnWeapon.Get())
    _tabWeapon = tab->onClick.Subscribe([self] {
      if (UI_SkinShop* shop = self.Get()) shop->OnClickBtnWeapon();
    });
  OnClickBtnSkin();
  // Each action captures the cell's slot, not an item id. OnClickElement looks the slot up in the
  // open tab's list, so one Init serves both tabs: slot 3 is allHats[3] or allWeapon[3], depending
  // on currentType.
  for (int i = 0; i < static_cast<int>(allElements.size()); ++i)
    if (SkinShopElement* cell = allElements[i].Get())
      cell->Init([self, i] {
        if (UI_SkinShop* shop = self.Get()) shop->OnClickElement(i);
      });
}

void UI_SkinShop::ShowLayer() {
  AbsUICanvas::ShowLayer();
  if (AdManager* ads = AdManager::Instance()) ads->ToggleBannerVisibility(false);
  GameManager* gm = GameManager::Instance();
  if (gm) {
    gm->StateInteractive(false);
    gm->ResetRotatePlayer();
  }
  if (CameraZoomOver* zoom = FindZoom(world()))
    zoom->OnStartTrigger(CameraZoomOver::TriggerIndex::SHOP_BUILDING);
  // Index -1 redraws the whole tab, because days, coins and ad counts may have moved on since the
  // last draw. Passing currentType reopens the shop on the tab that was last used.
  LoadAllDataItem(currentType, -1);
  // The worn item may have changed while the shop was closed (a challenge reward wears its item).
  LoadStateBeChoosing();
  if (gm) gm->SetStateAttackPlayer(false);
}

// What ShowLayer switched is restored in two stages: the camera and the attack state here,
// interaction and the banner ad only when OnLayerCloseDone runs.
void UI_SkinShop::Close() {
  AbsUICanvas::Close();
  if (CameraZoomOver* zoom = FindZoom(world())) zoom->OnEndTrigger();
  if (GameManager* gm = GameManager::Instance()) gm->SetStateAttackPlayer(true);
}

void UI_SkinShop::OnLayerCloseDone() {
  AbsUICanvas::OnLayerCloseDone();
  if (GameManager* gm = GameManager::Instance()) gm->StateInteractive(true);
  if (AdManager* ads = AdManager::Instance()) ads->ToggleBannerVisibility(true);
}

void UI_SkinShop::OnDestroy() {
  _tabSkin.Reset();
  _tabWeapon.Reset();
  AbsUICanvas::OnDestroy();
}

void UI_SkinShop::SelectTab(ItemType type) {
  SetTabImage(btnSkin.Get(), type == ItemType::HAT ? sprOn : sprOff);
  SetTabImage(btnWeapon.Get(), type == ItemType::WEAPON ? sprOn : sprOff);
  // This call must come first: it sets currentType, which LoadStateBeChoosing reads to pick both
  // the list and the worn field.
  LoadAllDataItem(type, -1);
  LoadStateBeChoosing();
}

void UI_SkinShop::OnClickBtnSkin() { SelectTab(ItemType::HAT); }

void UI_SkinShop::OnClickBtnWeapon() { SelectTab(ItemType::WEAPON); }

void UI_SkinShop::LoadAllDataItem(ItemType type, int index) {
  // A single-cell redraw leaves currentType alone, so callers pass the open tab's type; another
  // type would put an item of the other list into the grid.
  if (index != -1) {
    ReloadIndex(index, type);
    return;
  }
  currentType = type;
  const std::vector<SkinShopItem>* items = ItemsOf(type);
  const int count = items ? static_cast<int>(items->size()) : 0;
  for (int i = 0; i < static_cast<int>(allElements.size()); ++i) {
    SkinShopElement* cell = allElements[i].Get();
    if (!cell) continue;
    // Cells are shared by both tabs, so the surplus is hidden: with 21 cells and 5 weapons, cells
    // 0 to 4 are filled and 5 to 20 go inactive.
    cell->SetActive(i < count);
    if (i < count) ReloadIndex(i, type);
  }
}

void UI_SkinShop::ReloadIndex(int i, ItemType type) {
  const std::vector<SkinShopItem>* items = ItemsOf(type);
  if (!items || i < 0 || i >= static_cast<int>(items->size()) || i >= static_cast<int>(allElements.size()))
    return;
  SkinShopElement* cell = allElements[i].Get();
  if (!cell) return;
  const SkinShopItem& item = (*items)[i];
  // ItemsOf returned a list, so data is known to be loaded here. An icon index outside the list
  // falls back to an empty name instead of reading past the end.
  const std::vector<std::string>& icons = type == ItemType::WEAPON ? data->allWeaponIcon : data->allHatIcon;
  cell->SetIcon(item.indexImage >= 0 && item.indexImage < static_cast<int>(icons.size())
                    ? icons[item.indexImage]
                    : std::string());
  const UserProfileController* profile = Profile();
  // Without a profile the cell is drawn like an owned one, and OnClickElement ignores its taps.
  // The interactive flag is set on each path because the cell may still carry the state of the
  // other tab's item.
  if (!profile || profile->IsOwnedThisItem(item.id)) {
    cell->SetStateOwned(true);
    cell->SetInteractive(true);
    return;
  }
  cell->SetStateOwned(false);
  std::string text;
  switch (item.wayToGet) {
    case WayToGet::LOGIN: {
      const int days = profile->GetBaseItem(USER_DATA_BASIC::DAY_PLAY);
      // With 7 days needed, the cell stays disabled at 6 and becomes tappable at 7.
      cell->SetInteractive(days >= item.valueToGet);
      text = Localization::TextOr("shop.days", StringHelper::DAY_PLAY, days, item.valueToGet);
      break;
    }
    case WayToGet::REWARD_ADS:
      // The cell stays tappable at any count: below the target a tap asks for an ad, and once the
      // target is reached a tap unlocks the item.
      cell->SetInteractive(true);
      text = Localization::TextOr("shop.watchVideo", StringHelper::WATCH_VIDEO_FREE, GetAdCount(item.id),
                                  item.valueToGet);
      break;
    case WayToGet::COIN:
      cell->SetInteractive(profile->GetCurrency(CURRENCY_TYPE::COIN) >= item.valueToGet);
      text = std::to_string(item.valueToGet);
      break;
    case WayToGet::CHALLENGE:
      cell->SetInteractive(true);
      text = Localization::TextOr("shop.completeChallenge", StringHelper::COMPLETE_CHALLENGE);
      break;
  }
  cell->SetTypeAndValue(item.wayToGet, text);
}

void UI_SkinShop::LoadStateBeChoosing() {
  const std::vector<SkinShopItem>* items = ItemsOf(currentType);
  const UserProfileController* profile = Profile();
  if (!items || !profile) return;
  const int worn = profile->GetBaseItem(WornField(currentType));
  // Only slots that have both an item and a cell can be marked, hence the smaller of the two
  // sizes.
  const int count = std::min(static_cast<int>(items->size()), static_cast<int>(allElements.size()));
  for (int i = 0; i < count; ++i)
    if (SkinShopElement* cell = allElements[i].Get()) cell->SetBeChoosing((*items)[i].id == worn);
}

bool UI_SkinShop::UnlockAndWear(int id) {
  DataManager* root = DataManager::Instance();
  UserProfileController* profile = Profile();
  // Being static, this has no shop instance to take data from, so it reads the table held by
  // DataManager and works without the shop layer.
  const SkinShopData* table = root && root->dataShop ? root->dataShop->skinShopData.Get() : nullptr;
  const SkinShopItem* item = table ? table->GetItemById(id) : nullptr;
  if (!profile || !item) return false;
  GiveAndWear(*profile, *item);
  return true;
}

void UI_SkinShop::OnClickElement(int index) {
  const std::vector<SkinShopItem>* items = ItemsOf(currentType);
  UserProfileController* profile = Profile();
  if (!items || !profile || index < 0 || index >= static_cast<int>(items->size())) return;
  // This is a copy, so the item stays the same for the rest of the function whatever the calls
  // below change.
  const SkinShopItem item = (*items)[index];
  if (profile->GetBaseItem(WornField(currentType)) == item.id) return;
  if (profile->IsOwnedThisItem(item.id)) {
    profile->UpdateBaseItem(WornField(item.type), item.id);
    LoadStateBeChoosing();
    return;
  }
  switch (item.wayToGet) {
    case WayToGet::LOGIN:
      // The cell is drawn locked until enough days were played; the tap checks again.
      if (profile->GetBaseItem(USER_DATA_BASIC::DAY_PLAY) < item.valueToGet) return;
      GiveAndWear(*profile, item);
      ReloadIndex(index, currentType);
      break;
    case WayToGet::REWARD_ADS: {
      // Each tap requests one ad and returns; the callback raises the count. With valueToGet 3,
      // taps at counts 0, 1 and 2 request ads, and a tap at count 3 unlocks the item.
      if (GetAdCount(item.id) < item.valueToGet) {
        cachedId = item.id;
        engine::Ref<UI_SkinShop> self(this);
        // The id travels with the callback, so an ad is counted for its own item even if cachedId
        // has been overwritten by another request.
        const int askedId = item.id;
        RewardedAdRequest::Request(this, kAdPlacementText, RewardPlacement::SkinShop,
                                   [self, askedId](bool rewarded) {
                                     if (UI_SkinShop* shop = self.Get())
                                       shop->ApplyWatchedAd(askedId, rewarded);
                                   });
        return;
      }
      GiveAndWear(*profile, item);
      ReloadIndex(index, currentType);
      break;
    }
    case WayToGet::COIN: {
      // The balance may have dropped since the cell was drawn (another purchase, a pour, a trade).
      const int coins = profile->GetCurrency(CURRENCY_TYPE::COIN);
      if (coins < item.valueToGet) {
        // The redraw disables a cell that was drawn as affordable. The popup gets the shortfall: a
        // price of 500 with 420 coins passes 80.
        ReloadIndex(index, currentType);
        UI_NotEnoughCurrencyPopUp::OpenNotEnoughCurrencyPopUp(
            item.valueToGet - coins, 0, profile->GetBaseItem(USER_DATA_BASIC::DIAMOND), nullptr);
        return;
      }
      profile->AddCurrency(CURRENCY_TYPE::COIN, -item.valueToGet);
      GiveAndWear(*profile, item);
      // The whole tab is redrawn because the lower balance affects other cells too: after going
      // from 500 to 100 coins, an unowned item priced 300 must become disabled.
      LoadAllDataItem(currentType, -1);
      break;
    }
    case WayToGet::CHALLENGE: return;
  }
  LoadStateBeChoosing();
}

void UI_SkinShop::OnWatchVideoDone(bool isDone) { ApplyWatchedAd(cachedId, isDone); }

void UI_SkinShop::ApplyWatchedAd(int id, bool isDone) {
  // The mark is cleared only if it still belongs to this ad; a later request for another item
  // keeps its own. An ad that was not completed leaves the count alone, and so does id -1, which
  // OnWatchVideoDone passes when no ad is pending.
  if (cachedId == id) cachedId = -1;
  if (!isDone || id < 0) return;
  engine::KeyValueStore& store = engine::KeyValueStore::Current();
  store.SetInt(AdCountKey(id), GetAdCount(id) + 1);
  store.Save();
  // A closed shop redraws when it is shown again.
  if (gameObject()->activeInHierarchy()) LoadAllDataItem(currentType, -1);
}

}  // namespace game
