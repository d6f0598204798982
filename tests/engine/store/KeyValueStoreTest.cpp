/*
 * Exercises KeyValueStore: typed values in memory, the JSON file they are saved to, and what
 * happens when that file is damaged, missing or cannot be written. A fixture gives each test its
 * own folder under the temp directory. The usual flow is to fill a store, save it, perhaps spoil
 * the files on disk by hand, then open a second store on the same path, whose constructor loads
 * it, and compare contents through Dump. Files beside the main one matter throughout: the backup
 * from the previous save, the temp file of an unfinished one, and numbered copies of damaged data.
 */
#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/KeyValueStore.h"

namespace engine {
namespace {

using Type = KeyValueStore::ValueType;
using Load = KeyValueStore::LoadResult;

// noexcept: see KeyValueStore::GetFloat.
std::uint32_t Bits(float value) noexcept {
  // The bytes are copied, not converted, so -0.0 stays apart from 0.0 and a NaN keeps its payload.
  // For 1.0f the result is 0x3F800000.
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

float FromBits(std::uint32_t bits) noexcept {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Gives two lowercase digits for each byte, so "\xff\x01" becomes "ff01". The loop variable has to
// be unsigned: a signed char holding 0xff would reach the format as a negative int and print as a
// run of f digits. The buffer has room for two digits and the terminator.
std::string Hex(const std::string& bytes) {
  std::string out;
  char pair[4];
  for (unsigned char c : bytes) {
    std::snprintf(pair, sizeof pair, "%02x", c);
    out += pair;
  }
  return out;
}

// Every key with its type and exact value, for comparing whole stores.
std::string Dump(const KeyValueStore& store) {
  // Keys and strings go in as hex, so a space or newline inside them cannot be mistaken for the
  // separators of the dump. Floats go in as bits, so equal NaNs match and the two zeros differ.
  // The key coins with the int 100 gives the line "636f696e73 i 100".
  std::string out;
  for (const std::string& key : store.Keys()) {
    out += Hex(key);
    switch (store.TypeOf(key)) {
      case Type::Int: out += " i " + std::to_string(store.GetInt(key)); break;
      case Type::Float: out += " f " + std::to_string(Bits(store.GetFloat(key))); break;
      case Type::String: out += " s " + Hex(store.GetString(key)); break;
      case Type::None: out += " none"; break;
    }
    out += '\n';
  }
  return out;
}

void FillFirst(KeyValueStore& store) {
  store.SetInt("coins", 100);
  store.SetFloat("volume", 0.5f);
  store.SetString("name", "Ann");
}

// Differs from FillFirst in each shared value and adds level, so a dump shows which of the two
// saves was loaded.
void FillSecond(KeyValueStore& store) {
  store.SetInt("coins", 250);
  store.SetFloat("volume", 0.75f);
  store.SetString("name", "Bob");
  store.SetInt("level", 3);
}

std::string DumpOf(void (*fill)(KeyValueStore&)) {
  KeyValueStore store;
  fill(store);
  return Dump(store);
}

std::string FloatKey(std::size_t i) {
  // Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on "literal" + std::to_string().
  std::string key(1, 'f');
  key += std::to_string(i);
  return key;
}

class KeyValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("salvage-store-") + info->test_suite_name() + "-" + info->name() + "-" +
                       std::to_string(::getpid());
    // Names of parameterised tests contain slashes, which would turn one folder name into several
    // path levels.
    std::replace(name.begin(), name.end(), '/', '_');
    dir = std::filesystem::temp_directory_path() / name;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    file = dir / "progress.json";
  }

  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Binary mode keeps the bytes exactly as given, with no newline translation. ASSERT_TRUE returns
  // from this helper alone, so the calling test goes on after a failure.
  static void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
  }

  // Empty when the file is missing.
  static std::string ReadBytes(const std::filesystem::path& path) {
    std::string bytes;
    std::string error;
    AtomicFile::Read(path, bytes, error);
    return bytes;
  }

  std::vector<std::string> FileNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      names.push_back(entry.path().filename());
    // directory_iterator gives entries in no fixed order, so they are sorted before being compared
    // with a literal list.
    std::sort(names.begin(), names.end());
    return names;
  }

  // The folder itself stays, because WriteBytes does not create one. Loops over cases call this so
  // that numbered copies start from 1 again.
  void ClearFolder() {
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      std::filesystem::remove_all(entry.path());
  }

  std::filesystem::path Sibling(const std::string& suffix) const { return dir / ("progress.json" + suffix); }

  // A saved file holding FillSecond's values, with FillFirst's values in the backup.
  void SaveTwoGenerations() {
    // The second Save turns the first file into the backup. DeleteAll in between makes the latest
    // file hold FillSecond's values and nothing carried over.
    KeyValueStore store(file);
    FillFirst(store);
    ASSERT_TRUE(store.Save());
    store.DeleteAll();
    FillSecond(store);
    ASSERT_TRUE(store.Save());
  }

  std::filesystem::path dir;
  std::filesystem::path file;
};

