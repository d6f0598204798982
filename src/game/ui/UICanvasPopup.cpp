/*
 * Shows a message box through the layer manager and reports the answer. The two shorter OpenPopup
 * forms fill in default captions and pass on to the full form, which drops a repeated message, has
 * the manager show the POPUP layer and only then fills that instance through ShowPopup. Clicks end
 * in Answer, which closes the layer before it runs the stored callback. Instances are reused, so
 * ShowPopup replaces the callback and sets the buttons' visibility anew for each showing.
 */
#include "game/ui/UICanvasPopup.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/ui/UICanvasController.h"
#include "game/ui/text/Localization.h"

namespace game {

namespace {

void SetShown(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

template <class C>
void SetShown(const engine::Ref<C>& component, bool shown) {
  // Acts on the component's whole object; an unset reference is skipped, so a template may leave a
  // button out.
  if (C* c = component.Get()) c->gameObject()->SetActive(shown);
}

}  // namespace

void UICanvasPopup::OpenPopup(const std::string& title, const std::string& content, bool isClose) {
  OpenPopup(title, content, "", "", nullptr, isClose);
}

void UICanvasPopup::OpenPopup(const std::string& title, const std::string& content, ResultCallback action,
                              bool isClose) {
  OpenPopup(title, content, Localization::TextOr("popup.ok", "OK"), "", std::move(action), isClose);
}

void UICanvasPopup::OpenPopup(const std::string& title, const std::string& content,
                              const std::string& strBtOk, const std::string& strBtCancel,
                              ResultCallback action, bool isClose) {
  UICanvasController* controller = UICanvasController::Instance();
  if (!controller) {
    engine::Log::Warning("Popup not shown: there is no layer manager: " + content);
    return;
  }
  if (const UICanvasPopup* shown = controller->GetLayer<UICanvasPopup>()) {
    const engine::Text* info = shown->txtInfo.Get();
    // On a match the new title, captions and callback are dropped and the shown popup keeps its
    // own. Without a txtInfo label nothing counts as a repeat.
    if (info && info->text == content) return;
  }
  auto* popup = dynamic_cast<UICanvasPopup*>(controller->ShowLayer(UICanvasKey::POPUP));
  if (!popup) {
    engine::Log::Warning("Popup not shown: the POPUP layer is missing or is no UICanvasPopup: " + content);
    return;
  }
  popup->ShowPopup(title, content, strBtOk, strBtCancel, std::move(action), isClose);
}

void UICanvasPopup::ShowPopup(const std::string& title, const std::string& strInfo,
                              const std::string& strBtOK, const std::string& strBtnNotOk,
                              ResultCallback action, bool isClose) {
  ResultAction = std::move(action);
  if (engine::Text* info = txtInfo.Get()) info->text = strInfo;
  if (engine::Text* head = txtTitle.Get()) head->text = title;
  // Example: isClose with both captions empty shows the group, a button reading "OK" and the close
  // button. With isClose false and only strBtnNotOk set, the group holds the not-OK button alone.
  if (isClose || !strBtOK.empty() || !strBtnNotOk.empty()) {
    SetShown(gButtonGroup.Get(), true);
    const bool ok = !strBtOK.empty() || isClose;
    SetShown(btnOk, ok);
    if (ok)
      if (engine::Text* caption = txtBtOk.Get())
        caption->text = strBtOK.empty() ? Localization::TextOr("popup.ok", "OK") : strBtOK;
    const bool notOk = !strBtnNotOk.empty();
    SetShown(btnNotOk, notOk);
    if (notOk)
      if (engine::Text* caption = txtBtCancel.Get()) caption->text = strBtnNotOk;
  } else {
    SetShown(gButtonGroup.Get(), false);
  }
  SetShown(btnClose, isClose);
}

void UICanvasPopup::StartLayer() {
  AbsUICanvas::StartLayer();
  if (engine::Button* b = btnOk.Get()) b->onClick.Add([this] { OnClickOk(); });
  if (engine::Button* b = btnNotOk.Get()) b->onClick.Add([this] { OnClickNotOk(); });
  if (engine::Button* b = btnClose.Get()) b->onClick.Add([this] { OnClickClose(); });
}

void UICanvasPopup::HideLayer() {
  AbsUICanvas::HideLayer();
  SetShown(gButtonGroup.Get(), false);
  SetShown(btnOk, false);
  SetShown(btnNotOk, false);
  SetShown(btnClose, false);
}

void UICanvasPopup::OnClickOk() { Answer(true); }
void UICanvasPopup::OnClickNotOk() { Answer(false); }
void UICanvasPopup::OnClickClose() { Answer(false); }

void UICanvasPopup::Answer(bool result) {
  // Taken first: closing may destroy the instance (templates that allow destruction). The
  // callback stays on the instance for whoever reads it later.
  ResultCallback action = ResultAction;
  // Off its band by the time the callback runs, this popup no longer makes OpenPopup drop the same
  // message.
  Close();
  // The form without a callback stores an empty function; calling that would throw
  // std::bad_function_call.
  if (action) action(result);
}

}  // namespace game
