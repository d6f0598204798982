/*
 * Wraps a single text as a data asset, with its field registered by name so that the reflection
 * system can reach it.
 */
#pragma once

#include <string>

#include "engine/data/DataAsset.h"
#include "engine/data/Reflection.h"

namespace game {

// One notification text (data/notifications/*.json).
class NotificationContentData : public engine::DataAsset {
 public:
  ENGINE_ASSET(NotificationContentData, engine::DataAsset)
  std::string content;
  static void Reflect(engine::TypeBuilder<NotificationContentData>& t) {
    t.Field("content", &NotificationContentData::content);
  }
};

}  // namespace game
