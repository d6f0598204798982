/*
 * Works out the save folder from two environment variables: DefaultDataDirectory reads them, and
 * ResolveDataDirectory applies the rule to plain strings.
 */
#include "engine/store/DataDirectory.h"

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* GameFolder = "salvage-isles";

// getenv returns null for an unset variable, which a string_view must not be built from, so unset
// and empty both become an empty view.
std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string_view(value) : std::string_view();
}

}  // namespace

std::filesystem::path ResolveDataDirectory(std::string_view xdgDataHome, std::string_view home) {
  if (!xdgDataHome.empty()) {
    const std::filesystem::path base(xdgDataHome);
    if (base.is_absolute()) return base / GameFolder;
  }
  if (!home.empty()) return std::filesystem::path(home) / ".local" / "share" / GameFolder;
  Log::Warning("No home folder for save data, using the current folder: HOME is not set");
  return std::filesystem::path(GameFolder);
}

std::filesystem::path DefaultDataDirectory() {
  return ResolveDataDirectory(Environment("XDG_DATA_HOME"), Environment("HOME"));
}

}  // namespace engine
