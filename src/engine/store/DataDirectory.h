#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Folder for the player's save data: $XDG_DATA_HOME/salvage-isles, or $HOME/.local/share/salvage-isles
// when XDG_DATA_HOME is unset or empty. A relative XDG_DATA_HOME is ignored, as the XDG base directory
// rules ask. With no usable HOME either, "salvage-isles" under the current folder is used (with a
// warning). The folder is not created here; KeyValueStore::Save creates it when it first writes.
std::filesystem::path DefaultDataDirectory();

// The same rule on given values (empty = unset), for tests and tools.
std::filesystem::path ResolveDataDirectory(std::string_view xdgDataHome, std::string_view home);

}  // namespace engine
