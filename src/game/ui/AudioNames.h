#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/FieldTraits.h"
#include "engine/data/JsonReader.h"

namespace game {

// The music tracks, looked up by name in AudioAssistantData. The game itself plays only Game_Play.
enum class NameMusic : std::int32_t { None = 0, Menu = 1, Level_Select = 2, Game_Play = 3 };

// The sound effects, looked up by name in AudioAssistantData. NONE is no sound.
enum class NameSound : std::int32_t {
  NONE = 0,
  UI_Touch = 1,
  BONK = 2,
  ZOMBIE_DEATH = 3,
  ZOMBIE_HURT = 4,
  PLAYER_DIE = 5,
  PLAYER_HURT = 6,
  BRICK_SOLO = 7,
  BRICK_FLY = 8,
  SHOOT = 9,
  STATION_IN_COOLDOWN = 10,
  OBJECTIVE_FINISH = 11,
  POPUP_WIN_SHOW = 12,
  VIOLATE_CONDITION = 13,
  POPUP_LOSE = 14,
  DISCO_BOOSTER = 15,
  MAGIC_WANT_BOOSTER = 16,
};

// The member's name ("Game_Play"), or nullptr for a value that is no member.
const char* NameOf(NameMusic value);
const char* NameOf(NameSound value);
// The member's name; the number as text for a value that is no member.
std::string ToString(NameMusic value);
std::string ToString(NameSound value);
// The member with that exact name. False (and `out` untouched) for any other text.
bool ParseName(std::string_view name, NameMusic& out);
bool ParseName(std::string_view name, NameSound& out);

namespace detail {

// How the audio names are read from data files: a member name or its number. A name or number
// that is no member (a sound removed from the game, a typo) reads as the "none" value (0) with a
// warning naming the file and the place, so one stale row never fails the whole sound table.
// Values of another kind (true, a list) are malformed and fail the load as usual.
template <class E>
bool ReadAudioName(E& out, const nlohmann::json& in, engine::JsonReader& r, const char* what) {
  if (in.is_string()) {
    const std::string& text = in.get_ref<const std::string&>();
    E parsed{};
    if (ParseName(text, parsed)) {
      out = parsed;
      return true;
    }
    engine::Log::Warning(std::string("Unknown ") + what + " name in data, read as none: " + r.file() +
                         " at " + r.Pointer() + ": \"" + text + "\"");
    out = E{};
    return true;
  }
  if (!in.is_number()) return r.Expected(std::string("a ") + what + " name or a number", in);
  int64_t number = 0;
  if (!engine::FieldTraits<int64_t>::Read(number, in, r)) return false;
  if (number >= std::numeric_limits<std::int32_t>::min() &&
      number <= std::numeric_limits<std::int32_t>::max() && NameOf(static_cast<E>(number)) != nullptr) {
    out = static_cast<E>(number);
    return true;
  }
  engine::Log::Warning(std::string("Unknown ") + what + " number in data, read as none: " + r.file() +
                       " at " + r.Pointer() + ": " + in.dump());
  out = E{};
  return true;
}

template <class E>
nlohmann::json WriteAudioName(E value) {
  if (const char* name = NameOf(value)) return name;
  return static_cast<std::int32_t>(value);
}

}  // namespace detail

}  // namespace game

template <>
struct engine::FieldTraits<game::NameMusic> {
  static bool Read(game::NameMusic& out, const nlohmann::json& in, engine::JsonReader& r) {
    return game::detail::ReadAudioName(out, in, r, "music track");
  }
  static nlohmann::json Write(const game::NameMusic& value, engine::JsonWriter&) {
    return game::detail::WriteAudioName(value);
  }
};

template <>
struct engine::FieldTraits<game::NameSound> {
  static bool Read(game::NameSound& out, const nlohmann::json& in, engine::JsonReader& r) {
    return game::detail::ReadAudioName(out, in, r, "sound");
  }
  static nlohmann::json Write(const game::NameSound& value, engine::JsonWriter&) {
    return game::detail::WriteAudioName(value);
  }
};
