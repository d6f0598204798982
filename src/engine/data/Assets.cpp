/*
 * Turns JSON files under a data root into shared, read-only assets and keeps one cached instance
 * per normalized relative path. A request is normalized, looked up in the cache, checked against
 * the loads still open, then parsed and built; only a finished result enters the cache, so a
 * failed load is tried again next time. LoadAsset and LoadPrefab log what goes wrong, while their
 * Try forms only hand the message back. Data assets and prefabs share the cache, so both paths
 * check which kind they found.
 */
#include "engine/data/Assets.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/data/JsonError.h"
#include "engine/data/JsonReader.h"
#include "engine/data/Prefab.h"

namespace engine {

namespace {

struct AssetState {
  std::filesystem::path root;
  std::unordered_map<std::string, std::shared_ptr<const DataAsset>> cache;
  std::vector<std::string> loading;  // paths being loaded, outermost first
};

// Must run only once: it sets root to the default, which would undo a SetDataRoot. The static
// reference in State() ensures that.
AssetState& MakeState() {
  // Cached prefabs own objects and worlds: the object registry and the log must outlive the
  // cache at exit, so they are made first (statics die in reverse order).
  ObjectRegistry::LiveCount();
  Log::MinLevel();
  static AssetState state;
#if defined(SALVAGE_DATA_DIR)
  state.root = SALVAGE_DATA_DIR;
#else
  state.root = "data";
#endif
  return state;
}

AssetState& State() {
  static AssetState& state = MakeState();
  return state;
}

// Guards against files that include each other.
class LoadingScope {
 public:
  // Pops the last entry, so scopes have to nest; as a destructor does it, early returns and
  // exceptions also leave the stack right.
  explicit LoadingScope(const std::string& path) { State().loading.push_back(path); }
  ~LoadingScope() { State().loading.pop_back(); }
  LoadingScope(const LoadingScope&) = delete;
  LoadingScope& operator=(const LoadingScope&) = delete;
};

// With a.json and b.json open and a.json asked for again, the error ends in "a.json -> b.json ->
// a.json". Callers ask only after a cache miss, which a loop always reaches because an open file
// isn't cached yet.
bool InLoop(const std::string& path, std::string& error) {
  const auto& loading = State().loading;
  if (std::find(loading.begin(), loading.end(), path) == loading.end()) return false;
  std::string chain;
  for (const auto& p : loading) chain += p + " -> ";
  error = "Data files refer to each other in a loop: " + chain + path;
  return true;
}

}  // namespace

// Keys are relative to the root, so after a change the same key may mean another file; the old
// entries have to go.
void Assets::SetDataRoot(std::filesystem::path root) {
  State().root = std::move(root);
  State().cache.clear();
}

const std::filesystem::path& Assets::DataRoot() { return State().root; }

std::filesystem::path Assets::FullPath(std::string_view relativePath) {
  return State().root / std::filesystem::path(std::string(relativePath));
}

// Works on the text alone; the file need not exist. "tables/../ui/a.json" becomes "ui/a.json", so
// different spellings share one cache entry. On failure normalized is left as it was.
bool Assets::NormalizePath(std::string_view path, std::string& normalized, std::string& error) {
  if (path.empty()) {
    error = "Asset path is empty";
    return false;
  }
  std::filesystem::path p{std::string(path)};
  // is_absolute alone isn't enough: on Windows "C:a.json" and "/a.json" are not absolute, yet they
  // carry a root.
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) {
    error = "Asset path must be relative to the data folder: " + std::string(path);
    return false;
  }
  std::string n = p.lexically_normal().generic_string();
  // After normalizing, a climb out can only stand at the front: "a/../../b" becomes "../b" and is
  // refused. The slash in the test lets a name such as "..a/b" through.
  if (n.empty() || n == "." || n == ".." || n.rfind("../", 0) == 0) {
    error = "Asset path leaves the data folder: " + std::string(path);
    return false;
  }
  normalized = std::move(n);
  return true;
}

void Assets::Report(const std::string& message, std::string* error) {
  Log::Error(message);
  if (error) *error = message;
}

