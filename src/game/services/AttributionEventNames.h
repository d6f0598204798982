#pragma once

#include <map>
#include <string>

namespace game {

// The second attribution service's event names.
struct AttributionEventNames {
  static constexpr const char* kRewardedVideo = "rewarded_video";
  static constexpr const char* kHomebaseEngage = "homebase_engage";
  static constexpr const char* kShelterEngage = "shelter_engage";
  static constexpr const char* kBrickSpent = "brick_spent";
  static constexpr const char* kSilverSpent = "silver_spent";
  static constexpr const char* kGoldSpent = "gold_spent";
};

// Sends one event to the second attribution service (fire and forget; nothing without it).
void SendAttributionEvent(const std::string& name, const std::map<std::string, std::string>& values = {});

}  // namespace game
