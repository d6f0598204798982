#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

// Base of read-only data loaded from JSON files under the data folder (tables, settings,
// prefabs). A data asset is loaded once through engine::Assets and shared by everything that
// uses it (as AssetRef<T> or std::shared_ptr<const T>). Derived types put
// ENGINE_ASSET(MyType, BaseType) in the public part of the class body and register with
// engine::TypeRegistry::Register<MyType>().
class DataAsset : public Object {
 public:
  DataAsset() = default;
  ~DataAsset() override = default;

  // The registered type name (ENGINE_ASSET overrides it).
  virtual const char* TypeName() const { return "DataAsset"; }

  // The path it was loaded from, relative to the data folder ("tables/BoosterTable.json").
  const std::string& assetPath() const { return _assetPath; }

  // Runs once after every field was read and before anyone else sees the asset: build lookups
  // or check the values here. Returning false fails the load with `error` as the reason; a reason
  // that starts with a JSON pointer ("/parts/2: expected ...") is reported at that place.
  virtual bool OnLoaded(std::string& error) {
    (void)error;
    return true;
  }

 private:
  friend class Assets;
  std::string _assetPath;
};

}  // namespace engine
