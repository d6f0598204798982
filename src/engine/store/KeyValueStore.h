#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Typed values by key: 32-bit ints, 32-bit floats and strings. The game keeps all of the player's
// progress here.
//
// Values live in memory; Save() writes the whole store to one JSON file, crash-safe (see AtomicFile):
// temp file, fsync, previous file kept as <file>.bak, rename. Nothing reaches the disk before Save().
// A default-constructed store has no file: Save() writes nothing and returns true.
//
// Reading a key as another type than it holds returns the default and logs a warning (once per key
// and load); setting a key with another type replaces the value and its type. Keys and strings are arbitrary
// bytes (embedded NULs and invalid UTF-8 included) and come back exactly; floats come back bit for bit (-0,
// denormals, inf, NaN payloads). (Under emscripten, a signalling NaN handed through a call that may throw is
// quietened by the JS exception glue before it reaches the store; the store's own float accessors are
// noexcept for this.)
//
// File layout (human-readable; one entry per line, keys sorted by bytes):
//   {
//     "format": "salvage-isles-store",
//     "version": 1,
//     "values": {
//       "blob": {"t": "x", "v": "ff00"},
//       "coins": {"t": "i", "v": 250},
//       "name": {"t": "s", "v": "Ann"},
//       "volume": {"t": "f", "v": 0.8}
//     },
//     "hexKeys": {
//       "ff01": {"t": "i", "v": 1}
//     }
//   }
// t is i (int), f (float), s (string) or x (string that is not valid UTF-8, as hex bytes). A finite
// float is a JSON number with enough digits to read back exactly; the others are the strings "inf",
// "-inf" and "nan:<8 hex digits of the bit pattern>". Keys that are not valid UTF-8 go in "hexKeys",
// hex-encoded; "hexKeys" is left out when empty.
//
// Loading never fails. A damaged entry costs only that entry: a value of the wrong shape (an int
// stored as a string, a value without its {"t", "v"} wrapper, a hex key that is not hex) is skipped
// with an error naming its key and what is wrong, every well-formed entry is loaded, and a copy of the
// file is kept as <file>.damaged-<n> (smallest free n; the backup's copy is <file>.bak.damaged-<n>).
// The file itself stays as it was until the next real change (a Set or Delete that changes a value)
// is saved; that save leaves <file>.bak as it is (the damaged file is in its copy already).
//
// A file that cannot be read or does not have this shape at all is renamed to
// <file>.corrupt-<n> (smallest free n), an error names the file and the problem (JSON line/column or
// the path of the bad value), and <file>.bak is loaded instead; if the backup is bad too it is renamed
// to <file>.bak.corrupt-<n> and the store starts empty. A missing file with a backup present loads the
// backup (a crash can leave that state where hard links are unavailable). A stale <file>.tmp left by a
// crash during Save is removed. No file at all is a fresh, empty store and logs nothing.
//
// A failing Save() logs one error ("progress will not be saved: <reason>") and stays quiet while
// the following saves fail too; SaveProblem() holds the reason meanwhile, for the player's notice.
// The first save that works again logs that progress is saved again and clears it.
//
// Save() keeps a dirty flag: with no change since the last load or save, and the file still present,
// it returns true without writing. Save() never destroys a file it did not load or write itself: such
// a file (say, a damaged one that could not be moved aside at load) is moved aside first.
//
// Held saves: a headless fast-forward plays hours in seconds and would write the file at every
// change. While saves are held, Save() only notes that one is due and returns true; FlushHeldSave()
// writes a due save (the front end calls it now and then), and HoldSaves(false) ends the hold and
// writes it. Failures are reported when the write happens, as above.
//
// Not thread-safe; the engine core runs on one thread. Destroying a store does not save it.
class KeyValueStore {
 public:
  enum class ValueType { None, Int, Float, String };
  enum class LoadResult {
    NoFile,        // memory-only store, or no file and no backup: empty
    Loaded,        // the file was read
    LoadedBackup,  // the file was missing or bad; the backup was read
    StartedEmpty,  // the file and the backup were bad (or the file bad and no backup): empty
    LoadedPartly,  // the file was read, but damaged entries in it were skipped
  };

  static constexpr const char* FormatName = "salvage-isles-store";
  static constexpr int FormatVersion = 1;

