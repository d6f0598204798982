/*
 * Shows at most one of two screens at a start: the terms of use until they have opened once, and
 * from then on the data-loss warning when days have passed. The policy key in the store is the
 * only thing remembered between starts, and the result of OpenTermsOfUse decides whether it is
 * written.
 */
#include "game/foundation/PopUpWarningDataLostManager.h"

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/Prefab.h"
#include "engine/store/KeyValueStore.h"
#include "game/foundation/StringHelper.h"
#include "game/ui/UICanvasController.h"
#include "game/ui/UICanvasKey.h"
#include "game/ui/UICanvasPopup.h"
#include "game/ui/text/Localization.h"

namespace game {

void PopUpWarningDataLostManager::CountDayPass(int day) {
  engine::KeyValueStore& store = engine::KeyValueStore::Current();
  if (!store.HasKey(key_save_policy_link)) {
    // Marked as shown only once it really opened, so a start without the layer shows it next time.
    if (OpenTermsOfUse()) store.SetInt(key_save_policy_link, 1);
    return;
  }
  // Zero and negative counts show nothing; a clock set back from day 50 to day 48 of one year
  // counts as -2.
  if (day > 0) OpenDataLostWarning();
}

bool PopUpWarningDataLostManager::OpenTermsOfUse() {
  UICanvasController* layers = UICanvasController::Instance();
  if (!layers) {
    engine::Log::Error("Terms of use not shown: the scene has no layer manager");
    return false;
  }
  // The screen's own template when the layer table has none for the key.
  const engine::Prefab* fallback = nullptr;
  // Declared outside the if so that the reference still holds the template when ShowLayer uses the
  // raw pointer in fallback.
  engine::AssetRef<engine::Prefab> termsTemplate;
  if (!layers->data || !layers->data->GetTemplate(UICanvasKey::TERMS_OF_USE)) {
    termsTemplate = engine::Assets::Load<engine::Prefab>(kTermsOfUseTemplate);
    fallback = termsTemplate.Get();
  }
  if (!layers->ShowLayer(UICanvasKey::TERMS_OF_USE, fallback)) {
    engine::Log::Error("Terms of use not shown: the layer manager has no TERMS_OF_USE layer");
    return false;
  }
  return true;
}

void PopUpWarningDataLostManager::OpenDataLostWarning() {
  UICanvasPopup::OpenPopup(Localization::TextOr("popup.warning.title", StringHelper::TITTLE_WARNING),
                           Localization::TextOr("popup.dataLost.info", StringHelper::DATA_LOST_WARNING),
                           true);
}

}  // namespace game
