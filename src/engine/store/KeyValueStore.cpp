/*
 * Holds int, float and string values in memory and keeps them on disk as one JSON document, read
 * and written whole through AtomicFile. The setters go through Put, which marks the store dirty
 * only on a real change; nothing reaches the disk until Save serializes the full map. Load goes
 * the other way through ReadFile, Parse and DecodeEntry, and turns to the backup when the main
 * file is missing or unusable. Two flags steer saving: dirty means memory may differ from the
 * file, and fileTrusted means this store read or wrote the file at its path. A file present
 * without that trust is moved aside before a save.
 */
#include "engine/store/KeyValueStore.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <limits>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/store/AtomicFile.h"

namespace engine {

namespace {

// Floats are parsed (strtof) and printed (shortest text that reads back) as 32-bit values, so they
// never take a detour through double.
using StoreJson =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// Not owned. The store's destructor resets it, so Current cannot hand out a destroyed store.
KeyValueStore* currentStore = nullptr;

// One observer serves every store in the process.
KeyValueStore::SaveObserver& Observer() {
  static KeyValueStore::SaveObserver observer;
  return observer;
}

constexpr std::size_t MaxKeyShownInErrors = 80;

// Decides whether Serialize may write bytes as JSON text or must write them as hex. It is strict:
// overlong forms, surrogates, cut-off sequences and values above 0x10FFFF are all rejected.
bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    std::uint32_t codePoint = 0;
    // Leads 0xC0 and 0xC1 are left out because they could only encode values below 0x80, which
    // have a one-byte form.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      codePoint = lead & 0x1Fu;
    } else if ((lead & 0xF0u) == 0xE0u) {
      length = 3;
      codePoint = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      codePoint = lead & 0x07u;
    } else {
      return false;
    }
    // Must come before the loop below, which reads length - 1 bytes after the lead.
    if (n - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0u) != 0x80u) return false;
      // Each continuation byte adds six bits. For E2 82 AC the value goes 0x2, 0x82, 0x20AC.
      codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    // Three bytes can still spell a value that fits in two, such as E0 80 80, or a UTF-16
    // surrogate half; neither is valid UTF-8.
    if (length == 3 && (codePoint < 0x800 || (codePoint >= 0xD800 && codePoint <= 0xDFFF))) return false;
    if (length == 4 && (codePoint < 0x10000 || codePoint > 0x10FFFF)) return false;
    i += length;
  }
  return true;
}

void AppendHex(std::string& out, std::string_view bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  for (char c : bytes) {
    // Where char is signed, a byte such as 0xFF would be negative and index outside digits without
    // this cast.
    const auto byte = static_cast<unsigned char>(c);
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
  }
}

// Returns -1 for a non-digit. Upper case is accepted too, although AppendHex writes lower case.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool DecodeHex(std::string_view hex, std::string& out) {
  // An even length guarantees that hex[i + 1] exists in the loop. On a bad digit, out may already
  // hold the bytes before it, so callers must discard it when this returns false.
  if (hex.size() % 2 != 0) return false;
  out.clear();
  out.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexDigit(hex[i]);
    const int low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) return false;
    // "2f" gives 2 * 16 + 15 = 47, the byte 0x2F.
    out += static_cast<char>(high * 16 + low);
  }
  return true;
}

// JSON string literal for text that is valid UTF-8.
void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        // The cast keeps bytes of 0x80 and above, which are parts of UTF-8 characters, out of this
        // branch; they are copied as they are. The escape takes six characters and a terminator,
        // so it fits in eight.
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
          out += escape;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

