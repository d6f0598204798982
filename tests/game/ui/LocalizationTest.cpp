/*
 * Checks the text lookup, its fallback to English, the stored language choice and the screen that
 * switches it. The localization is shared static state, so the fixture gives it an empty store and
 * reloads it before each test, and detaches the store and reloads again afterwards. Texts are read
 * either straight from Localization or from the objects on screen, found by their path in the
 * world. Several tests also capture the log, because a missing text must be reported once and not
 * on each lookup.
 */
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "LayerFixture.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestDriver.h"
#include "game/ui/text/Localization.h"
#include "game/ui/text/LocalizedText.h"
#include "game/ui/text/UI_Localize.h"

namespace {

namespace fs = std::filesystem;
using game::Localization;
using game::UICanvasKey;

// The layer manager with the real language screen and quit confirmation, on a store of its own.
class LocalizationTest : public layertest::LayerFixture {
 protected:
  // The store has to be current before the reload, since the reload reads the chosen language from
  // it.
  LocalizationTest() {
    engine::KeyValueStore::SetCurrent(&store);
    Localization::Reload();
  }
  // Runs before the members are destroyed, so the store is detached while it still exists and the
  // reload can't reach a dead one.
  ~LocalizationTest() override {
    engine::KeyValueStore::SetCurrent(nullptr);
    Localization::Reload();
  }
  void SetUp() override { Frame(); }

  // A missing object or text component gives a marker with the path in it, so a failed comparison
  // says which path was wrong and no null is followed.
  std::string TextAt(const std::string& path) {
    engine::GameObject* object = world.Find(path);
    const engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string("<no text at " + path + ">");
  }

