#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/AbsUICanvas.h"

namespace game {

// The generic message box (key POPUP): a title, a text, up to two answer buttons and a close
// button. Opened through the static OpenPopup forms; the answer comes back through the callback,
// after the popup has started closing (it is already off its band). The same message is never
// stacked twice in a row: while the first shown popup has that exact text, OpenPopup does nothing.
//
//   UICanvasPopup::OpenPopup("Oops!", "Can't load video", true);  // an "OK" button and the close button
//
// Closing by the back key (if the template allows it) runs no callback.
class UICanvasPopup : public AbsUICanvas {
 public:
  ENGINE_COMPONENT(UICanvasPopup, AbsUICanvas)
  static void Reflect(engine::TypeBuilder<UICanvasPopup>& t) {
    t.Field("txtInfo", &UICanvasPopup::txtInfo)
        .Field("txtTitle", &UICanvasPopup::txtTitle)
        .Field("txtBtOk", &UICanvasPopup::txtBtOk)
        .Field("txtBtCancel", &UICanvasPopup::txtBtCancel)
        .Field("btnOk", &UICanvasPopup::btnOk)
        .Field("btnNotOk", &UICanvasPopup::btnNotOk)
        .Field("btnClose", &UICanvasPopup::btnClose)
        .Field("gButtonGroup", &UICanvasPopup::gButtonGroup);
  }

  using ResultCallback = std::function<void(bool)>;

  // ---- authored
  engine::Ref<engine::Text> txtInfo;             // the message
  engine::Ref<engine::Text> txtTitle;            // the title
  engine::Ref<engine::Text> txtBtOk;             // caption of the OK button
  engine::Ref<engine::Text> txtBtCancel;         // caption of the second (not-OK) button
  engine::Ref<engine::Button> btnOk;             // answers true
  engine::Ref<engine::Button> btnNotOk;          // answers false
  engine::Ref<engine::Button> btnClose;          // closes, answers false
  engine::Ref<engine::GameObject> gButtonGroup;  // holds the two answer buttons
  // ---- state: the answer callback of the current showing (kept after it closes)
  ResultCallback ResultAction;

  // No answer buttons unless isClose (then "OK" and the close button).
  static void OpenPopup(const std::string& title, const std::string& content, bool isClose);
  // An "OK" button answering through `action`.
  static void OpenPopup(const std::string& title, const std::string& content, ResultCallback action,
                        bool isClose);
  // Buttons with the given captions (an empty caption: no such button).
  static void OpenPopup(const std::string& title, const std::string& content, const std::string& strBtOk,
                        const std::string& strBtCancel, ResultCallback action, bool isClose);

  // Fills this (shown) popup. The OK button shows when strBtOK is set or isClose (captioned
  // strBtOK, else "OK"), the not-OK button when strBtnNotOk is set, the button group when either
  // shows, the close button exactly when isClose.
  void ShowPopup(const std::string& title, const std::string& strInfo, const std::string& strBtOK,
                 const std::string& strBtnNotOk, ResultCallback action, bool isClose);

  void StartLayer() override;
  // Hides the button group and all three buttons, so a reused popup starts without buttons.
  void HideLayer() override;

  void OnClickOk();
  void OnClickNotOk();
  void OnClickClose();

 private:
  void Answer(bool result);
};

}  // namespace game