float FloatFromBits(std::uint32_t bits) noexcept {
  float value;
  // Copying the bytes is the well-defined way to reinterpret them; a pointer cast would break the
  // aliasing rules.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::uint32_t BitsFromFloat(float value) noexcept {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// JSON has no number for infinity or NaN, so those become strings that ParseNonFinite reads back.
// A NaN keeps its exact bits: 0x7FC00001 is written as "nan:7fc00001". Change the two functions
// together.
void AppendFloat(std::string& out, std::uint32_t bits) {
  const float value = FloatFromBits(bits);
  if (std::isfinite(value)) {
    out += StoreJson(value).dump();
  } else if (std::isinf(value)) {
    out += value > 0 ? "\"inf\"" : "\"-inf\"";
  } else {
    char text[24];
    std::snprintf(text, sizeof text, "\"nan:%08x\"", static_cast<unsigned>(bits));
    out += text;
  }
}

bool ParseNonFinite(const std::string& text, std::uint32_t& bits) {
  if (text == "inf") {
    bits = 0x7F800000u;
    return true;
  }
  if (text == "-inf") {
    bits = 0xFF800000u;
    return true;
  }
  // AppendFloat does not write this short form; it is accepted on reading and gives a quiet NaN
  // with no payload.
  if (text == "nan") {
    bits = 0x7FC00000u;
    return true;
  }
  std::string raw;
  // Twelve characters are the four of "nan:" plus eight hex digits, so raw holds exactly four
  // bytes when decoding succeeds.
  if (text.size() != 12 || text.compare(0, 4, "nan:") != 0 ||
      !DecodeHex(std::string_view(text).substr(4), raw))
    return false;
  bits = 0;
  // The first byte ends up highest: 7f c0 00 01 becomes 0x7FC00001. "nan:7f800000" is then
  // refused, because a zero mantissa there means infinity.
  for (char c : raw) bits = (bits << 8) | static_cast<unsigned char>(c);
  // Must really be a NaN: all exponent bits set and a non-zero mantissa.
  return (bits & 0x7F800000u) == 0x7F800000u && (bits & 0x007FFFFFu) != 0;
}

// Gives a quoted, shortened key for messages. Pass hex as true for a key that is not valid UTF-8,
// since both the cut and the quoting expect valid text.
std::string KeyForErrors(const std::string& key, bool hex) {
  std::string shown;
  if (hex) {
    AppendHex(shown, key);
  } else {
    shown = key;
  }
  if (shown.size() > MaxKeyShownInErrors) {
    // Cut on a character boundary so the result stays valid UTF-8.
    std::size_t cut = MaxKeyShownInErrors;
    while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0u) == 0x80u) --cut;
    // If byte 80 lies inside a character, cut has moved back to that character's first byte, so
    // the whole character is dropped.
    shown.resize(cut);
    shown += "...";
  }
  std::string out;
  AppendQuoted(out, shown);
  return out;
}

// Only the member that matches type carries data; the others keep their defaults.
struct DecodedValue {
  KeyValueStore::ValueType type = KeyValueStore::ValueType::None;
  std::int32_t intValue = 0;
  std::uint32_t floatBits = 0;
  std::string text;
};

// Reads one {"t": ..., "v": ...} entry. On failure, problem ends the sentence "<path> ...".
bool DecodeEntry(const StoreJson& entry, DecodedValue& value, std::string& problem) {
  if (!entry.is_object()) {
    problem = "is not an object";
    return false;
  }
  // Kinds are checked before each get_ref, which throws on a mismatch, so a malformed entry ends
  // as a problem text and not as an exception.
  const auto type = entry.find("t");
  if (type == entry.end() || !type->is_string()) {
    problem = "has no type string \"t\"";
    return false;
  }
  const auto raw = entry.find("v");
  if (raw == entry.end()) {
    problem = "has no value \"v\"";
    return false;
  }
  const std::string& tag = type->get_ref<const std::string&>();
  if (tag == "i") {
    value.type = KeyValueStore::ValueType::Int;
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    // The parser stores non-negative integers as unsigned. They are tested first because
    // is_number_integer is true for them as well, and a huge one read as int64 would wrap.
    // 2147483648 fails the range check and falls through to the problem text; 1.0 is not an
    // integer and does too.
    if (raw->is_number_unsigned()) {
      const auto number = raw->get<std::uint64_t>();
      if (number <= static_cast<std::uint64_t>(highest)) {
        value.intValue = static_cast<std::int32_t>(number);
        return true;
      }
    } else if (raw->is_number_integer()) {
      const auto number = raw->get<std::int64_t>();
      if (number >= lowest && number <= highest) {
        value.intValue = static_cast<std::int32_t>(number);
        return true;
      }
    }
    problem = ".v is not a 32-bit integer";
    return false;
  }
  if (tag == "f") {
    value.type = KeyValueStore::ValueType::Float;
    // Whole numbers count as well, so "v": 3 is read as 3.0.
    if (raw->is_number()) {
      value.floatBits = BitsFromFloat(raw->get<float>());
      return true;
    }
    if (raw->is_string() && ParseNonFinite(raw->get_ref<const std::string&>(), value.floatBits)) return true;
    problem = ".v is not a float (a number, \"inf\", \"-inf\" or \"nan:<8 hex digits>\")";
    return false;
  }
  if (tag == "s" || tag == "x") {
    value.type = KeyValueStore::ValueType::String;
    if (!raw->is_string()) {
      problem = ".v is not a string";
      return false;
    }
    // "s" holds plain text and "x" holds hex for bytes that are not UTF-8. Both load as the same
    // String type, so the distinction exists only in the file.
    if (tag == "s") {
      value.text = raw->get_ref<const std::string&>();
      return true;
    }
    if (DecodeHex(raw->get_ref<const std::string&>(), value.text)) return true;
    problem = ".v is not hex bytes";
    return false;
  }
  problem = ".t is not one of \"i\", \"f\", \"s\", \"x\"";
  return false;
}