TEST_F(KeyValueStoreTest, DefaultsTypesAndDeletion) {
  KeyValueStore store;
  EXPECT_TRUE(store.File().empty());
  EXPECT_EQ(store.GetInt("missing"), 0);
  EXPECT_EQ(store.GetInt("missing", 7), 7);
  EXPECT_EQ(store.GetFloat("missing", 1.5f), 1.5f);
  EXPECT_EQ(store.GetString("missing", "def"), "def");
  EXPECT_FALSE(store.HasKey("missing"));
  EXPECT_EQ(store.TypeOf("missing"), Type::None);

  store.SetInt("i", 5);
  store.SetFloat("f", 2.5f);
  store.SetString("s", "text");
  // Reading with the wrong type gives the default, whatever the stored value (and a warning).
  LogCapture log;
  EXPECT_EQ(store.GetFloat("i", -1.f), -1.f);
  EXPECT_EQ(store.GetString("i", "def"), "def");
  EXPECT_EQ(store.GetInt("f", -1), -1);
  EXPECT_EQ(store.GetString("f", "def"), "def");
  EXPECT_EQ(store.GetInt("s", -1), -1);
  EXPECT_EQ(store.GetFloat("s", -1.f), -1.f);
  EXPECT_EQ(store.GetInt("i"), 5);
  EXPECT_EQ(store.GetFloat("f"), 2.5f);
  EXPECT_EQ(store.GetString("s"), "text");

  // Setting another type replaces value and type.
  store.SetString("i", "now a string");
  EXPECT_EQ(store.TypeOf("i"), Type::String);
  EXPECT_EQ(store.GetInt("i", -1), -1);
  EXPECT_EQ(store.GetString("i"), "now a string");
  store.SetInt("s", 9);
  EXPECT_EQ(store.GetInt("s"), 9);
  EXPECT_EQ(store.Size(), 3u);

  store.DeleteKey("f");
  store.DeleteKey("never there");
  EXPECT_FALSE(store.HasKey("f"));
  EXPECT_EQ(store.GetFloat("f", 4.f), 4.f);
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"i", "s"}));
  store.DeleteAll();
  EXPECT_EQ(store.Size(), 0u);
  EXPECT_FALSE(store.HasKey("i"));

  // No file: saving succeeds and writes nothing.
  EXPECT_TRUE(store.Save());
  EXPECT_TRUE(FileNames().empty());
}

TEST_F(KeyValueStoreTest, DirtyFlagFollowsRealChanges) {
  KeyValueStore store(file);
  EXPECT_EQ(store.LastLoadResult(), Load::NoFile);
  EXPECT_FALSE(store.IsDirty());
  store.SetInt("a", 1);
  EXPECT_TRUE(store.IsDirty());
  ASSERT_TRUE(store.Save());
  EXPECT_FALSE(store.IsDirty());

  // Same type and value (float bits included) is not a change; anything else is.
  store.SetInt("a", 1);
  EXPECT_FALSE(store.IsDirty());
  // Removing a key that is not there changes nothing, so it must not make the store dirty.
  store.DeleteKey("missing");
  EXPECT_FALSE(store.IsDirty());
  // The number is still 1, but int and float are different types, so this counts as a change.
  store.SetFloat("a", 1.f);
  EXPECT_TRUE(store.IsDirty());
  ASSERT_TRUE(store.Save());
  store.SetFloat("a", 1.f);
  EXPECT_FALSE(store.IsDirty());
  store.SetFloat("a", -1.f);
  EXPECT_TRUE(store.IsDirty());
  ASSERT_TRUE(store.Save());

  // A clean Save still puts the file back if it vanished.
  std::filesystem::remove(file);
  ASSERT_TRUE(store.Save());
  KeyValueStore reopened(file);
  EXPECT_EQ(reopened.GetFloat("a"), -1.f);
}

TEST_F(KeyValueStoreTest, HeldSavesWriteOnlyWhenFlushedOrReleased) {
  KeyValueStore store(file);
  store.HoldSaves(true);
  store.SetInt("a", 1);
  // During a hold Save writes nothing and still returns true; it notes that a save is due, and the
  // dirty flag stays set until the write happens.
  EXPECT_TRUE(store.Save());
  EXPECT_FALSE(std::filesystem::exists(file)) << "held: nothing written yet";
  EXPECT_TRUE(store.IsDirty());
  EXPECT_TRUE(store.FlushHeldSave());
  EXPECT_EQ(KeyValueStore(file).GetInt("a"), 1) << "the due save is written";
  EXPECT_TRUE(store.SavesHeld());

  store.SetInt("a", 2);
  // The change to 2 stays in memory: a flush follows up a Save that was asked for, not a dirty
  // store.
  EXPECT_TRUE(store.FlushHeldSave()) << "no Save() asked since: nothing due";
  EXPECT_EQ(KeyValueStore(file).GetInt("a"), 1);
  store.Save();
  store.SetInt("a", 3);  // changed after the Save() that was noted: the write takes it too
  store.HoldSaves(false);
  EXPECT_EQ(KeyValueStore(file).GetInt("a"), 3) << "ending the hold writes the due save";
  EXPECT_FALSE(store.IsDirty());
}