  engine::KeyValueStore store;
};

TEST_F(LocalizationTest, EnglishIsTheDefaultAndFillsArguments) {
  // The store is empty at this point, so no language has been chosen.
  EXPECT_EQ(Localization::Instance().CurrentLanguage(), "en");
  EXPECT_EQ(Localization::Text("confirmQuit.quit"), "Quit");
  EXPECT_EQ(Localization::Text("notEnough.title"), "Not enough coins");
  // A text whose English comes with the code: English as given, German from the table.
  EXPECT_EQ(Localization::TextOr("booster.countdown", "ACTIVATING {0}S", 97), "ACTIVATING 97S");
  // In German the table's entry wins over the English passed in by the caller, while the argument
  // 97 still fills {0}.
  ASSERT_TRUE(Localization::Instance().SetLanguage("de"));
  EXPECT_EQ(Localization::TextOr("booster.countdown", "ACTIVATING {0}S", 97), "AKTIV 97S");
}

TEST_F(LocalizationTest, SwitchingRefreshesTextsOnScreenAndIsStored) {
  Show(UICanvasKey::CONFIRM_QUIT);
  Seconds(0.4);
  const std::string title = "UIRoot/CONFIRM_QUIT_1/Window/TitleBar/Title";
  const std::string quit = "UIRoot/CONFIRM_QUIT_1/Window/ButtonQuit/Label";
  EXPECT_EQ(TextAt(title), "Leaving?");

  EXPECT_TRUE(Localization::Instance().SetLanguage("de"));
  // No frame is stepped after the switch: texts already on screen change within the call.
  EXPECT_EQ(TextAt(title), "Schon weg?");
  EXPECT_EQ(TextAt(quit), "Beenden");
  EXPECT_EQ(store.GetString(Localization::KEY_LANGUAGE), "de");

  // A restart: the store read back from its file, the tables read again.
  const fs::path file = fs::path(::testing::TempDir()) / "LocalizationTest_store.json";
  // A file left by an earlier run could supply the language by itself and hide a failure to save.
  fs::remove(file);
  store.Open(file);
  ASSERT_TRUE(Localization::Instance().SetLanguage("fr"));
  ASSERT_TRUE(Localization::Instance().SetLanguage("de"));  // saved at once, no Save() here
  // A second store on the same file stands for the restarted program. It can only know what has
  // really been written to disk.
  engine::KeyValueStore restarted(file);
  engine::KeyValueStore::SetCurrent(&restarted);
  Localization::Reload();
  EXPECT_EQ(Localization::Instance().CurrentLanguage(), "de");
  EXPECT_EQ(Localization::Text("confirmQuit.continue"), "Weiter");
  // The second store ends with this test's scope, so the fixture's store is made current again
  // before that.
  engine::KeyValueStore::SetCurrent(&store);
  fs::remove(file);

  // A language that isn't offered is refused with false.
  EXPECT_FALSE(Localization::Instance().SetLanguage("xx"));
}

TEST_F(LocalizationTest, AMissingKeyShowsEnglishAndIsLoggedOnce) {
  engine::LogCapture log;
  ASSERT_TRUE(Localization::Instance().SetLanguage("fr"));
  EXPECT_EQ(Localization::Text("confirmQuit.quit"), "Quitter");
  // French leaves the coin lines out.
  EXPECT_EQ(Localization::Text("description.coin.0"), "Coins! Spend them on upgrades.");
  EXPECT_EQ(Localization::Text("description.coin.0"), "Coins! Spend them on upgrades.");
  // Two lookups of the same missing key give one warning, and the key that French does have adds
  // none.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("description.coin.0"));
  // Not even English has it: the key itself, one error.
  EXPECT_EQ(Localization::Text("no.such.key"), "no.such.key");
  EXPECT_EQ(Localization::Text("no.such.key"), "no.such.key");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// A data folder whose German table is broken: the message names the file and the place, and
// German shows the English texts.
TEST_F(LocalizationTest, AMalformedTableKeepsEnglish) {
  const fs::path root = fs::path(::testing::TempDir()) / "LocalizationTest_data";
  fs::create_directories(root / "text");
  fs::copy_file(fs::path(SALVAGE_DATA_DIR) / "text/Languages.json", root / "text/Languages.json",
                fs::copy_options::overwrite_existing);
  // English is copied along because it is the fallback, and the temporary folder replaces the
  // whole data root.
  fs::copy_file(fs::path(SALVAGE_DATA_DIR) / "text/en.json", root / "text/en.json",
                fs::copy_options::overwrite_existing);
  // The value of "a" is a number where a text belongs, so the file is valid JSON but not a valid
  // string table.
  std::ofstream(root / "text/de.json") << "{\n  \"type\": \"StringTable\",\n  \"texts\": {\"a\": 3}\n}\n";

  engine::LogCapture log;
  engine::Assets::SetDataRoot(root);
  // Switching still succeeds with a broken table; the lookups then fall back to English.
  ASSERT_TRUE(Localization::Instance().SetLanguage("de"));
  EXPECT_EQ(Localization::Text("confirmQuit.quit"), "Quit");
  // The real data root goes back before the folder is deleted, so later loads, including the
  // fixture's reload, don't look in a folder that is gone.
  engine::Assets::SetDataRoot(SALVAGE_DATA_DIR);
  fs::remove_all(root);

  // The key looked up above is also missing from the German texts, but it adds no warning of its
  // own: the one error covers the whole table.
  ASSERT_EQ(log.Records().size(), 1u);  // once, not once per key
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  const std::string& message = log.Records().front().message;
  EXPECT_NE(message.find("de.json"), std::string::npos) << message;
  EXPECT_NE(message.find("texts"), std::string::npos) << message;
}

// Every key a template asks for is in the English table (a typo would show the key).
TEST_F(LocalizationTest, EveryTemplateKeyHasAnEnglishText) {
  // Matches the exact spacing and field order used in the templates and captures the key. A
  // template written in another layout would be passed over.
  const std::regex keyField(R"re("type": "LocalizedText", "fields": \{"key": "([^"]+)"\})re");
  engine::LogCapture log;
  int keys = 0;
  for (const auto& entry : fs::recursive_directory_iterator(SALVAGE_DATA_DIR)) {
    if (entry.path().extension() != ".json") continue;
    std::stringstream content;
    content << std::ifstream(entry.path()).rdbuf();
    // The regex iterator keeps positions inside this string, so the string must outlive the loop
    // and can't be a temporary.
    const std::string text = content.str();
    for (std::sregex_iterator it(text.begin(), text.end(), keyField), end; it != end; ++it, ++keys)
      EXPECT_NE(Localization::Text((*it)[1].str()), (*it)[1].str()) << entry.path();
  }
  // Guards against a silent pass: if the pattern stopped matching, the loop would check nothing at
  // all.
  EXPECT_GT(keys, 20);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(LocalizationTest, TheLanguageScreenListsTheLanguagesOnceAndSwitches) {
  // The second round gets the reused screen. If it built its list again, the child count would be
  // 2, or the rows would double to 6.
  for (int open = 0; open < 2; ++open) {
    SCOPED_TRACE(open);
    auto* screen = dynamic_cast<game::UI_Localize*>(Show(UICanvasKey::LOCALIZE));
    ASSERT_NE(screen, nullptr);
    Seconds(0.4);
    EXPECT_EQ(screen->contentTransf->transform()->childCount(), 1);
    game::LocalizeElement* element = screen->builtElement.Get();
    ASSERT_NE(element, nullptr);
    ASSERT_EQ(element->rows.size(), 3u);
    EXPECT_EQ(element->rows[1]->txtName->text, "Deutsch");
    EXPECT_EQ(element->contentRows->transform()->childCount(), 3);
    screen->Close();
    Seconds(0.4);
  }

  auto* screen = dynamic_cast<game::UI_Localize*>(Show(UICanvasKey::LOCALIZE));
  Seconds(0.4);
  // Reads the tick through the screen on each call, so the same helper shows the state before and
  // after the switch.
  const auto ticked = [screen](size_t row) {
    return screen->builtElement->rows[row]->objSelected->activeSelf();
  };
  EXPECT_TRUE(ticked(0));
  EXPECT_TRUE(
      engine::ui::PressButton(world, "UIRoot/LOCALIZE_1/Window/List/LanguageElement/Rows/Language de"));
  EXPECT_EQ(Localization::Instance().CurrentLanguage(), "de");
  // The title of the open screen follows the switch at once, and the tick moves from row 0 to row
  // 1, the German row.
  EXPECT_EQ(TextAt("UIRoot/LOCALIZE_1/Window/TitleBar/Title"), "Sprache");
  EXPECT_FALSE(ticked(0));
  EXPECT_TRUE(ticked(1));
}

}  // namespace