const char* TypeName(KeyValueStore::ValueType type) {
  switch (type) {
    case KeyValueStore::ValueType::Int: return "an int";
    case KeyValueStore::ValueType::Float: return "a float";
    case KeyValueStore::ValueType::String: return "a string";
    case KeyValueStore::ValueType::None: break;
  }
  return "nothing";
}

std::string ParseErrorText(const std::exception& error) {
  // nlohmann prefixes its messages with "[json.exception.parse_error.101] "; the rest says where.
  std::string text = error.what();
  // The prefix goes only if both its start and its closing "] " are found; other messages pass
  // through whole.
  const std::size_t end = text.find("] ");
  if (text.rfind("[json.exception.", 0) == 0 && end != std::string::npos) text.erase(0, end + 2);
  return text;
}

}  // namespace

KeyValueStore::KeyValueStore() = default;

// The load result is not returned here, but Open leaves it in lastLoad.
KeyValueStore::KeyValueStore(std::filesystem::path file) { Open(std::move(file)); }

KeyValueStore::~KeyValueStore() {
  // Pending changes are not written here; call Save before the store goes away.
  if (currentStore == this) currentStore = nullptr;
}

KeyValueStore& KeyValueStore::Current() {
  // The fallback when no store is set. It is never given a path here, so its values last only as
  // long as the process, and Save on it reports success without writing.
  static KeyValueStore memoryStore;
  return currentStore != nullptr ? *currentStore : memoryStore;
}

// The store must outlive its use as the current one. Passing nullptr returns callers to the memory
// store.
void KeyValueStore::SetCurrent(KeyValueStore* store) { currentStore = store; }

// Gives nullptr both for a missing key and for one of another type, so the getters fall back to
// their default in either case. The pointer refers into the map and should be used before the map
// changes.
const KeyValueStore::Value* KeyValueStore::Find(const std::string& key, ValueType type,
                                                const char* typeName) const noexcept {
  const auto it = values.find(key);
  if (it == values.end()) return nullptr;
  if (it->second.type == type) return &it->second;
  try {
    // insert reports true only the first time, so a wrong read repeated every frame logs once per
    // key until the next Load clears the set.
    if (wrongTypeWarned.insert(key).second)
      Log::Warning(std::string("Store value read as ") + typeName + " holds " + TypeName(it->second.type) +
                   ", the default is used: " + KeyForErrors(key, !IsValidUtf8(key)));
  } catch (...) {
    // Out of memory for the warning: the read itself still gives the default.
  }
  return nullptr;
}

void KeyValueStore::Put(const std::string& key, Value value) {
  const auto it = values.find(key);
  if (it == values.end()) {
    values.emplace(key, std::move(value));
    dirty = true;
    return;
  }
  Value& old = it->second;
  // Floats are compared by their bits. Setting the same NaN twice is therefore no change, although
  // NaN != NaN, while going from 0.0 to -0.0 is one. Unused members hold defaults, so comparing
  // them all is harmless.
  const bool same = old.type == value.type && old.intValue == value.intValue &&
                    old.floatBits == value.floatBits && old.text == value.text;
  if (same) return;
  old = std::move(value);
  dirty = true;
}

int KeyValueStore::GetInt(const std::string& key, int def) const noexcept {
  const Value* value = Find(key, ValueType::Int, "an int");
  return value != nullptr ? value->intValue : def;
}