TEST_F(KeyValueStoreTest, SaveThenReopen) {
  {
    // This store is destroyed at the end of the block with a change still pending, so the reopened
    // one also shows that destruction does not save.
    KeyValueStore store(file);
    store.SetInt("keySaveCurrentStoreBuilding_R1_B2_YBRICK", 12);
    store.SetInt("min", std::numeric_limits<int>::min());
    store.SetInt("max", std::numeric_limits<int>::max());
    store.SetFloat("speed", 1.25f);
    store.SetString("player", "Ann");
    ASSERT_TRUE(store.Save());
    // Not saved: must not be in the file.
    store.SetInt("unsaved", 1);
  }
  KeyValueStore store(file);
  EXPECT_EQ(store.LastLoadResult(), Load::Loaded);
  EXPECT_EQ(store.GetInt("keySaveCurrentStoreBuilding_R1_B2_YBRICK"), 12);
  EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(store.GetFloat("speed"), 1.25f);
  EXPECT_EQ(store.GetString("player"), "Ann");
  EXPECT_FALSE(store.HasKey("unsaved"));
  EXPECT_FALSE(store.IsDirty());

  // Only the file: no temp file, no backup after a first save.
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"progress.json"}));

  // The second save keeps the first as the backup.
  const std::string firstSave = ReadBytes(file);
  store.SetInt("max", 0);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadBytes(AtomicFile::BackupPath(file)), firstSave);
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"progress.json", "progress.json.bak"}));

  // Load drops unsaved changes.
  store.SetInt("max", 5);
  EXPECT_EQ(store.Load(), Load::Loaded);
  EXPECT_EQ(store.GetInt("max"), 0);
}

TEST_F(KeyValueStoreTest, ArbitraryBytesInKeysAndStringsRoundTrip) {
  // Lengths are passed for the texts with a NUL inside, since the constructor from a plain literal
  // would stop at it; "nul\0inside" is 10 bytes long. The invalid UTF-8 entries are ones that JSON
  // text cannot carry as they are, so they need the store's hex form.
  const std::vector<std::string> texts = {
      "",
      "plain",
      "with \"quotes\" and 'single'",
      "back\\slash\\",
      "line\nbreak\ttab\rreturn",
      std::string("nul\0inside", 10),
      std::string("\xff\x00", 2),
      "\x01\x1f\x7f control",
      "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",  // valid UTF-8: 2, 3 and 4 bytes
      "\xc0\x80",                                   // overlong NUL
      "\xed\xa0\x80",                               // an encoded surrogate
      "\xf4\x90\x80\x80",                           // above U+10FFFF
      "cut \xe2\x82",                               // truncated sequence
      "\x80 lone continuation",
      "{\"t\": \"i\", \"v\": 1}",
      std::string(1000, 'k'),
  };
  KeyValueStore expected;
  {
    KeyValueStore store(file);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      // Each text serves as a key and the next one as its value, wrapping round so that the last,
      // 1000 letters k, gets the empty string. The int keys repeat each text behind a prefix,
      // which puts the same awkward bytes in keys of another type.
      store.SetString(texts[i], texts[(i + 1) % texts.size()]);
      expected.SetString(texts[i], texts[(i + 1) % texts.size()]);
      store.SetInt("int:" + texts[i], static_cast<int>(i));
      expected.SetInt("int:" + texts[i], static_cast<int>(i));
    }
    ASSERT_TRUE(store.Save());
  }

  // The file is strict JSON (nlohmann rejects invalid UTF-8) and readable by eye.
  const std::string saved = ReadBytes(file);
  const nlohmann::json document = nlohmann::json::parse(saved);
  EXPECT_EQ(document["format"], "salvage-isles-store");
  EXPECT_EQ(document["version"], 1);
  // Fixes the layout as well as the content: one entry to a line, indented by four spaces, with
  // quotes escaped. The value is the text that follows "plain" in the list.
  EXPECT_NE(saved.find(R"(    "plain": {"t": "s", "v": "with \"quotes\" and 'single'"},)"), std::string::npos)
      << saved;
  EXPECT_TRUE(document.contains("hexKeys"));

  KeyValueStore store(file);
  EXPECT_EQ(store.LastLoadResult(), Load::Loaded);
  EXPECT_EQ(Dump(store), Dump(expected));
  EXPECT_EQ(store.GetString(std::string("\xff\x00", 2)), texts[7]);
}

