#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/data/DataAsset.h"
#include "engine/data/Reflection.h"

namespace game {

// One language's display texts: key -> text, with {0}-style places for arguments
// (data/text/<code>.json). English is complete; another language may leave keys out and then
// shows the English text for them.
class StringTable : public engine::DataAsset {
 public:
  ENGINE_ASSET(StringTable, engine::DataAsset)
  static void Reflect(engine::TypeBuilder<StringTable>& t) { t.Field("texts", &StringTable::texts); }

  std::map<std::string, std::string> texts;
};

// One language the player may choose.
struct LanguageEntry {
  ENGINE_STRUCT(LanguageEntry)
  std::string code;   // the stored choice, e.g. "en"
  std::string name;   // shown in the language list, in the language itself
  std::string table;  // data path of its StringTable
  static void Reflect(engine::TypeBuilder<LanguageEntry>& t) {
    t.Field("code", &LanguageEntry::code)
        .Field("name", &LanguageEntry::name)
        .Field("table", &LanguageEntry::table);
  }
};

// The languages in the order the language screen lists them; the first is the default
// (data/text/Languages.json).
class LanguageList : public engine::DataAsset {
 public:
  ENGINE_ASSET(LanguageList, engine::DataAsset)
  static void Reflect(engine::TypeBuilder<LanguageList>& t) {
    t.Field("languages", &LanguageList::languages);
  }

  std::vector<LanguageEntry> languages;
};

}  // namespace game