float KeyValueStore::GetFloat(const std::string& key, float def) const noexcept {
  const Value* value = Find(key, ValueType::Float, "a float");
  return value != nullptr ? FloatFromBits(value->floatBits) : def;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& def) const {
  const Value* value = Find(key, ValueType::String, "a string");
  return value != nullptr ? value->text : def;
}

void KeyValueStore::SetInt(const std::string& key, int value) {
  Value entry;
  entry.type = ValueType::Int;
  entry.intValue = value;
  Put(key, std::move(entry));
}

void KeyValueStore::SetFloat(const std::string& key, float value) noexcept {
  Value entry;
  entry.type = ValueType::Float;
  entry.floatBits = BitsFromFloat(value);
  Put(key, std::move(entry));
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
  Value entry;
  entry.type = ValueType::String;
  entry.text = value;
  Put(key, std::move(entry));
}

bool KeyValueStore::HasKey(const std::string& key) const noexcept { return values.find(key) != values.end(); }

KeyValueStore::ValueType KeyValueStore::TypeOf(const std::string& key) const noexcept {
  const auto it = values.find(key);
  return it == values.end() ? ValueType::None : it->second.type;
}

void KeyValueStore::DeleteKey(const std::string& key) {
  // Deleting a key that is not there leaves the store clean, so it does not cause a save.
  if (values.erase(key) > 0) dirty = true;
}

void KeyValueStore::DeleteAll() {
  if (values.empty()) return;
  values.clear();
  dirty = true;
}

// Returns copies, so the caller may delete keys while walking the list.
std::vector<std::string> KeyValueStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values.size());
  for (const auto& entry : values) keys.push_back(entry.first);
  return keys;
}

// Builds the document by hand in the layout Parse expects. Keys that are valid UTF-8 go under
// "values"; the rest go under "hexKeys", because a JSON string cannot hold arbitrary bytes.
std::string KeyValueStore::Serialize(const ValueMap& map) {
  std::string out;
  // Only an estimate to save reallocations; the string still grows when entries are longer.
  out.reserve(128 + map.size() * 64);
  out += "{\n  \"format\": \"";
  out += FormatName;
  out += "\",\n  \"version\": ";
  out += std::to_string(FormatVersion);

  auto appendEntry = [&out](const Value& value) {
    switch (value.type) {
      case ValueType::Int:
        out += "{\"t\": \"i\", \"v\": ";
        out += std::to_string(value.intValue);
        break;
      case ValueType::Float:
        out += "{\"t\": \"f\", \"v\": ";
        AppendFloat(out, value.floatBits);
        break;
      case ValueType::String:
      case ValueType::None:
        if (IsValidUtf8(value.text)) {
          out += "{\"t\": \"s\", \"v\": ";
          AppendQuoted(out, value.text);
        } else {
          out += "{\"t\": \"x\", \"v\": \"";
          AppendHex(out, value.text);
          out += '"';
        }
        break;
    }
    out += '}';
  };

  std::vector<const ValueMap::value_type*> hexKeyed;
  out += ",\n  \"values\": {";
  bool first = true;
  for (const auto& entry : map) {
    if (!IsValidUtf8(entry.first)) {
      // Set aside as pointers into map, which stays unchanged during this call, and written after
      // the first section is closed.
      hexKeyed.push_back(&entry);
      continue;
    }
    // The separator goes before each entry, so there is no trailing comma, which JSON forbids.
    out += first ? "\n    " : ",\n    ";
    first = false;
    AppendQuoted(out, entry.first);
    out += ": ";
    appendEntry(entry.second);
  }
  // With no entries the brace closes at once, giving "values": {}, which Parse accepts.
  out += first ? "}" : "\n  }";

  if (!hexKeyed.empty()) {
    out += ",\n  \"hexKeys\": {";
    first = true;
    for (const auto* entry : hexKeyed) {
      out += first ? "\n    \"" : ",\n    \"";
      first = false;
      AppendHex(out, entry->first);
      out += "\": ";
      appendEntry(entry->second);
    }
    out += "\n  }";
  }
  out += "\n}\n";
  return out;
}