TEST_F(KeyValueStoreTest, FloatsRoundTripBitForBit) {
  // Chosen edge values come first, then a sweep of 2^14 patterns spaced 0x40000 apart, which
  // together span the 32-bit range. The extra term in the sweep varies the low bits; it is at most
  // 0x1357 * 30 = 148530, below the spacing of 262144, so no two sweep patterns coincide. 16777217
  // is 2^24 + 1, which a float cannot hold and which rounds to 16777216.
  std::vector<std::uint32_t> patterns = {
      Bits(0.f),       Bits(-0.f),       Bits(1.f),     Bits(-1.f),     Bits(0.1f),
      Bits(1.f / 3.f), Bits(16777217.f), Bits(FLT_MIN), Bits(-FLT_MIN), 0x00000001u,  // smallest denormal
      0x007FFFFFu,     0x80000001u,      Bits(FLT_MAX), Bits(-FLT_MAX), Bits(FLT_EPSILON),
      0x7F800000u,     0xFF800000u,                                                   // infinities
      0x7FC00000u,     0xFFC00000u,      0x7FC12345u,   0x7F800001u,    0xFFFFFFFFu,  // NaNs
  };
  // Plus a spread over the whole bit space.
  for (std::uint32_t i = 0; i < (1u << 14); ++i) patterns.push_back(i * 0x40000u + 0x1357u * (i % 31));

  KeyValueStore expected;
  {
    KeyValueStore store(file);
    for (std::size_t i = 0; i < patterns.size(); ++i) {
      store.SetFloat(FloatKey(i), FromBits(patterns[i]));
      expected.SetFloat(FloatKey(i), FromBits(patterns[i]));
    }
    ASSERT_TRUE(store.Save());
  }
  const std::string saved = ReadBytes(file);
  EXPECT_TRUE(nlohmann::json::accept(saved)) << "NaN and inf must not break the JSON";
  // The number in a key is the index in patterns, so f0 is 0.0, f1 is -0.0 and f4 is 0.1. The sign
  // of zero has to be written, or the bit comparison below would fail for f1.
  EXPECT_NE(saved.find("\"f0\": {\"t\": \"f\", \"v\": 0.0}"), std::string::npos);
  EXPECT_NE(saved.find("\"f1\": {\"t\": \"f\", \"v\": -0.0}"), std::string::npos);
  EXPECT_NE(saved.find("\"f4\": {\"t\": \"f\", \"v\": 0.1}"), std::string::npos) << "shortest text";
  // JSON has no literal for infinities or NaNs, so they are stored as strings. For a NaN the eight
  // hex digits are its bits, which preserves sign and payload.
  EXPECT_NE(saved.find("\"v\": \"-inf\""), std::string::npos);
  EXPECT_NE(saved.find("\"v\": \"nan:7fc12345\""), std::string::npos);

  KeyValueStore store(file);
  ASSERT_EQ(store.LastLoadResult(), Load::Loaded);
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    // Bits are compared, not floats, because a NaN is unequal to itself and 0.0 equals -0.0.
    std::uint32_t want = patterns[i];
    std::uint32_t got = Bits(store.GetFloat(FloatKey(i)));
#if defined(__EMSCRIPTEN__)
    // WebAssembly may quiet a signalling NaN when a float crosses a call boundary; the payload
    // survives either way.
    if ((want & 0x7F800000u) == 0x7F800000u && (want & 0x007FFFFFu) != 0) {
      // This is the quiet bit. Setting it on both sides lets 0x7F800001 and its quieted form
      // 0x7FC00001 count as equal, while a difference in another bit still fails.
      want |= 0x00400000u;
      got |= 0x00400000u;
    }
#endif
    ASSERT_EQ(got, want) << i;
  }
  EXPECT_EQ(Dump(store), Dump(expected));
}

// Hand-edited or damaged files: each must be set aside, logged with what is wrong, and the backup used.
TEST_F(KeyValueStoreTest, DamagedFileIsSetAsideAndBackupLoaded) {
  const std::string head = R"({"format": "salvage-isles-store", "version": 1, )";
  struct Case {
    std::string text;
    std::string problem;
  };
  // These cases damage the document as a whole, so nothing is taken from the file. That goes for a
  // bad hexKeys too, even where values holds a good entry k.
  const Case cases[] = {
      {"not json at all", "not valid JSON: parse error at line 1, column 2"},
      {"", "not valid JSON"},
      {head + R"("values": {}} trailing)", "not valid JSON"},
      {head + "\"values\": {\"k\xff\": {\"t\": \"i\", \"v\": 1}}}", "not valid JSON"},
      {"[1, 2]", "the top level is not a JSON object"},
      {R"({"format": "other", "version": 1, "values": {}})", "\"format\" is not \"salvage-isles-store\""},
      {R"({"version": 1, "values": {}})", "\"format\""},
      {R"({"format": "salvage-isles-store", "version": 2, "values": {}})", "\"version\" 2 is newer"},
      {R"({"format": "salvage-isles-store", "version": "1", "values": {}})", "\"version\" is missing"},
      {R"({"format": "salvage-isles-store", "version": 0, "values": {}})", "\"version\" 0 is not valid"},
      {head + R"("values": []})", "\"values\" is missing or not an object"},
      {head + R"("other": {}})", "\"values\" is missing"},
      {head + R"("values": {}, "hexKeys": []})", "\"hexKeys\" is not an object"},
      {head + R"("values": {"k": {"t": "i", "v": 1}}, "hexKeys": 5})", "\"hexKeys\" is not an object"},
  };
  {
    KeyValueStore store(file);
    FillFirst(store);
    ASSERT_TRUE(store.Save());
  }
  const std::string good = ReadBytes(file);
  const std::filesystem::path backup = AtomicFile::BackupPath(file);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ClearFolder();
    WriteBytes(backup, good);
    WriteBytes(file, c.text);

    LogCapture log;
    KeyValueStore store(file);
    EXPECT_EQ(store.LastLoadResult(), Load::LoadedBackup);
    EXPECT_EQ(Dump(store), DumpOf(FillFirst));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Store file is damaged: " + file.string() + ": " + c.problem))
        << (log.Records().empty() ? std::string("no log") : log.Records().front().message);
    // Nothing is lost: the damaged bytes are kept as they were, the backup is untouched.
    EXPECT_EQ(ReadBytes(Sibling(".corrupt-1")), c.text);
    EXPECT_EQ(ReadBytes(backup), good);
    // The damaged file was moved, not copied, so its place is free until the next save.
    EXPECT_FALSE(std::filesystem::exists(file));

    // The next save writes a good file and keeps the backup.
    ASSERT_TRUE(store.Save());
    // Save wrote the file though no value had been set since loading. The backup keeps its bytes,
    // as there was no good file in place to take over that role.
    EXPECT_EQ(ReadBytes(backup), good);
    KeyValueStore reopened(file);
    EXPECT_EQ(reopened.LastLoadResult(), Load::Loaded);
    EXPECT_EQ(Dump(reopened), DumpOf(FillFirst));
  }
}

