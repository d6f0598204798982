#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/AbsUICanvas.h"
#include "game/ui/UI_ContentSizeFitterUpdate.h"

namespace game {

// The not-enough-currency popup (key NOT_ENOUGH_CURRENCY): how many coins are missing and what the
// coin and gem totals would become, with one purchase-style button that runs the caller's action
// and closes. The caller computes the three numbers (the popup reads no profile values).
class UI_NotEnoughCurrencyPopUp : public AbsUICanvas {
 public:
  ENGINE_COMPONENT(UI_NotEnoughCurrencyPopUp, AbsUICanvas)
  static void Reflect(engine::TypeBuilder<UI_NotEnoughCurrencyPopUp>& t) {
    t.Field("txtAmountCoinNeed", &UI_NotEnoughCurrencyPopUp::txtAmountCoinNeed)
        .Field("txtCoinFinal", &UI_NotEnoughCurrencyPopUp::txtCoinFinal)
        .Field("txtGemFinal", &UI_NotEnoughCurrencyPopUp::txtGemFinal)
        .Field("btnPurchase", &UI_NotEnoughCurrencyPopUp::btnPurchase)
        .Field("layoutFitter", &UI_NotEnoughCurrencyPopUp::layoutFitter);
  }

  // ---- authored
  engine::Ref<engine::Text> txtAmountCoinNeed;
  engine::Ref<engine::Text> txtCoinFinal;
  engine::Ref<engine::Text> txtGemFinal;
  engine::Ref<engine::Button> btnPurchase;
  engine::Ref<UI_ContentSizeFitterUpdate> layoutFitter;
  // ---- state: run by the purchase button (kept on the instance until replaced)
  std::function<void()> onClickAction;

  // Shows the popup; a given onClick replaces the instance's action (a reused instance otherwise
  // keeps the previous one); then fills the three numbers. Null when the layer could not be shown.
  static UI_NotEnoughCurrencyPopUp* OpenNotEnoughCurrencyPopUp(int amountCoinNeed, int amountCoinFinal,
                                                               int amountGemFinal,
                                                               std::function<void()> onClick);

  // The three labels in plain decimal, then the fitter refresh so they are laid out again.
  void SetValueShow(int amountNeed, int amountCoinFinal, int amountGemFinal);
  // Runs onClickAction (if set), then closes.
  void OnClickPurchase();

  void StartLayer() override;
};

}  // namespace game