// Separates two kinds of damage. A fault in the document itself returns false with problem set; a
// fault in one entry adds a line to damaged and still returns true. Every document check comes
// before the first entry is read, so map is empty whenever the result is false.
bool KeyValueStore::Parse(const std::string& text, ValueMap& map, std::string& problem,
                          std::vector<std::string>& damaged) {
  map.clear();
  StoreJson document;
  try {
    document = StoreJson::parse(text);
  } catch (const std::exception& error) {
    problem = "not valid JSON: " + ParseErrorText(error);
    return false;
  }

  if (!document.is_object()) {
    problem = "the top level is not a JSON object";
    return false;
  }
  const auto format = document.find("format");
  if (format == document.end() || !format->is_string() ||
      format->get_ref<const std::string&>() != FormatName) {
    problem = std::string("\"format\" is not \"") + FormatName + "\"";
    return false;
  }
  const auto version = document.find("version");
  if (version == document.end() || !version->is_number_integer()) {
    problem = "\"version\" is missing or not an integer";
    return false;
  }
  // The comparison follows the number's stored sign. Read as int64, 18446744073709551615 would
  // become -1 and pass as not newer.
  if (version->is_number_unsigned()
          ? version->get<std::uint64_t>() > static_cast<std::uint64_t>(FormatVersion)
          : version->get<std::int64_t>() > FormatVersion) {
    problem = "\"version\" " + version->dump() + " is newer than this game reads (" +
              std::to_string(FormatVersion) + ")";
    return false;
  }
  // Anything too large has been refused above, so the conversion fits; this catches 0 and negative
  // numbers.
  if (version->get<std::int64_t>() < 1) {
    problem = "\"version\" " + version->dump() + " is not valid";
    return false;
  }

  // A bad entry costs only itself: it is listed in damaged and the section goes on.
  auto readSection = [&map, &damaged](const StoreJson& section, bool hexKeys) {
    for (const auto& item : section.items()) {
      std::string key;
      const char* sectionName = hexKeys ? "hexKeys" : "values";
      if (!hexKeys) {
        key = item.key();
      } else if (!DecodeHex(item.key(), key)) {
        damaged.push_back(std::string(sectionName) + "[" + KeyForErrors(item.key(), false) +
                          "]: the key is not hex bytes");
        continue;
      }
      DecodedValue decoded;
      std::string entryProblem;
      if (!DecodeEntry(item.value(), decoded, entryProblem)) {
        std::string entry = sectionName;
        entry += '[';
        entry += KeyForErrors(key, hexKeys);
        entry += ']';
        // A problem that starts with a dot continues the path, as in values["coins"].v is not a
        // string; the others need a space, as in values["coins"] is not an object.
        if (entryProblem[0] != '.') entry += ' ';
        entry += entryProblem;
        damaged.push_back(std::move(entry));
        continue;
      }
      Value value;
      value.type = decoded.type;
      value.intValue = decoded.intValue;
      value.floatBits = decoded.floatBits;
      value.text = std::move(decoded.text);
      // Assignment overwrites, so if both sections hold the same key, the one from "hexKeys" wins
      // because it is read second.
      map[std::move(key)] = std::move(value);
    }
  };

  const auto section = document.find("values");
  if (section == document.end() || !section->is_object()) {
    problem = "\"values\" is missing or not an object";
    return false;
  }
  // Optional, since Serialize writes it only when needed. It is checked before either section is
  // read so that a bad one rejects the file with nothing loaded.
  const auto hexSection = document.find("hexKeys");
  if (hexSection != document.end() && !hexSection->is_object()) {
    problem = "\"hexKeys\" is not an object";
    return false;
  }
  readSection(*section, false);
  if (hexSection != document.end()) readSection(*hexSection, true);
  return true;
}

// Bad covers a file that cannot be opened or read as well as one that Parse refuses. The raw bytes
// stay in the result so that ReportDamagedEntries can copy exactly what was parsed. On a missing
// or unreadable file, map is left as it was.
KeyValueStore::FileRead KeyValueStore::ReadFile(const std::filesystem::path& path, ValueMap& map) {
  FileRead read;
  switch (AtomicFile::Read(path, read.bytes, read.problem)) {
    case AtomicFile::ReadStatus::Missing: read.state = FileState::Missing; return read;
    case AtomicFile::ReadStatus::Failed: read.state = FileState::Bad; return read;
    case AtomicFile::ReadStatus::Ok: break;
  }
  map.clear();
  if (!Parse(read.bytes, map, read.problem, read.damaged)) {
    map.clear();
    read.damaged.clear();
    read.state = FileState::Bad;
    return read;
  }
  read.state = FileState::Good;
  return read;
}