// One entry of the wrong shape costs only that entry: the rest loads, each bad one is logged by key,
// a copy of the file is kept, and the file is not written over until a real change is saved.
TEST_F(KeyValueStoreTest, DamagedEntryCostsOnlyThatEntry) {
  const std::string head = R"({"format": "salvage-isles-store", "version": 1, "values": {)"
                           R"("coins": {"t": "i", "v": 250}, )";
  const std::string tail = R"(, "name": {"t": "s", "v": "Ann"}}, "hexKeys": {"ff01": {"t": "i", "v": 7}}})";
  struct Case {
    std::string entry;  // the damaged entry, between two good ones
    std::string problem;
  };
  // The two big integers are one past either end of the 32-bit range. nan:3f800000 holds the bits
  // of 1.0, which is no NaN. Type x carries a string as hex, so "abc" fails for its odd length and
  // "zz" for its digits.
  const Case cases[] = {
      {R"("k": 5)", "values[\"k\"] is not an object"},
      {R"("k": {"v": 5})", "values[\"k\"] has no type string"},
      {R"("k": {"t": "i"})", "values[\"k\"] has no value"},
      {R"("k": {"t": "q", "v": 5})", "values[\"k\"].t is not one of"},
      {R"("k": {"t": "i", "v": 1.5})", "values[\"k\"].v is not a 32-bit integer"},
      {R"("k": {"t": "i", "v": 2147483648})", "values[\"k\"].v is not a 32-bit integer"},
      {R"("k": {"t": "i", "v": -2147483649})", "values[\"k\"].v is not a 32-bit integer"},
      {R"("k": {"t": "i", "v": "5"})", "values[\"k\"].v is not a 32-bit integer"},
      {R"("k": {"t": "f", "v": "fast"})", "values[\"k\"].v is not a float"},
      {R"("k": {"t": "f", "v": "nan:3f800000"})", "values[\"k\"].v is not a float"},
      {R"("k": {"t": "s", "v": 5})", "values[\"k\"].v is not a string"},
      {R"("k": {"t": "s", "v": null})", "values[\"k\"].v is not a string"},
      {R"("k": {"t": "x", "v": "abc"})", "values[\"k\"].v is not hex bytes"},
      {R"("k": {"t": "x", "v": "zz"})", "values[\"k\"].v is not hex bytes"},
  };
  KeyValueStore expected;
  expected.SetInt("coins", 250);
  expected.SetString("name", "Ann");
  expected.SetInt(std::string("\xff\x01", 2), 7);
  // A valid but empty store serves as the backup. Loading the damaged file in part has to win over
  // it, or coins and name would be gone.
  const std::string older = R"({"format": "salvage-isles-store", "version": 1, "values": {}})";

  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    ClearFolder();
    const std::string text = head + c.entry + tail;
    WriteBytes(file, text);
    WriteBytes(AtomicFile::BackupPath(file), older);

    LogCapture log;
    KeyValueStore store(file);
    EXPECT_EQ(store.LastLoadResult(), Load::LoadedPartly);
    EXPECT_EQ(Dump(store), Dump(expected));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Store entry is damaged, skipped: " + file.string() + ": " + c.problem))
        << (log.Records().empty() ? std::string("no log") : log.Records().front().message);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // A copy this time, not a move: the damaged file stays in place and still holds this text
    // after the save below.
    EXPECT_EQ(ReadBytes(Sibling(".damaged-1")), text);

    // Saves without a real change leave the original alone, and so do writes of the same value.
    store.SetInt("coins", 250);
    ASSERT_TRUE(store.Save());
    // coins was already 250, so there was nothing to save and the damaged file must not be
    // rewritten without its bad entry.
    EXPECT_EQ(ReadBytes(file), text);
    EXPECT_EQ(ReadBytes(AtomicFile::BackupPath(file)), older);

    // A real change replaces the file; the older backup stays, as it may hold the damaged entry.
    store.SetInt("coins", 251);
    ASSERT_TRUE(store.Save());
    // Normally a save turns the old file into the backup. Here the old file is the damaged one, of
    // which a copy exists already, so the backup is left alone.
    EXPECT_EQ(ReadBytes(AtomicFile::BackupPath(file)), older);
    EXPECT_EQ(ReadBytes(Sibling(".damaged-1")), text);
    const std::string repaired = ReadBytes(file);
    // The exception holds for the one save that replaced the damaged file; with this next one the
    // previous file becomes the backup again.
    store.SetInt("coins", 252);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadBytes(AtomicFile::BackupPath(file)), repaired) << "later saves keep the backup as usual";
    KeyValueStore reopened(file);
    EXPECT_EQ(reopened.LastLoadResult(), Load::Loaded);
    EXPECT_EQ(reopened.GetInt("coins"), 252);
    EXPECT_EQ(reopened.GetString("name"), "Ann");
  }

  // Several bad entries, a bad hex key among them: each is named; the next load of the still damaged
  // file keeps a second copy beside the first.
  ClearFolder();
  const std::string several = R"({"format": "salvage-isles-store", "version": 1, "values": {)"
                              R"("a": {"t": "i", "v": "1"}, "b": 2, "c": {"t": "i", "v": 3}}, )"
                              R"("hexKeys": {"f": {"t": "i", "v": 1}, "ff": {"t": "i"}}})";
  WriteBytes(file, several);
  // Nothing is saved in the first round, so the second opens the same damaged file and has to find
  // the next free number.
  for (const char* copy : {".damaged-1", ".damaged-2"}) {
    LogCapture log;
    KeyValueStore store(file);
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"c"}));
    // One error each for a, b, f and ff; c is the sole good entry. The key f fails because a byte
    // takes two hex digits.
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "values[\"a\"].v is not a 32-bit integer"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "values[\"b\"] is not an object"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "hexKeys[\"f\"]: the key is not hex"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "hexKeys[\"ff\"] has no value"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Store kept a copy of the damaged file: " + Sibling(copy).string()));
    EXPECT_EQ(ReadBytes(Sibling(copy)), several);
  }
  EXPECT_EQ(ReadBytes(file), several);

  // A damaged entry in a backup that is loaded is logged and the backup copied before a later save
  // turns it over.
  ClearFolder();
  WriteBytes(AtomicFile::BackupPath(file), several);
  LogCapture log;
  KeyValueStore store(file);
  EXPECT_EQ(store.LastLoadResult(), Load::LoadedBackup);
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"c"}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Store entry is damaged, skipped: " +
                                                AtomicFile::BackupPath(file).string() + ": values[\"b\"]"));
  // The name is built on the backup's own, progress.json.bak, so copies of the file and of its
  // backup do not collide.
  EXPECT_EQ(ReadBytes(Sibling(".bak.damaged-1")), several);
}