  KeyValueStore();
  explicit KeyValueStore(std::filesystem::path file);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // Switches to the given file and loads it, dropping the current values (unsaved changes are lost).
  LoadResult Open(std::filesystem::path file);
  // Reloads from the store's file, dropping unsaved changes. A memory-only store keeps its values.
  LoadResult Load();
  LoadResult LastLoadResult() const { return lastLoad; }
  // Empty for a memory-only store.
  const std::filesystem::path& File() const { return filePath; }

  // The float accessors are noexcept so that emscripten's JS-based exception handling calls them
  // directly: calls that may throw go through JS, which quietens signalling NaNs.
  int GetInt(const std::string& key, int def = 0) const noexcept;
  float GetFloat(const std::string& key, float def = 0.f) const noexcept;
  std::string GetString(const std::string& key, const std::string& def = "") const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value) noexcept;
  void SetString(const std::string& key, const std::string& value);

  bool HasKey(const std::string& key) const noexcept;
  ValueType TypeOf(const std::string& key) const noexcept;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  std::size_t Size() const { return values.size(); }
  // Sorted by bytes.
  std::vector<std::string> Keys() const;

  // True when memory holds changes the file does not have yet.
  bool IsDirty() const { return dirty; }
  // Writes the store to its file. False (values kept in memory and still dirty) when the file could
  // not be written; the first of a run of failures logs an error.
  bool Save();
  void HoldSaves(bool hold);
  bool SavesHeld() const { return savesHeld; }
  // Writes a save noted while held (true when none was due); the hold stays.
  bool FlushHeldSave();
  // Why the last Save() failed; empty while saving works.
  const std::string& SaveProblem() const { return saveProblem; }
  // Called at the end of every Save() that wrote the file (not when there was nothing to write,
  // nor when the write failed): where the folder lives in memory and is persisted on its own, as
  // in a browser, the front end syncs it from here. Empty: nothing is called.
  void SetOnWritten(std::function<void()> hook) { onWritten = std::move(hook); }

  // The store the game uses; a memory-only store unless another was set. Not owned; a store that is
  // destroyed while current stops being current.
  static KeyValueStore& Current();
  // nullptr goes back to the memory-only default.
  static void SetCurrent(KeyValueStore* store);

  // Sees every save that writes a store's file (crash tooling and tests): called with done=false
  // right before the write and with done=true once the new content is in place, with its bytes.
  using SaveObserver =
      std::function<void(const std::filesystem::path& file, std::string_view bytes, bool done)>;
  static void SetSaveObserver(SaveObserver observer);

 private:
  struct Value {
    ValueType type = ValueType::None;
    std::int32_t intValue = 0;
    std::uint32_t floatBits = 0;
    std::string text;
  };
  using ValueMap = std::map<std::string, Value, std::less<>>;
  enum class FileState { Good, Missing, Bad };
  struct FileRead {
    FileState state = FileState::Missing;
    std::string problem;               // why the file is Bad
    std::vector<std::string> damaged;  // the entries of a Good file that were skipped, and why
    std::string bytes;
  };

  static std::string Serialize(const ValueMap& map);
  // On failure, problem says what is wrong and where. Entries of the wrong shape are left out of map
  // and listed in damaged; they do not fail the parse.
  static bool Parse(const std::string& text, ValueMap& map, std::string& problem,
                    std::vector<std::string>& damaged);
  static FileRead ReadFile(const std::filesystem::path& path, ValueMap& map);
  // Logs the skipped entries of a file that was loaded and keeps a copy of it; false when the copy
  // could not be made.
  static bool ReportDamagedEntries(const std::filesystem::path& path, const FileRead& read);
  const Value* Find(const std::string& key, ValueType type, const char* typeName) const noexcept;
  void Put(const std::string& key, Value value);
  void SaveFailed(const std::string& reason);

  std::filesystem::path filePath;
  ValueMap values;
  bool dirty = false;
  // The file on disk is one this store loaded or wrote, so it may become the backup.
  bool fileTrusted = false;
  // The file on disk had damaged entries and a copy of it was kept: the next save replaces it
  // without making it the backup, so the older backup (which may hold those entries) stays.
  bool keepBackupOnce = false;
  LoadResult lastLoad = LoadResult::NoFile;
  std::string saveProblem;
  bool savesHeld = false;
  bool saveDue = false;  // Save() was called while held
  std::function<void()> onWritten;
  // Keys already warned about being read as the wrong type.
  mutable std::set<std::string, std::less<>> wrongTypeWarned;
};

}  // namespace engine
