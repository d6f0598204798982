// The save file loader: any bytes as store.json. Loading must never fail or throw, and whatever it
// kept must save and load back unchanged (types, bytes of strings, float bits).
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "FuzzTarget.h"
#include "engine/store/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;

// A folder of this process's own; /dev/shm keeps the many small writes off the disk.
const fs::path& Scratch() {
  static const fs::path dir = [] {
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    return base / ("salvage-fuzz-store-" + std::to_string(::getpid()));
  }();
  return dir;
}

struct Entry {
  KeyValueStore::ValueType type;
  std::string text;  // the string, or the bytes of the int / float
};

Entry Read(const KeyValueStore& store, const std::string& key) {
  Entry e{store.TypeOf(key), {}};
  switch (e.type) {
    case KeyValueStore::ValueType::Int: {
      const int v = store.GetInt(key);
      e.text.assign(reinterpret_cast<const char*>(&v), sizeof v);
      break;
    }
    case KeyValueStore::ValueType::Float: {
      const float v = store.GetFloat(key);
      e.text.assign(reinterpret_cast<const char*>(&v), sizeof v);
      break;
    }
    case KeyValueStore::ValueType::String: e.text = store.GetString(key); break;
    case KeyValueStore::ValueType::None: break;
  }
  return e;
}

}  // namespace

FUZZ_TARGET(store_file) {
  fuzz::QuietLog();
  std::error_code ec;
  fs::remove_all(Scratch(), ec);
  fs::create_directories(Scratch(), ec);
  const fs::path file = Scratch() / "store.json";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  KeyValueStore store(file);
  const KeyValueStore::LoadResult result = store.LastLoadResult();
  FUZZ_CHECK(result == KeyValueStore::LoadResult::Loaded ||
                 result == KeyValueStore::LoadResult::LoadedPartly ||
                 result == KeyValueStore::LoadResult::StartedEmpty,
             "a file that is there loads, loads partly or starts empty");
  if (result == KeyValueStore::LoadResult::StartedEmpty)
    FUZZ_CHECK(store.Size() == 0, "a store that started empty holds values");
  // The file given is kept: loaded, or moved aside as corrupt.
  bool keptAside = false;
  for (const auto& item : fs::directory_iterator(Scratch(), ec))
    if (item.path().filename().string().rfind("store.json.corrupt-", 0) == 0) keptAside = true;
  FUZZ_CHECK(result == KeyValueStore::LoadResult::StartedEmpty ? keptAside : fs::exists(file),
             "the loaded file is gone, or a bad one was not kept aside");

  const std::vector<std::string> keys = store.Keys();
  std::vector<Entry> before;
  for (const std::string& key : keys) before.push_back(Read(store, key));

  // A change that leaves the values as they were, so that Save writes them all.
  std::string probe = "fuzz-probe";
  while (store.HasKey(probe)) probe += '+';
  store.SetInt(probe, 1);
  store.DeleteKey(probe);
  FUZZ_CHECK(store.Save(), "saving into a scratch folder failed: " + store.SaveProblem());

  KeyValueStore again(file);
  FUZZ_CHECK(again.LastLoadResult() == KeyValueStore::LoadResult::Loaded,
             "a file the store wrote does not load cleanly");
  FUZZ_CHECK(again.Keys() == keys, "the keys changed on the way through the file");
  for (std::size_t i = 0; i < keys.size() && i < before.size(); ++i) {
    const Entry after = Read(again, keys[i]);
    FUZZ_CHECK(after.type == before[i].type && after.text == before[i].text,
               "the value of a key changed on the way through the file");
  }
  fs::remove_all(Scratch(), ec);
}