TEST_F(KeyValueStoreTest, WrongTypeReadWarnsOncePerKey) {
  KeyValueStore store;
  store.SetString("coins", "250");
  store.SetInt("volume", 1);
  LogCapture log;
  EXPECT_EQ(store.GetInt("coins", 5), 5);
  EXPECT_EQ(store.GetInt("coins", 5), 5);
  EXPECT_EQ(store.GetFloat("coins", 1.f), 1.f);
  EXPECT_EQ(store.GetFloat("volume", 2.f), 2.f);
  EXPECT_EQ(store.GetString("volume", "d"), "d");
  // Right types and missing keys are not worth a word.
  EXPECT_EQ(store.GetString("coins"), "250");
  EXPECT_EQ(store.GetInt("missing", 3), 3);
  // Three wrong reads of coins and two of volume come to two warnings, one for each key. Reading
  // coins as a float after the int reads does not warn again, and the text describes the first
  // wrong read.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "Store value read as an int holds a string, the default is used: \"coins\""));
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "Store value read as a float holds an int, the default is used: \"volume\""));
}

TEST_F(KeyValueStoreTest, TruncatedAtEveryOffsetLoadsBackup) {
  SaveTwoGenerations();
  const std::string latest = ReadBytes(file);
  const std::string previous = ReadBytes(AtomicFile::BackupPath(file));
  ASSERT_NE(latest, previous);
  // Cutting only the trailing newline leaves the complete document.
  const std::size_t complete = latest.rfind('}') + 1;

  // Tries each shorter length, from 0 up to one byte less than the file. Below complete the
  // closing brace is missing, so the text cannot parse and the backup has to be used. With a
  // single newline after the brace, just the last length takes the other branch.
  for (std::size_t size = 0; size < latest.size(); ++size) {
    SCOPED_TRACE("truncated to " + std::to_string(size) + " bytes");
    ClearFolder();
    WriteBytes(AtomicFile::BackupPath(file), previous);
    WriteBytes(file, latest.substr(0, size));

    LogCapture log;
    KeyValueStore store(file);
    if (size >= complete) {
      EXPECT_EQ(store.LastLoadResult(), Load::Loaded);
      EXPECT_EQ(Dump(store), DumpOf(FillSecond));
      EXPECT_EQ(log.Count(LogLevel::Error), 0);
      continue;
    }
    EXPECT_EQ(store.LastLoadResult(), Load::LoadedBackup);
    EXPECT_EQ(Dump(store), DumpOf(FillFirst));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Store file is damaged: " + file.string()));
    EXPECT_EQ(ReadBytes(Sibling(".corrupt-1")), latest.substr(0, size));
  }
}

