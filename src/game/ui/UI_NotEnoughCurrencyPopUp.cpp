/*
 * Opens the currency popup through the layer manager, hands it the caller's action and numbers,
 * and runs that action when the purchase button is clicked. The layer is shown first and filled
 * afterwards, because the manager supplies the instance, new or reused.
 */
#include "game/ui/UI_NotEnoughCurrencyPopUp.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/ui/UICanvasController.h"

namespace game {

UI_NotEnoughCurrencyPopUp* UI_NotEnoughCurrencyPopUp::OpenNotEnoughCurrencyPopUp(
    int amountCoinNeed, int amountCoinFinal, int amountGemFinal, std::function<void()> onClick) {
  UICanvasController* controller = UICanvasController::Instance();
  if (!controller) {
    engine::Log::Warning("Not-enough-currency popup not shown: there is no layer manager");
    return nullptr;
  }
  auto* popup =
      dynamic_cast<UI_NotEnoughCurrencyPopUp*>(controller->ShowLayer(UICanvasKey::NOT_ENOUGH_CURRENCY));
  if (!popup) {
    engine::Log::Warning(
        "Not-enough-currency popup not shown: the NOT_ENOUGH_CURRENCY layer is missing or is no "
        "UI_NotEnoughCurrencyPopUp");
    return nullptr;
  }
  // Passing an empty function does not clear the action: a reused instance would still run the one
  // from its earlier showing.
  if (onClick) popup->onClickAction = std::move(onClick);
  popup->SetValueShow(amountCoinNeed, amountCoinFinal, amountGemFinal);
  return popup;
}

void UI_NotEnoughCurrencyPopUp::SetValueShow(int amountNeed, int amountCoinFinal, int amountGemFinal) {
  if (engine::Text* t = txtAmountCoinNeed.Get()) t->text = std::to_string(amountNeed);
  if (engine::Text* t = txtCoinFinal.Get()) t->text = std::to_string(amountCoinFinal);
  if (engine::Text* t = txtGemFinal.Get()) t->text = std::to_string(amountGemFinal);
  // Comes after the texts, so that the fitters measure the new numbers.
  if (UI_ContentSizeFitterUpdate* fitter = layoutFitter.Get()) fitter->RefreshFitter();
}

void UI_NotEnoughCurrencyPopUp::OnClickPurchase() {
  if (onClickAction) {
    // A copy: the action may replace itself.
    std::function<void()> action = onClickAction;
    action();
  }
  // The action runs while the popup is still open and may destroy it, hence the check before
  // Close.
  if (!IsDestroyed()) Close();
}

void UI_NotEnoughCurrencyPopUp::StartLayer() {
  AbsUICanvas::StartLayer();
  if (engine::Button* b = btnPurchase.Get()) b->onClick.Add([this] { OnClickPurchase(); });
}

}  // namespace game
