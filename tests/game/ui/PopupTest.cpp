/*
 * Tests the message popup, the currency popup and the quit confirmation, mostly by pressing their
 * buttons by path as a player would. A popup takes clicks only after its opening zoom, so the
 * tests wait 0.4 s before a press and again after a close, until the instance can be reused. Reuse
 * also keeps paths such as POPUP_1 valid from one opening to the next, and it is why leftover
 * buttons and actions are checked.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LayerFixture.h"
#include "engine/core/Application.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestDriver.h"
#include "game/ui/UICanvasPopup.h"
#include "game/ui/UI_ConfirmQuit.h"
#include "game/ui/UI_NotEnoughCurrencyPopUp.h"

namespace {

using game::AbsUICanvas;
using game::UICanvasKey;
using game::UICanvasPopup;
using layertest::LayerFixture;
using Position = AbsUICanvas::Position;

class PopupTest : public LayerFixture {
 protected:
  void SetUp() override { Frame(); }
  // Null both for an empty Bottom band and for a top layer that is no message popup, since the
  // cast of a null pointer gives null too.
  UICanvasPopup* CurrentPopup() {
    return dynamic_cast<UICanvasPopup*>(controller->GetCurrentLayer(Position::Bottom));
  }
  size_t BottomCount() { return controller->layersDict[Position::Bottom].size(); }
  static bool Shown(const engine::Component* c) { return c->gameObject()->activeSelf(); }
};

TEST_F(PopupTest, TheSameMessageIsNotStackedTwiceInARow) {
  UICanvasPopup::OpenPopup("Oops!", "Can't load video", true);
  // The popup on screen already has this title and text, so the second call adds nothing.
  UICanvasPopup::OpenPopup("Oops!", "Can't load video", true);
  EXPECT_EQ(BottomCount(), 1u);
  UICanvasPopup* popup = CurrentPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->txtTitle->text, "Oops!");
  EXPECT_EQ(popup->txtInfo->text, "Can't load video");

  // Another message goes on top; only the first shown popup is compared.
  UICanvasPopup::OpenPopup(
      "Warning", "If you delete the game, all of your data will be lost and unable to restore.", true);
  EXPECT_EQ(BottomCount(), 2u);

  // Takes the popups off the band at once. Their closing zooms still run, hence the wait before
  // the next open.
  controller->CloseAllPopupBottom();
  EXPECT_EQ(BottomCount(), 0u);
  Seconds(0.4);
  UICanvasPopup::OpenPopup("Oops!", "Can't load video", true);
  EXPECT_EQ(BottomCount(), 1u) << "once closed, the message opens again";
}

TEST_F(PopupTest, ButtonsFollowTheCaptionsAndTheCloseFlag) {
  struct Case {
    const char* ok;
    const char* notOk;
    bool isClose;
    bool group;
    const char* okShown;  // caption, or null when hidden
    const char* notOkShown;
  };
  // A button shows when it has a caption. The close flag adds the cross, and with both captions
  // empty it also brings up an OK button with the default caption. Without captions and flag, as
  // in the third row, the whole group is hidden.
  const Case cases[] = {
      {"", "", true, true, "OK", nullptr},         {"", "Later", false, true, nullptr, "Later"},
      {"", "", false, false, nullptr, nullptr},    {"Yes", "No", false, true, "Yes", "No"},
      {"Watch", "", true, true, "Watch", nullptr},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    // The counter makes each message different, so no case can be swallowed as a repeat of the one
    // before.
    UICanvasPopup::OpenPopup("Title", "Case " + std::to_string(n++), c.ok, c.notOk, nullptr, c.isClose);
    UICanvasPopup* popup = CurrentPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->gButtonGroup->activeSelf(), c.group);
    EXPECT_EQ(Shown(popup->btnOk.Get()), c.okShown != nullptr);
    if (c.okShown) {
      EXPECT_EQ(popup->txtBtOk->text, c.okShown);
    }
    EXPECT_EQ(Shown(popup->btnNotOk.Get()), c.notOkShown != nullptr);
    if (c.notOkShown) {
      EXPECT_EQ(popup->txtBtCancel->text, c.notOkShown);
    }
    EXPECT_EQ(Shown(popup->btnClose.Get()), c.isClose);
    popup->Close();
    Seconds(0.4);
    // A reused popup starts without buttons.
    EXPECT_FALSE(popup->gButtonGroup->activeSelf());
    EXPECT_FALSE(Shown(popup->btnClose.Get()));
  }
}

TEST_F(PopupTest, ClickingOkByPathAnswersOnceAfterTheCloseStarted) {
  std::vector<bool> answers;
  // Set inside the answer handler, because the state at that very moment is what counts. A handler
  // that opens another popup must find the band already clear.
  bool offBandWhenAnswered = false;
  UICanvasPopup::OpenPopup(
      "Oops!", "Can't load video",
      [&](bool ok) {
        answers.push_back(ok);
        offBandWhenAnswered = controller->GetCurrentLayer(Position::Bottom) == nullptr;
      },
      true);
  // While the popup zooms in its canvas group takes no clicks.
  {
    engine::LogCapture quiet;
    // The result is ignored on purpose; what matters is that no answer arrives.
    engine::ui::PressButton(world, "UIRoot/POPUP_1/Window/ButtonGroup/ButtonOk");
  }
  EXPECT_TRUE(answers.empty());
  Seconds(0.4);

  EXPECT_TRUE(engine::ui::PressButton(world, "UIRoot/POPUP_1/Window/ButtonGroup/ButtonOk"));
  EXPECT_EQ(answers, (std::vector<bool>{true}));
  EXPECT_TRUE(offBandWhenAnswered);
  Seconds(0.4);
  EXPECT_FALSE(CurrentPopup());
  // The end of the closing zoom must not send the answer a second time.
  EXPECT_EQ(answers.size(), 1u);

  // The close cross answers false; the back key closes without an answer.
  UICanvasPopup::OpenPopup(
      "Oops!", "Can't load video", [&](bool ok) { answers.push_back(ok); }, true);
  Seconds(0.4);
  EXPECT_TRUE(engine::ui::PressButton(world, "UIRoot/POPUP_1/Window/ButtonClose"));
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  Seconds(0.4);
  UICanvasPopup::OpenPopup(
      "Oops!", "Can't load video", [&](bool ok) { answers.push_back(ok); }, true);
  Seconds(0.4);
  ui.eventSystem().PressBack();
  Frame();
  EXPECT_FALSE(CurrentPopup());
  Seconds(0.4);
  // Still the two answers from OK and the cross, so the back key added none.
  EXPECT_EQ(answers.size(), 2u);
}

TEST_F(PopupTest, NotEnoughCurrencyShowsTheNumbersAndRunsThePurchase) {
  int purchases = 0;
  // The arguments are the coins needed, the coins owned and the gems owned, as the three labels
  // below show.
  auto* popup =
      game::UI_NotEnoughCurrencyPopUp::OpenNotEnoughCurrencyPopUp(1250, 80, 35, [&] { ++purchases; });
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->txtAmountCoinNeed->text, "1250");
  EXPECT_EQ(popup->txtCoinFinal->text, "80");
  EXPECT_EQ(popup->txtGemFinal->text, "35");
  Seconds(0.4);
  // The fitters sized the labels to their text for one frame and are off again.
  const engine::Text* need = popup->txtAmountCoinNeed.Get();
  // The label is as wide as its text needs, within half a unit. The fitters are off again by then,
  // so a later text change would not resize it by itself.
  EXPECT_NEAR(need->rectTransform()->sizeDelta.x, need->preferredWidth(), 0.5f);
  for (const auto& fitter : popup->layoutFitter->listContentSizeFitter) EXPECT_FALSE(fitter->enabled());

  EXPECT_TRUE(engine::ui::PressButton(world, "UIRoot/NOT_ENOUGH_CURRENCY_1/Window/ButtonPurchase"));
  EXPECT_EQ(purchases, 1);
  Seconds(0.4);
  EXPECT_FALSE(popup->gameObject()->activeSelf());

  // Without a new action the reused popup keeps the previous one.
  auto* again = game::UI_NotEnoughCurrencyPopUp::OpenNotEnoughCurrencyPopUp(10, 0, 0, nullptr);
  EXPECT_EQ(again, popup);
  Seconds(0.4);
  // Calls the handler directly. The count reaches 2 because a null action leaves the earlier one
  // in place instead of clearing it.
  again->OnClickPurchase();
  EXPECT_EQ(purchases, 2);
}

TEST_F(PopupTest, EveryConfirmQuitButtonClosesAndOnlyQuitAsksToEndTheProgram) {
  // The quit button comes last: nothing in the loop takes a quit request back, so it would still
  // be set in any round that followed.
  for (const char* button : {"ButtonContinue", "ButtonClose", "ButtonQuit"}) {
    SCOPED_TRACE(button);
    AbsUICanvas* quit = Show(UICanvasKey::CONFIRM_QUIT);
    ASSERT_NE(dynamic_cast<game::UI_ConfirmQuit*>(quit), nullptr);
    Seconds(0.4);
    EXPECT_TRUE(engine::ui::PressButton(world, std::string("UIRoot/CONFIRM_QUIT_1/Window/") + button));
    EXPECT_EQ(controller->GetCurrentLayer(Position::Bottom), nullptr);
    EXPECT_EQ(engine::Application::QuitRequested(world), std::string(button) == "ButtonQuit");
    Seconds(0.4);
  }
}

}  // namespace