// Returns whether a copy of the file now exists. Load uses that to decide if the next save may
// skip making the damaged file its backup.
bool KeyValueStore::ReportDamagedEntries(const std::filesystem::path& path, const FileRead& read) {
  for (const std::string& entry : read.damaged)
    Log::Error("Store entry is damaged, skipped: " + path.string() + ": " + entry);
  std::string error;
  const std::filesystem::path copy = AtomicFile::CopyAside(path, read.bytes, "damaged", error);
  if (copy.empty()) {
    Log::Error("Store could not keep a copy of the damaged file: " + path.string() + ": " + error);
    return false;
  }
  Log::Warning("Store kept a copy of the damaged file: " + copy.string());
  return true;
}

KeyValueStore::LoadResult KeyValueStore::Open(std::filesystem::path path) {
  filePath = std::move(path);
  // Cleared here as well as in Load, because Load returns early on an empty path and would
  // otherwise leave the previous file's values in place.
  values.clear();
  dirty = false;
  fileTrusted = false;
  lastLoad = LoadResult::NoFile;
  return Load();
}

// Tries the main file, then the backup, then starts empty. Unsaved changes in memory are dropped,
// except in a store without a path, which keeps its values because there is nothing to read.
KeyValueStore::LoadResult KeyValueStore::Load() {
  if (filePath.empty()) {
    lastLoad = LoadResult::NoFile;
    return lastLoad;
  }
  values.clear();
  dirty = false;
  fileTrusted = false;
  keepBackupOnce = false;
  wrongTypeWarned.clear();

  const std::filesystem::path temp = AtomicFile::TempPath(filePath);
  // A leftover temp file may have been cut short at any byte, so it is deleted and not used as a
  // source of values.
  if (AtomicFile::Exists(temp)) {
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    Log::Warning("Store removed an unfinished save: " + temp.string() +
                 (ec ? " (could not delete it: " + ec.message() + ")" : std::string()));
  }

  const FileRead mainRead = ReadFile(filePath, values);
  const FileState main = mainRead.state;
  if (main == FileState::Good) {
    // Trusted, yet not rewritten until a real change: the damaged entries stay in it until then.
    fileTrusted = true;
    lastLoad = LoadResult::Loaded;
    if (!mainRead.damaged.empty()) {
      // If the copy was kept, the next save leaves the existing .bak alone, so the damaged file
      // does not replace it. If the copy failed, the flag stays false and that save turns the
      // damaged file into the backup, which preserves its skipped entries.
      keepBackupOnce = ReportDamagedEntries(filePath, mainRead);
      lastLoad = LoadResult::LoadedPartly;
    }
    return lastLoad;
  }
  if (main == FileState::Bad) {
    std::string moveError;
    // Moved out of the way so that the next save cannot overwrite data that someone may still want
    // to recover.
    const std::filesystem::path aside = AtomicFile::MoveAside(filePath, "corrupt", moveError);
    Log::Error(
        "Store file is damaged: " + filePath.string() + ": " + mainRead.problem +
        (aside.empty() ? "; could not move it aside: " + moveError : "; moved aside to " + aside.string()));
  }

  const std::filesystem::path backup = AtomicFile::BackupPath(filePath);
  // Unless neither file exists, the file on disk will not hold what memory holds.
  dirty = true;
  const FileRead backupRead = ReadFile(backup, values);
  const FileState second = backupRead.state;
  // fileTrusted stays false on this path, so the next Save asks for no backup and the .bak that
  // was just loaded survives it. dirty stays true so that this save really writes the main file
  // again.
  if (second == FileState::Good) {
    Log::Warning((main == FileState::Missing ? "Store file is missing, loaded its backup: "
                                             : "Store loaded its backup instead: ") +
                 backup.string());
    if (!backupRead.damaged.empty()) ReportDamagedEntries(backup, backupRead);
    lastLoad = LoadResult::LoadedBackup;
    return lastLoad;
  }
  if (second == FileState::Bad) {
    std::string moveError;
    const std::filesystem::path aside = AtomicFile::MoveAside(backup, "corrupt", moveError);
    Log::Error(
        (main == FileState::Missing ? "Store file is missing and its backup is damaged, starting empty: "
                                    : "Store backup is damaged too, starting empty: ") +
        backup.string() + ": " + backupRead.problem +
        (aside.empty() ? "; could not move it aside: " + moveError : "; moved aside to " + aside.string()));
    lastLoad = LoadResult::StartedEmpty;
    return lastLoad;
  }
  if (main == FileState::Bad) {
    Log::Error("Store has no backup, starting empty: " + backup.string());
    lastLoad = LoadResult::StartedEmpty;
    return lastLoad;
  }
  // Neither file exists: an empty store matches that.
  dirty = false;
  // The usual result of a first run.
  lastLoad = LoadResult::NoFile;
  return lastLoad;
}

