#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MulticastDelegate.h"
#include "game/foundation/StringFormat.h"
#include "game/ui/text/StringTable.h"

namespace game {

// Every text the player reads goes through here: a key of the string table gives the text of the
// chosen language, with {0}, {1} filled by StringFormat. Stored keys, event names and log texts
// never do.
//
//   label->text = Localization::Text("notEnough.title");
//   label->text = Localization::TextOr("booster.countdown", "ACTIVATING {0}S", seconds);
//
// Texts authored in a template carry a LocalizedText component with their key instead, which
// re-reads the key whenever the language changes. Code that writes a text itself listens to
// OnLanguageChanged (or is redrawn anyway when its screen opens).
//
// The tables are read on first use, and again when the data folder or the current store changed.
// A key the chosen language lacks shows the English text; a key English lacks shows the key. Each
// missing key is logged once. A table file that does not load is logged with its place and the
// language falls back to English for every key.
class Localization {
 public:
  static constexpr const char* kDefaultLanguage = "en";
  // The stored choice (a language code).
  static constexpr const char* KEY_LANGUAGE = "keyLanguage";
  static constexpr const char* kLanguagesFile = "text/Languages.json";

  // The process's service; loads the language list and the stored language on first use.
  static Localization& Instance();
  // Reads the language list, the tables and the stored choice again (at start-up, after the data
  // folder or the store changed) and raises OnLanguageChanged. Listeners stay.
  static void Reload();

  // The text of key in the current language.
  static std::string Text(std::string_view key) { return Instance().Lookup(key); }
  template <class... Args>
  static std::string Text(std::string_view key, const Args&... args) {
    return StringFormat::Format(Instance().Lookup(key), args...);
  }

  // For texts whose English lives with the code or its data (a format in code, a name in another
  // table): the chosen language's text of key, else `english`. The English table does not repeat
  // them; a language that lacks the key logs it once, as Text does.
  static std::string TextOr(std::string_view key, const std::string& english) {
    return Instance().Translate(key, english);
  }
  template <class... Args>
  static std::string TextOr(std::string_view key, const std::string& english, const Args&... args) {
    return StringFormat::Format(Instance().Translate(key, english), args...);
  }

  std::string Translate(std::string_view key, const std::string& english);

  std::string Lookup(std::string_view key);

  const std::vector<LanguageEntry>& Languages();
  const std::string& CurrentLanguage();
  // Switches to the language with this code, stores the choice and raises OnLanguageChanged.
  // False (nothing changes) for a code that is not in the list.
  bool SetLanguage(const std::string& code);

  // Raised after the current language changed.
  engine::MulticastDelegate<> OnLanguageChanged;

 private:
  Localization() = default;
  void EnsureLoaded();
  void Load();
  // Loads the language's table into _chosen (English into _english); a table that fails is logged
  // and leaves the map empty.
  void LoadTable(const LanguageEntry& language, std::map<std::string, std::string>& into);
  const LanguageEntry* Find(const std::string& code) const;

  bool _loaded = false;
  // What the tables were read from: a different data folder or store loads again.
  std::string _loadedRoot;
  const void* _loadedStore = nullptr;
  std::vector<LanguageEntry> _languages;
  std::map<std::string, std::string> _english;
  std::map<std::string, std::string> _chosen;  // empty for English
  bool _chosenFailed = false;                  // its table did not load (reported once)
  std::string _current = kDefaultLanguage;
  std::set<std::string> _reported;  // "<language>/<key>" already logged
};

}  // namespace game