std::shared_ptr<const DataAsset> Assets::LoadAsset(std::string_view path, const TypeInfo* expected,
                                                   std::string* error) {
  std::string message;
  auto asset = TryLoadAsset(path, expected, message);
  if (!asset) Report(message, error);
  return asset;
}

std::shared_ptr<const Prefab> Assets::LoadPrefab(std::string_view path, std::string* error) {
  std::string message;
  auto prefab = TryLoadPrefab(path, message);
  if (!prefab) Report(message, error);
  return prefab;
}

std::shared_ptr<const DataAsset> Assets::TryLoadAsset(std::string_view path, const TypeInfo* expected,
                                                      std::string& error) {
  std::string key;
  if (!NormalizePath(path, key, error)) return nullptr;
  auto& state = State();
  std::shared_ptr<const DataAsset> asset;
  auto cached = state.cache.find(key);
  if (cached != state.cache.end()) {
    asset = cached->second;
  } else {
    if (InLoop(key, error)) return nullptr;
    LoadingScope scope(key);
    std::filesystem::path full = FullPath(key);
    nlohmann::json document;
    if (!JsonError::ParseFile(full, document, error)) return nullptr;
    // No expected type is passed here; the check below covers cached and fresh assets alike. An
    // asset of the wrong type thus stays cached for a caller wanting its real type.
    std::shared_ptr<DataAsset> fresh = ReadAsset(document, full.generic_string(), nullptr, error);
    if (!fresh) return nullptr;
    fresh->_assetPath = key;
    asset = fresh;
    // Looked up again by key, since loads nested in ReadAsset may have grown the map and
    // invalidated the iterator.
    state.cache[key] = asset;
  }
  if (dynamic_cast<const Prefab*>(asset.get())) {
    error = "Data file is a prefab, not a data asset: " + key;
    return nullptr;
  }
  if (expected) {
    const TypeInfo* actual = TypeRegistry::Of(asset.get());
    if (!actual || !actual->IsA(expected)) {
      error = "Data asset " + key + " is a " + (actual ? actual->name() : std::string("?")) + ", not a " +
              expected->name();
      return nullptr;
    }
  }
  return asset;
}

std::shared_ptr<const Prefab> Assets::TryLoadPrefab(std::string_view path, std::string& error) {
  std::string key;
  if (!NormalizePath(path, key, error)) return nullptr;
  auto& state = State();
  auto cached = state.cache.find(key);
  if (cached != state.cache.end()) {
    // The cast pointer shares ownership with the cache entry, and is null when the entry is a data
    // asset.
    auto prefab = std::dynamic_pointer_cast<const Prefab>(cached->second);
    if (!prefab) error = "Data file is a data asset, not a prefab: " + key;
    return prefab;
  }
  if (InLoop(key, error)) return nullptr;
  LoadingScope scope(key);
  std::filesystem::path full = FullPath(key);
  nlohmann::json document;
  if (!JsonError::ParseFile(full, document, error)) return nullptr;
  std::shared_ptr<Prefab> prefab = Prefab::Build(std::move(document), full.generic_string(), error);
  if (!prefab) return nullptr;
  prefab->_assetPath = key;
  state.cache[key] = prefab;
  return prefab;
}

std::shared_ptr<DataAsset> Assets::ReadAsset(const nlohmann::json& document, std::string_view file,
                                             const TypeInfo* expected, std::string& error) {
  // Constructors, field readers and OnLoaded of other modules run here: an exception from them
  // fails the load like a bad value does.
  try {
    return ReadAssetUnguarded(document, file, expected, error);
  } catch (...) {
    error = JsonError::Format(file, "", "loading stopped by an exception: " + CurrentExceptionMessage());
  }
  return nullptr;
}

