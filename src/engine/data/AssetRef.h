#pragma once

#include <memory>
#include <string>
#include <utility>

namespace engine {

// A shared, read-only data asset and the path it was loaded from. As a field it is written as
// that path, relative to the data folder: "tables/BoosterTable.json" (null for none). Get one in
// code with engine::Assets::Load<T>(path). Copies share the same asset.
template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  AssetRef(std::string path, std::shared_ptr<const T> asset)
      : _path(std::move(path)), _asset(std::move(asset)) {}

  const T* Get() const { return _asset.get(); }
  const T* operator->() const { return _asset.get(); }
  const T& operator*() const { return *_asset; }
  explicit operator bool() const { return static_cast<bool>(_asset); }
  const std::shared_ptr<const T>& shared() const { return _asset; }
  const std::string& path() const { return _path; }
  void Reset() {
    _path.clear();
    _asset.reset();
  }

  friend bool operator==(const AssetRef& a, const AssetRef& b) { return a._asset == b._asset; }
  friend bool operator!=(const AssetRef& a, const AssetRef& b) { return !(a == b); }

 private:
  std::string _path;
  std::shared_ptr<const T> _asset;
};

}  // namespace engine
