#pragma once

#include <string>

namespace game {

// The first attribution service's event tokens, by name. The names are the game's; the tokens
// themselves are configuration (the "attribution.tokens" of data/config/services.json) and are
// never written to the log.
struct AttributionTokens {
  static constexpr const char* impress_inter = "impress_inter";
  static constexpr const char* impress_reward = "impress_reward";
  static constexpr const char* level_1 = "level_1";
  static constexpr const char* level_2 = "level_2";
  static constexpr const char* level_3 = "level_3";
  static constexpr const char* level_4 = "level_4";
  static constexpr const char* level_5 = "level_5";

  // The configured token of that name; empty when it is not configured.
  static std::string Get(const std::string& name);
};

}  // namespace game
