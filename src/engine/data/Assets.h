#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "engine/data/AssetRef.h"
#include "engine/data/DataAsset.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tasks/Task.h"

namespace engine {

class Prefab;

// The asset database: read-only data assets and prefabs loaded from JSON files under the data
// folder, each loaded once and shared by everything that uses it. Paths are relative to the
// data folder, with '/' separators ("tables/BoosterTable.json", "prefabs/Zombie.json").
//
// The data folder is set by the app (SetDataRoot); by default it is SALVAGE_DATA_DIR when the
// engine was compiled with that definition, else "data" under the working folder.
//
// A failed load returns null, logs the error and keeps nothing; a later call tries the file again.
class Assets {
 public:
  // Changing the folder empties the cache (assets in use stay alive with their users).
  static void SetDataRoot(std::filesystem::path root);
  static const std::filesystem::path& DataRoot();
  // The data folder joined with a relative path.
  static std::filesystem::path FullPath(std::string_view relativePath);
  // Checks that `path` is relative and stays inside the data folder, and normalises it
  // ("a/./b.json" -> "a/b.json"). False with a reason otherwise.
  static bool NormalizePath(std::string_view path, std::string& normalized, std::string& error);

  // The asset of type T (or derived from it) in the file; null when the file is missing or bad,
  // or holds another type. `error`, when given, receives the message (also logged).
  // Load<Prefab>(path) loads a prefab.
  template <class T>
  static AssetRef<T> Load(std::string_view path, std::string* error = nullptr) {
    std::string message;
    AssetRef<T> ref = TryLoad<T>(path, message);
    if (!ref) Report(message, error);
    return ref;
  }
  // The same without logging (for loaders that report the error themselves).
  template <class T>
  static AssetRef<T> TryLoad(std::string_view path, std::string& error) {
    std::string normalized;
    if (!NormalizePath(path, normalized, error)) return {};
    std::shared_ptr<const T> asset;
    if constexpr (std::is_same_v<T, Prefab>) {
      asset = TryLoadPrefab(normalized, error);
    } else {
      static_assert(std::is_base_of_v<DataAsset, T>, "Assets::Load needs a DataAsset type");
      const TypeInfo* expected = nullptr;
      if constexpr (!std::is_same_v<T, DataAsset>) {
        expected = TypeRegistry::Get<T>();
        if (!expected) {
          error = std::string("Data asset type is not registered: ") + typeid(T).name() + " (loading " +
                  normalized + ")";
          return {};
        }
      }
      asset = std::static_pointer_cast<const T>(TryLoadAsset(normalized, expected, error));
    }
    if (!asset) return {};
    return AssetRef<T>(normalized, std::move(asset));
  }

  // Untyped forms. `expected` null accepts any data asset type.
  static std::shared_ptr<const DataAsset> LoadAsset(std::string_view path, const TypeInfo* expected,
                                                    std::string* error = nullptr);
  static std::shared_ptr<const Prefab> LoadPrefab(std::string_view path, std::string* error = nullptr);
  static std::shared_ptr<const DataAsset> TryLoadAsset(std::string_view path, const TypeInfo* expected,
                                                       std::string& error);
  static std::shared_ptr<const Prefab> TryLoadPrefab(std::string_view path, std::string& error);

  // Reads a data asset from parsed JSON, outside the cache (tools and tests). `file` names it in
  // messages.
  static std::shared_ptr<DataAsset> ReadAsset(const nlohmann::json& document, std::string_view file,
                                              const TypeInfo* expected, std::string& error);

  static bool IsCached(std::string_view path);
  static size_t CachedCount();
  // Forgets every cached asset (assets in use stay alive with their users).
  static void Clear();

  // Drops every cached asset that nobody outside the cache holds any more (no AssetRef or
  // shared_ptr left), repeating until nothing more goes: a dropped prefab lets go of the assets
  // its template referred to. Assets still in use stay cached; a later Load of a dropped path
  // reads the file again. Returns how many were dropped. Does nothing while a load is running.
  static size_t UnloadUnusedAssetsNow();
  // The same as a frame-stepped operation: it waits for the next frame, so that objects destroyed
  // in this frame (their memory goes at its end) have let go of their assets, and then drops.
  // co_await it inside a task, or start it with World::StartTask / Behaviour::StartCoroutine.
  static Task UnloadUnusedAssets();

 private:
  static void Report(const std::string& message, std::string* error);
  static std::shared_ptr<DataAsset> ReadAssetUnguarded(const nlohmann::json& document, std::string_view file,
                                                       const TypeInfo* expected, std::string& error);
};

}  // namespace engine
