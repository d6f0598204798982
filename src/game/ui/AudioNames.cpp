/*
 * Translates the audio enums to and from their member names through one constant table per enum.
 * NameOf, ToString and ParseName all read these tables, so a member missing here counts as no
 * member: ToString gives its number, and the data reader turns it into the none value with a
 * warning.
 */
#include "game/ui/AudioNames.h"

#include <array>
#include <utility>

namespace game {

namespace {

constexpr std::array<std::pair<NameMusic, const char*>, 4> kMusicNames = {{
    {NameMusic::None, "None"},
    {NameMusic::Menu, "Menu"},
    {NameMusic::Level_Select, "Level_Select"},
    {NameMusic::Game_Play, "Game_Play"},
}};

// Count and rows must agree: a count above the number of rows leaves pairs with a null name, which
// Parse cannot compare.
constexpr std::array<std::pair<NameSound, const char*>, 17> kSoundNames = {{
    {NameSound::NONE, "NONE"},
    {NameSound::UI_Touch, "UI_Touch"},
    {NameSound::BONK, "BONK"},
    {NameSound::ZOMBIE_DEATH, "ZOMBIE_DEATH"},
    {NameSound::ZOMBIE_HURT, "ZOMBIE_HURT"},
    {NameSound::PLAYER_DIE, "PLAYER_DIE"},
    {NameSound::PLAYER_HURT, "PLAYER_HURT"},
    {NameSound::BRICK_SOLO, "BRICK_SOLO"},
    {NameSound::BRICK_FLY, "BRICK_FLY"},
    {NameSound::SHOOT, "SHOOT"},
    {NameSound::STATION_IN_COOLDOWN, "STATION_IN_COOLDOWN"},
    {NameSound::OBJECTIVE_FINISH, "OBJECTIVE_FINISH"},
    {NameSound::POPUP_WIN_SHOW, "POPUP_WIN_SHOW"},
    {NameSound::VIOLATE_CONDITION, "VIOLATE_CONDITION"},
    {NameSound::POPUP_LOSE, "POPUP_LOSE"},
    {NameSound::DISCO_BOOSTER, "DISCO_BOOSTER"},
    {NameSound::MAGIC_WANT_BOOSTER, "MAGIC_WANT_BOOSTER"},
}};

template <class E, size_t N>
const char* Find(const std::array<std::pair<E, const char*>, N>& table, E value) {
  for (const auto& entry : table)
    if (entry.first == value) return entry.second;
  return nullptr;
}

// The whole text must match, case included, so "game_play" does not find Game_Play.
template <class E, size_t N>
bool Parse(const std::array<std::pair<E, const char*>, N>& table, std::string_view name, E& out) {
  for (const auto& entry : table)
    if (name == entry.second) {
      out = entry.first;
      return true;
    }
  return false;
}

}  // namespace

const char* NameOf(NameMusic value) { return Find(kMusicNames, value); }
const char* NameOf(NameSound value) { return Find(kSoundNames, value); }

std::string ToString(NameMusic value) {
  // A null from NameOf marks a value outside the table, which is then written as its number: 99
  // gives "99".
  if (const char* name = NameOf(value)) return name;
  return std::to_string(static_cast<std::int32_t>(value));
}

std::string ToString(NameSound value) {
  if (const char* name = NameOf(value)) return name;
  return std::to_string(static_cast<std::int32_t>(value));
}

bool ParseName(std::string_view name, NameMusic& out) { return Parse(kMusicNames, name, out); }
bool ParseName(std::string_view name, NameSound& out) { return Parse(kSoundNames, name, out); }

}  // namespace game