// Checks the document's shape, then its type, then reads the fields, and lets OnLoaded judge the
// filled asset last. A failure at any step returns null and frees the partly filled asset.
std::shared_ptr<DataAsset> Assets::ReadAssetUnguarded(const nlohmann::json& document, std::string_view file,
                                                      const TypeInfo* expected, std::string& error) {
  std::string fileName(file);
  if (!document.is_object()) {
    error = JsonError::Format(
        fileName, "",
        std::string("expected an object {\"type\": ..., <fields>}, found ") + JsonError::Describe(document));
    return nullptr;
  }
  auto type = document.find("type");
  if (type == document.end()) {
    error = JsonError::Format(fileName, "", "missing \"type\" (the data asset type name)");
    return nullptr;
  }
  if (!type->is_string()) {
    error = JsonError::Format(fileName, "/type",
                              std::string("expected a type name, found ") + JsonError::Describe(*type));
    return nullptr;
  }
  const std::string& name = type->get_ref<const std::string&>();
  const TypeInfo* info = TypeRegistry::Find(name);
  std::string problem;
  // The null test must stay first, as the later branches dereference info.
  if (!info)
    problem = "unknown data asset type \"" + name + "\"";
  else if (info->kind() != TypeKind::Asset)
    problem = "\"" + name + "\" is not a data asset type";
  else if (!info->CanCreate())
    problem = "\"" + name + "\" cannot be made from data (it is abstract or has no default constructor)";
  else if (expected && !info->IsA(expected))
    problem = "expected a " + expected->name() + ", found a " + name;
  if (!problem.empty()) {
    error = JsonError::Format(fileName, "/type", problem);
    return nullptr;
  }
  std::shared_ptr<DataAsset> asset(info->CreateAsset().release());
  // The document is const, so a copy loses "type", leaving ReadFields just the asset's fields.
  nlohmann::json fields = document;
  fields.erase("type");
  JsonReader reader(fileName);
  if (!info->ReadFields(TypeInfo::Self(asset.get()), fields, reader)) {
    error = reader.error();
    return nullptr;
  }
  std::string refused;
  if (!asset->OnLoaded(refused)) {
    // A reason starting with a JSON pointer ("/parts/2/primitive: expected ...") names its place.
    size_t colon = refused.find(": ");
    // Splits at the first ": ", so later colons stay in the message text.
    if (!refused.empty() && refused[0] == '/' && colon != std::string::npos)
      error = JsonError::Format(fileName, refused.substr(0, colon), refused.substr(colon + 2));
    else
      error = JsonError::Format(fileName, "", refused.empty() ? "the values were refused" : refused);
    return nullptr;
  }
  return asset;
}

// A path that can't be normalized counts as not cached, and nothing is logged.
bool Assets::IsCached(std::string_view path) {
  std::string key, error;
  return NormalizePath(path, key, error) && State().cache.count(key) > 0;
}

size_t Assets::CachedCount() { return State().cache.size(); }

// Assets held elsewhere live on, but loading their path again makes a second instance, and
// AssetRefs to the two compare unequal.
void Assets::Clear() { State().cache.clear(); }

// A use count of 1 means only the cache holds the asset. If a prefab alone uses an asset, the
// first round drops the prefab, which lowers the asset's count from 2 to 1; the second drops the
// asset, and the result is 2. Does nothing while a load is open.
size_t Assets::UnloadUnusedAssetsNow() {
  auto& state = State();
  if (!state.loading.empty()) return 0;
  size_t dropped = 0;
  for (;;) {
    // Taken out first and released after the walk: a prefab going releases its template's
    // assets, which must not happen while the map is being walked.
    std::vector<std::shared_ptr<const DataAsset>> unused;
    for (auto it = state.cache.begin(); it != state.cache.end();) {
      if (it->second.use_count() == 1) {
        unused.push_back(std::move(it->second));
        it = state.cache.erase(it);
      } else {
        ++it;
      }
    }
    if (unused.empty()) break;
    dropped += unused.size();
    unused.clear();
  }
  return dropped;
}

// Destroyed objects keep their memory, and so their references, until the end of the frame;
// waiting lets the sweep count without them.
Task Assets::UnloadUnusedAssets() {
  co_await NextFrame();
  UnloadUnusedAssetsNow();
}

}  // namespace engine