TEST_F(KeyValueStoreTest, BadBackupTooStartsEmptyAndKeepsBoth) {
  SaveTwoGenerations();
  WriteBytes(file, "garbage one");
  WriteBytes(AtomicFile::BackupPath(file), "{\"format\": ");
  {
    LogCapture log;
    KeyValueStore store(file);
    EXPECT_EQ(store.LastLoadResult(), Load::StartedEmpty);
    EXPECT_EQ(store.Size(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Store file is damaged: " + file.string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Store backup is damaged too, starting empty: " +
                                                  AtomicFile::BackupPath(file).string() +
                                                  ": not valid JSON"));
    EXPECT_EQ(ReadBytes(Sibling(".corrupt-1")), "garbage one");
    // The backup is set aside under its own name too, so the bytes of both files are kept when the
    // store starts empty.
    EXPECT_EQ(ReadBytes(Sibling(".bak.corrupt-1")), "{\"format\": ");

    // The game goes on and saves.
    store.SetInt("coins", 1);
    ASSERT_TRUE(store.Save());
  }
  // A second mishap takes the next free numbers; earlier ones stay.
  WriteBytes(file, "garbage two");
  {
    LogCapture log;
    KeyValueStore store(file);
    // The save above had no earlier file to keep, so there is no backup to fall back on this time.
    EXPECT_EQ(store.LastLoadResult(), Load::StartedEmpty);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Store has no backup, starting empty"));
  }
  EXPECT_EQ(ReadBytes(Sibling(".corrupt-1")), "garbage one");
  EXPECT_EQ(ReadBytes(Sibling(".corrupt-2")), "garbage two");
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"progress.json.bak.corrupt-1", "progress.json.corrupt-1",
                                                   "progress.json.corrupt-2"}));
}

TEST_F(KeyValueStoreTest, CrashDuringSaveLosesNothing) {
  SaveTwoGenerations();
  const std::filesystem::path temp = AtomicFile::TempPath(file);
  const std::string latest = ReadBytes(file);

  // Crash while the temp file was being written: the saved file is intact, the temp file goes.
  WriteBytes(temp, latest.substr(0, latest.size() / 2));
  {
    // Opening the store removes the half-written temp file and warns. It is not logged as an
    // error, since the saved file itself is intact.
    LogCapture log;
    KeyValueStore store(file);
    EXPECT_EQ(store.LastLoadResult(), Load::Loaded);
    EXPECT_EQ(Dump(store), DumpOf(FillSecond));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Store removed an unfinished save: " + temp.string()));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
  }
  EXPECT_FALSE(std::filesystem::exists(temp));

  // Where hard links are missing, a crash between the two renames leaves only the backup and the temp
  // file: the backup (the last completed save) is loaded.
  std::filesystem::rename(file, AtomicFile::BackupPath(file));
  // The rename above replaced the first generation, so the backup now holds FillSecond's values.
  // The temp file is a complete, readable document this time and must still not be loaded, since
  // its save was never finished.
  WriteBytes(temp, "{\"format\": \"salvage-isles-store\", \"version\": 1, \"values\": {}}");
  {
    LogCapture log;
    KeyValueStore store(file);
    EXPECT_EQ(store.LastLoadResult(), Load::LoadedBackup);
    EXPECT_EQ(Dump(store), DumpOf(FillSecond));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Store file is missing, loaded its backup"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Puts the main file back from the backup's values; the store opened next has to find it
    // there.
    ASSERT_TRUE(store.Save());
  }
  KeyValueStore store(file);
  EXPECT_EQ(store.LastLoadResult(), Load::Loaded);
  EXPECT_EQ(Dump(store), DumpOf(FillSecond));
}

TEST_F(KeyValueStoreTest, MissingFileIsAFreshStoreAndSaveCreatesFolders) {
  const std::filesystem::path nested = dir / "a" / "b" / "store.json";
  LogCapture log;
  KeyValueStore store(nested);
  EXPECT_EQ(store.LastLoadResult(), Load::NoFile);
  EXPECT_EQ(store.Size(), 0u);
  // A first start is normal, so neither the missing file nor the folders made later are worth a
  // log line.
  EXPECT_TRUE(log.Records().empty());
  store.SetString("k", "v");
  ASSERT_TRUE(store.Save());
  EXPECT_TRUE(std::filesystem::is_regular_file(nested));
  EXPECT_TRUE(log.Records().empty());
}

