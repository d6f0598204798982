#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/features/skinshop/SkinShopData.h"
#include "game/features/skinshop/SkinShopElement.h"
#include "game/foundation/UserDataBasic.h"
#include "game/ui/AbsUICanvas.h"

namespace game {

// The skin shop (layer SHOP, opened by the HUD's shop button): a hats tab and a weapons tab over a
// grid of cells. Owned items are worn with a tap; the others are unlocked by days played, a number
// of rewarded ads counted per item, a coin price, or a challenge reward. While it is open the
// camera shows the player close up, the player stands still and cannot attack, and the banner ad
// is hidden.
class UI_SkinShop : public AbsUICanvas {
 public:
  ENGINE_COMPONENT(UI_SkinShop, AbsUICanvas)
  static void Reflect(engine::TypeBuilder<UI_SkinShop>& t) {
    t.Field("btnSkin", &UI_SkinShop::btnSkin)
        .Field("btnWeapon", &UI_SkinShop::btnWeapon)
        .Field("sprOn", &UI_SkinShop::sprOn)
        .Field("sprOff", &UI_SkinShop::sprOff)
        .Field("data", &UI_SkinShop::data)
        .Field("allElements", &UI_SkinShop::allElements);
  }

  // The store key of an item's ad count ("KEY_SAVE_WATCH_VIDEO_TIME_PER_ID_ITEM_{id}").
  static std::string AdCountKey(int id);
  // Rewarded ads watched for the item (0 when never).
  static int GetAdCount(int id);
  // Unlocks the item of the game's skin table in the profile and wears it (its kind decides the
  // worn field): what a bought or earned item gets, and what a claimed challenge reward gets.
  // False (nothing changed) for an id the table does not have.
  static bool UnlockAndWear(int id);

  // ---- authored
  engine::Ref<engine::Button> btnSkin;    // the hats tab
  engine::Ref<engine::Button> btnWeapon;  // the weapons tab
  std::string sprOn;                      // the open tab's image
  std::string sprOff;                     // the other tab's image
  engine::AssetRef<SkinShopData> data;
  std::vector<engine::Ref<SkinShopElement>> allElements;  // at least as many as the longer list
  // ---- state
  ItemType currentType = ItemType::HAT;
  int cachedId = -1;  // the item whose ad is running (-1: none)

  void StartLayer() override;
  void ShowLayer() override;
  void Close() override;

  void OnClickBtnSkin();
  void OnClickBtnWeapon();
  // index -1: the whole tab of `type` (it becomes the open one); else only that cell.
  void LoadAllDataItem(ItemType type, int index);
  void ReloadIndex(int i, ItemType type);
  void OnClickElement(int index);
  // The worn item's cell gets the chosen background, the others the plain one.
  void LoadStateBeChoosing();
  // The running ad for cachedId ended.
  void OnWatchVideoDone(bool isDone);

  void OnDestroy() override;

 protected:
  void OnLayerCloseDone() override;

 private:
  const std::vector<SkinShopItem>* ItemsOf(ItemType type) const;
  void SelectTab(ItemType type);
  // Counts a finished ad for the item it was asked for, whether or not the shop is still open.
  void ApplyWatchedAd(int id, bool isDone);

  engine::EventSubscription _tabSkin;
  engine::EventSubscription _tabWeapon;
};

}  // namespace game