// Holds do not nest: one release ends them, however many were asked for. Several Save calls made
// during a hold become a single write on release.
void KeyValueStore::HoldSaves(bool hold) {
  if (hold) {
    savesHeld = true;
    return;
  }
  // Lifted before Save is called, which would otherwise only mark itself due again.
  savesHeld = false;
  if (saveDue) {
    saveDue = false;
    Save();
  }
}

// Writes a save that is waiting without ending the hold. With nothing due it returns true and
// touches no file.
bool KeyValueStore::FlushHeldSave() {
  if (!saveDue) return true;
  saveDue = false;
  // The hold is lifted just for this one call and then put back as it was.
  const bool held = savesHeld;
  savesHeld = false;
  const bool ok = Save();
  savesHeld = held;
  return ok;
}

// A true result does not always mean the data is on disk: it also covers a held save, a store
// without a path and a store with nothing to write. False means that moving a file aside or
// writing failed, and the reason is in saveProblem.
bool KeyValueStore::Save() {
  if (savesHeld) {
    saveDue = true;
    return true;
  }
  if (filePath.empty()) return true;
  const bool present = AtomicFile::Exists(filePath);
  // All three conditions are needed. If the file was deleted while the store was clean, present is
  // false and the file is written again.
  if (!dirty && fileTrusted && present) return true;

  if (present && !fileTrusted) {
    // Not a file this store read or wrote; keep it rather than overwrite it.
    std::string moveError;
    const std::filesystem::path aside = AtomicFile::MoveAside(filePath, "displaced", moveError);
    if (aside.empty()) {
      SaveFailed(filePath.string() + ": could not move aside a file it did not write: " + moveError);
      return false;
    }
    Log::Warning("Store moved aside a file it did not write: " + filePath.string() + " -> " + aside.string());
  }

  std::string error;
  std::string warning;
  const std::string text = Serialize(values);
  if (Observer()) Observer()(filePath, text, false);
  // The current file becomes the backup only if this store knows it and no copy of its damage was
  // set aside. After loading from the backup fileTrusted is false, so the good .bak is kept.
  if (!AtomicFile::Write(
          filePath, text,
          fileTrusted && !keepBackupOnce ? AtomicFile::Backup::KeepPrevious : AtomicFile::Backup::None, error,
          warning)) {
    SaveFailed(filePath.string() + ": " + error);
    return false;
  }
  // The observer gets the same text before the write with false and after it with true; a failed
  // write gives only the first call.
  if (Observer()) Observer()(filePath, text, true);
  if (!warning.empty()) Log::Warning("Store saved without a backup: " + filePath.string() + ": " + warning);
  // The flags change only after a successful write, so a failed save stays dirty and the next Save
  // tries again.
  dirty = false;
  fileTrusted = true;
  keepBackupOnce = false;
  // A non-empty saveProblem marks a run of failures. Clearing it lets SaveFailed log the next one.
  if (!saveProblem.empty()) {
    saveProblem.clear();
    Log::Info("Progress is saved again: " + filePath.string());
  }
  // Called last, when the flags already describe the finished save.
  if (onWritten) onWritten();
  return true;
}

void KeyValueStore::SetSaveObserver(SaveObserver observer) { Observer() = std::move(observer); }

void KeyValueStore::SaveFailed(const std::string& reason) {
  // Once per run of failures: the game saves at every important change, often many times a second.
  if (saveProblem.empty()) Log::Error("Progress will not be saved: " + reason);
  // Updated on every failure, although only the first is logged, so it holds the latest reason.
  saveProblem = reason;
}

}  // namespace engine