TEST_F(KeyValueStoreTest, UnwritableFolderIsReportedOnceUntilSavingWorksAgain) {
  // A file where a folder should be: fails the same way for root, unlike permissions.
  WriteBytes(dir / "blocker", "not a folder");
  const std::filesystem::path blocked = dir / "blocker" / "store.json";
  LogCapture log;
  KeyValueStore store(blocked);
  EXPECT_EQ(store.LastLoadResult(), Load::NoFile);
  EXPECT_TRUE(store.SaveProblem().empty());
  store.SetInt("coins", 42);
  // The failure costs nothing in memory: the value stays readable and the store stays dirty, so a
  // later Save tries again.
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Progress will not be saved: " + blocked.string() + ": cannot"));
  EXPECT_NE(store.SaveProblem().find(blocked.string()), std::string::npos) << store.SaveProblem();
  EXPECT_EQ(store.GetInt("coins"), 42);
  EXPECT_TRUE(store.IsDirty());

  // The next save points retry quietly.
  for (int i = 0; i < 5; ++i) {
    // Sets 43 to 47 over the five rounds. None of them reaches the disk, and 47 is the value found
    // once saving works.
    store.SetInt("coins", 43 + i);
    EXPECT_FALSE(store.Save());
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_FALSE(store.SaveProblem().empty());

  // Saving works again: said once, the problem is gone, and a later failure is reported anew.
  std::filesystem::remove(dir / "blocker");
  EXPECT_TRUE(store.Save());
  EXPECT_TRUE(store.SaveProblem().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Progress is saved again: " + blocked.string()));
  EXPECT_EQ(KeyValueStore(blocked).GetInt("coins"), 47);
  store.SetInt("coins", 1);
  EXPECT_TRUE(store.Save());
  int savedAgain = 0;
  // rfind with position 0 tests whether the message begins with the text; the comparison adds 1
  // for a match and 0 otherwise.
  for (const LogRecord& record : log.Records())
    savedAgain += record.message.rfind("Progress is saved again", 0) == 0;
  EXPECT_EQ(savedAgain, 1);

  // blocker is now a folder with a saved file in it, hence remove_all where remove was enough
  // before.
  std::filesystem::remove_all(dir / "blocker");
  WriteBytes(dir / "blocker", "not a folder");
  store.SetInt("coins", 2);
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(KeyValueStoreTest, WrittenHookRunsOnlyAfterAWriteThatWorked) {
  // The browser syncs its folder from this hook: on a write, never for a save with nothing to
  // write (which would sync for nothing) nor for a failed one (the folder holds nothing new).
  WriteBytes(dir / "blocker", "not a folder");
  const std::filesystem::path blocked = dir / "blocker" / "store.json";
  int written = 0;
  LogCapture log;
  KeyValueStore store(blocked);
  // The hook opens a second store on the same path, so it sees the new value just if the file is
  // complete and in place by the time it runs.
  store.SetOnWritten([&] {
    ++written;
    EXPECT_EQ(KeyValueStore(blocked).GetInt("coins"), store.GetInt("coins")) << "the file is complete first";
  });
  store.SetInt("coins", 5);
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(written, 0);
  std::filesystem::remove(dir / "blocker");
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(written, 1);
  // Nothing changed since the last save, so nothing is written and the count stays at 1.
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(written, 1);
  store.SetInt("coins", 6);
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(written, 2);
}

TEST_F(KeyValueStoreTest, SaveMovesAsideAFileItDidNotLoad) {
  KeyValueStore store(file);
  ASSERT_EQ(store.LastLoadResult(), Load::NoFile);
  // Another writer puts a file there after the store was opened.
  WriteBytes(file, "someone else's data");
  // The store started with no file, so what is there now is not its own earlier save. It may not
  // be overwritten, nor pass for a backup, and is moved to a numbered name instead.
  store.SetInt("coins", 1);
  LogCapture log;
  ASSERT_TRUE(store.Save());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Store moved aside a file it did not write"));
  EXPECT_EQ(ReadBytes(Sibling(".displaced-1")), "someone else's data");
  EXPECT_FALSE(std::filesystem::exists(AtomicFile::BackupPath(file)));
  EXPECT_EQ(KeyValueStore(file).GetInt("coins"), 1);
}

TEST_F(KeyValueStoreTest, CurrentStore) {
  // With no store set, Current gives a fallback store that has no file.
  KeyValueStore& fallback = KeyValueStore::Current();
  EXPECT_TRUE(fallback.File().empty());
  {
    KeyValueStore store(file);
    // SetCurrent takes a pointer to a store that lives in this block. The store has to withdraw
    // itself when destroyed, or Current would hand out a reference to a dead object.
    KeyValueStore::SetCurrent(&store);
    EXPECT_EQ(&KeyValueStore::Current(), &store);
    KeyValueStore::Current().SetInt("coins", 3);
    EXPECT_EQ(store.GetInt("coins"), 3);
  }
  EXPECT_EQ(&KeyValueStore::Current(), &fallback) << "a destroyed store stops being current";
  KeyValueStore other;
  KeyValueStore::SetCurrent(&other);
  // Null goes back to the fallback, and does so while other is still alive.
  KeyValueStore::SetCurrent(nullptr);
  EXPECT_EQ(&KeyValueStore::Current(), &fallback);
}

}  // namespace
}  // namespace engine
