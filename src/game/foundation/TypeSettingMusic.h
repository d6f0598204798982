#pragma once

#include <cstdint>
#include <string>

namespace game {

// A music or sound setting as stored under "keySettingMusic" / "keySettingSound".
enum class TypeSettingMusic : std::int32_t { ON = 0, OFF = 1 };

// "ON" or "OFF"; the number as text for a value without a name.
std::string ToString(TypeSettingMusic setting);

}  // namespace game
