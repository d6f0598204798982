#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/DataAsset.h"
#include "engine/data/Reflection.h"
#include "engine/math/Random.h"

namespace game {

// A text list of the speech bubbles: keys of the string table (shown in the current language).
struct DescriptionData {
  ENGINE_STRUCT(DescriptionData)
  std::vector<std::string> contents;
  static void Reflect(engine::TypeBuilder<DescriptionData>& t) {
    t.Field("contents", &DescriptionData::contents);
  }

  // Entry `index`, or a uniformly random entry when index is negative or not below the count
  // (empty when the list is).
  std::string content(int index, engine::Random& random) const;
};

// The bubbles' text lists, one per UI_Description::ContentDefault value, in that order
// (data/tables/DescriptionResource.json).
class DescriptionResource : public engine::DataAsset {
 public:
  ENGINE_ASSET(DescriptionResource, engine::DataAsset)
  static void Reflect(engine::TypeBuilder<DescriptionResource>& t) {
    t.Field("listData", &DescriptionResource::listData);
  }

  std::vector<DescriptionData> listData;
};

}  // namespace game
