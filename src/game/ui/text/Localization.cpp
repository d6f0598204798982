/*
 * Keeps two string tables in memory, English and the chosen language, and answers text requests
 * from the chosen one first, with English behind it. Public queries pass through EnsureLoaded, so
 * no caller has to load anything beforehand. Load and SetLanguage fill the maps through LoadTable,
 * and OnLanguageChanged tells listeners to read their texts again.
 */
#include "game/ui/text/Localization.h"

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/store/KeyValueStore.h"

namespace game {

Localization& Localization::Instance() {
  static Localization service;
  return service;
}

void Localization::Reload() {
  Localization& service = Instance();
  service.Load();
  service.OnLanguageChanged.Invoke();
}

// A reload from here is silent: only Reload and SetLanguage raise OnLanguageChanged, so texts
// already written stay until something redraws them.
void Localization::EnsureLoaded() {
  if (!_loaded || _loadedRoot != engine::Assets::DataRoot().string() ||
      _loadedStore != &engine::KeyValueStore::Current())
    Load();
}

void Localization::Load() {
  // Marked as loaded before any file is read, so a missing or broken table is not tried again at
  // each lookup.
  _loaded = true;
  _loadedRoot = engine::Assets::DataRoot().string();
  _loadedStore = &engine::KeyValueStore::Current();
  _languages.clear();
  _english.clear();
  _chosen.clear();
  _chosenFailed = false;
  _reported.clear();
  _current = kDefaultLanguage;

  std::string error;
  engine::AssetRef<LanguageList> list = engine::Assets::Load<LanguageList>(kLanguagesFile, &error);
  if (list) _languages = list->languages;
  // Guarantees an English entry, so the dereferenced Find below cannot be null. The insert has to
  // come before any pointer into _languages is kept, because it would invalidate it.
  if (!Find(kDefaultLanguage)) {
    engine::Log::Error(std::string("Language list ") + kLanguagesFile + " has no \"" + kDefaultLanguage +
                       "\" entry; texts show their keys");
    _languages.insert(_languages.begin(), LanguageEntry{kDefaultLanguage, "English", "text/en.json"});
  }
  LoadTable(*Find(kDefaultLanguage), _english);

  const std::string stored = engine::KeyValueStore::Current().GetString(KEY_LANGUAGE, kDefaultLanguage);
  if (const LanguageEntry* chosen = Find(stored)) {
    _current = chosen->code;
    // For English _chosen stays empty, as Lookup and Translate do not consult it then.
    if (_current != kDefaultLanguage) LoadTable(*chosen, _chosen);
  } else {
    engine::Log::Warning("Stored language \"" + stored + "\" is not in " + kLanguagesFile +
                         "; using English");
  }
}

void Localization::LoadTable(const LanguageEntry& language, std::map<std::string, std::string>& into) {
  std::string error;
  engine::AssetRef<StringTable> table = engine::Assets::TryLoad<StringTable>(language.table, error);
  if (!table) {
    // Only a failure of the chosen table sets the flag, which keeps Lookup and Translate from
    // warning about each key separately.
    if (&into == &_chosen) _chosenFailed = true;
    engine::Log::Error("String table of \"" + language.code +
                       "\" did not load, English texts are shown: " + error);
    return;
  }
  into = table->texts;
}

const LanguageEntry* Localization::Find(const std::string& code) const {
  for (const LanguageEntry& entry : _languages)
    if (entry.code == code) return &entry;
  return nullptr;
}

const std::vector<LanguageEntry>& Localization::Languages() {
  EnsureLoaded();
  return _languages;
}

const std::string& Localization::CurrentLanguage() {
  EnsureLoaded();
  return _current;
}

std::string Localization::Lookup(std::string_view key) {
  EnsureLoaded();
  const std::string name(key);
  if (_current != kDefaultLanguage) {
    auto it = _chosen.find(name);
    if (it != _chosen.end()) return it->second;
    // The set holds entries such as "fr/pause.continue"; insert reports true just the first time,
    // so a label redrawn often logs once.
    if (!_chosenFailed && _reported.insert(_current + "/" + name).second)
      engine::Log::Warning("Text key \"" + name + "\" is missing in language \"" + _current + "\"");
  }
  auto it = _english.find(name);
  if (it != _english.end()) return it->second;
  if (_reported.insert(std::string(kDefaultLanguage) + "/" + name).second)
    engine::Log::Error("Text key \"" + name + "\" is missing in the English table");
  return name;
}

std::string Localization::Translate(std::string_view key, const std::string& english) {
  EnsureLoaded();
  // The caller's text wins for English: an entry for this key in the English table is not
  // consulted.
  if (_current == kDefaultLanguage) return english;
  const std::string name(key);
  auto it = _chosen.find(name);
  if (it != _chosen.end()) return it->second;
  if (!_chosenFailed && _reported.insert(_current + "/" + name).second)
    engine::Log::Warning("Text key \"" + name + "\" is missing in language \"" + _current + "\"");
  return english;
}

bool Localization::SetLanguage(const std::string& code) {
  EnsureLoaded();
  const LanguageEntry* entry = Find(code);
  if (!entry) {
    engine::Log::Warning("Unknown language \"" + code + "\"");
    return false;
  }
  engine::KeyValueStore& store = engine::KeyValueStore::Current();
  store.SetString(KEY_LANGUAGE, entry->code);
  store.Save();  // a setting, written at once like the sound toggles
  // Choosing the current language again still saves it but reloads nothing and raises no event. On
  // a real change the table is filled before listeners run, since they look up texts at once.
  if (entry->code != _current) {
    _current = entry->code;
    _chosen.clear();
    _chosenFailed = false;
    if (_current != kDefaultLanguage) LoadTable(*entry, _chosen);
    OnLanguageChanged.Invoke();
  }
  return true;
}

}  // namespace game
