/*
 * Tests the small labels that show a profile value: a currency counter, a progress text with a
 * fill bar, and a plain number. Each test wires a widget on an inactive object, activates it,
 * changes the profile through Profile() and reads the label text back, so the path from profile
 * change to event to redraw is covered as a whole. MakeRoot has to run before the first Profile()
 * call, because Profile() goes through DataManager::Instance().
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/CurrencyType.h"
#include "game/foundation/UserDataBasic.h"
#include "game/ui/widgets/CurrencyShowElement.h"
#include "game/ui/widgets/DataUserProcess.h"
#include "game/ui/widgets/DataUserShowValue.h"
#include "game/ui/widgets/WidgetTestFixture.h"

namespace {

using game::CURRENCY_TYPE;
using game::USER_DATA_BASIC;

class ProfileWidgetsTest : public gametest::WidgetTest {
 protected:
  // A counter of `type` with its icon and label, enabled.
  game::CurrencyShowElement* MakeCounter(CURRENCY_TYPE type) {
    // The object stays inactive until the icon, the label child and _type are in place, so the
    // first enable already sees the finished setup and draws the right currency.
    engine::GameObject* go = world->CreateGameObject("Counter");
    go->SetActive(false);
    auto* counter = go->AddComponent<game::CurrencyShowElement>();
    counter->imgAvatar = world->CreateGameObject("Icon", go->transform())->AddComponent<engine::Image>();
    // The label is not assigned to the counter; the counter has to find this child by itself.
    world->CreateGameObject("Amount", go->transform())->AddComponent<engine::Text>();
    counter->_type = type;
    go->SetActive(true);
    return counter;
  }
  static std::string Label(const game::CurrencyShowElement* counter) { return counter->_txtQuantity->text; }
};

TEST_F(ProfileWidgetsTest, CurrencyCounterFollowsItsOwnCurrencyWhileEnabled) {
  MakeRoot();
  Profile().AddCurrency(CURRENCY_TYPE::GOLD, 1234);
  game::CurrencyShowElement* gold = MakeCounter(CURRENCY_TYPE::GOLD);
  ASSERT_TRUE(gold->_txtQuantity) << "the label is found below the counter";
  EXPECT_EQ(Label(gold), "1,234") << "shown at once when enabled";

  // 1,234 + 11,111 = 12,345, which is past the plain form and is shown as thousands rounded to two
  // decimals: 12.35k.
  Profile().AddCurrency(CURRENCY_TYPE::GOLD, 11111);
  EXPECT_EQ(Label(gold), "12.35k");

  // A change of coins is not its business.
  gold->_txtQuantity->text = "untouched";
  // Any redraw would overwrite the marker text, so finding it unchanged proves that the coin event
  // caused none.
  Profile().AddCurrency(CURRENCY_TYPE::COIN, 50);
  EXPECT_EQ(Label(gold), "untouched");

  // Hidden, it does not listen; enabled again, it shows the amount of now.
  gold->SetActive(false);
  EXPECT_FALSE(gold->IsListening());
  // 12,345 + 87,655 = 100,000. The sum is a round one, so the label after re-enabling must drop
  // the decimals: 100k, not 100.00k.
  Profile().AddCurrency(CURRENCY_TYPE::GOLD, 87655);
  EXPECT_EQ(Label(gold), "untouched");
  gold->SetActive(true);
  EXPECT_EQ(Label(gold), "100k");

  // SetData switches the icon and the currency.
  gold->SetData("icon_coin", CURRENCY_TYPE::COIN);
  EXPECT_EQ(gold->imgAvatar->sprite, "icon_coin");
  EXPECT_EQ(gold->imgAvatar->rectTransform()->sizeDelta, glm::vec2(128.0f, 128.0f)) << "native size";
  EXPECT_EQ(Label(gold), "50");

  // A destroyed counter leaves the hub.
  engine::Destroy(gold->gameObject());
  // One frame is stepped so that the destruction has been carried out before the listeners are
  // counted.
  StepFrames(1);
  EXPECT_EQ(game::DataManager::Instance()->eventManager.OnUserCurrencyChange.Count(), 0u);
}

// MakeRoot is not called, so the counter is enabled with no profile to read; it must fall back to
// 0 and not subscribe.
TEST_F(ProfileWidgetsTest, CurrencyCounterWithoutARootShowsZero) {
  game::CurrencyShowElement* coins = MakeCounter(CURRENCY_TYPE::COIN);
  EXPECT_EQ(Label(coins), "0");
  EXPECT_FALSE(coins->IsListening());
}

TEST_F(ProfileWidgetsTest, ProfileLabelsShowTheirFieldAndIgnoreOthers) {
  MakeRoot();
  // The expected texts below count on from this 1, so a different start would spoil all of them.
  ASSERT_EQ(Profile().GetBaseItem(USER_DATA_BASIC::DAY_PLAY), 1) << "first run counts day 1";

  engine::GameObject* days = world->CreateGameObject("Days");
  days->SetActive(false);
  auto* progressText = days->AddComponent<engine::Text>();
  auto* progress = days->AddComponent<game::DataUserProcess>();
  progress->userDataType = USER_DATA_BASIC::DAY_PLAY;
  progress->imgProcess = world->CreateGameObject("Fill", days->transform())->AddComponent<engine::Image>();
  progress->SetGoal(4);
  days->SetActive(true);
  EXPECT_EQ(progressText->text, "1/4");
  EXPECT_FLOAT_EQ(progress->imgProcess->fillAmount, 0.25f);

  engine::GameObject* diamonds = world->CreateGameObject("Diamonds");
  diamonds->SetActive(false);
  auto* valueText = diamonds->AddComponent<engine::Text>();
  diamonds->AddComponent<game::DataUserShowValue>()->userDataType = USER_DATA_BASIC::DIAMOND;
  diamonds->SetActive(true);
  EXPECT_EQ(valueText->text, "0");

  // UpdateBaseItem adds to the field instead of setting it: 1 + 2 = 3, and 3 of 4 fills 0.75 of
  // the bar.
  Profile().UpdateBaseItem(USER_DATA_BASIC::DAY_PLAY, 2);
  EXPECT_EQ(progressText->text, "3/4");
  EXPECT_FLOAT_EQ(progress->imgProcess->fillAmount, 0.75f);
  EXPECT_EQ(valueText->text, "0");

  Profile().UpdateBaseItem(USER_DATA_BASIC::DIAMOND, 250);
  EXPECT_EQ(valueText->text, "250");
  EXPECT_EQ(progressText->text, "3/4");

  // A goal of 0 gives an empty bar, not a division by zero.
  progress->SetGoal(0);
  Profile().UpdateBaseItem(USER_DATA_BASIC::DAY_PLAY, 1);
  EXPECT_EQ(progressText->text, "4/0");
  EXPECT_FLOAT_EQ(progress->imgProcess->fillAmount, 0.0f);

  // Hidden labels do not redraw.
  diamonds->SetActive(false);
  // 250 + 1 = 251 is stored while the label is hidden, and the label catches up when it is enabled
  // again.
  Profile().UpdateBaseItem(USER_DATA_BASIC::DIAMOND, 1);
  EXPECT_EQ(valueText->text, "250");
  diamonds->SetActive(true);
  EXPECT_EQ(valueText->text, "251");
}

}  // namespace
