#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// The clips of the data folder, each decoded once and shared by path:
//
//   std::shared_ptr<const engine::AudioClip> click = engine::AudioClips::Load("sounds/UI_Touch.ogg");
//
// Paths are relative to the data folder, with '/' separators, and may not leave it. The data
// folder is set by the app (SetDataRoot); by default it is SALVAGE_DATA_DIR when the engine was
// compiled with that definition, else "data" under the working folder.
//
// A failed load logs "Audio clip not loaded: <path>: <what is wrong> (<full path>)", returns null
// and caches nothing, so a later call tries the file again.
class AudioClips {
 public:
  static std::shared_ptr<const AudioClip> Load(std::string_view path);
  // The same without logging; the reason goes to `error`.
  static std::shared_ptr<const AudioClip> TryLoad(std::string_view path, std::string& error);

  // Changing the folder empties the cache (clips in use stay alive with their users).
  static void SetDataRoot(std::string root);
  static const std::string& DataRoot();
  // Checks that `path` is relative and stays inside the data folder and normalises it
  // ("sounds/./a.ogg" -> "sounds/a.ogg"). False with a reason otherwise.
  static bool NormalizePath(std::string_view path, std::string& normalized, std::string& error);

  static bool IsCached(std::string_view path);
  static size_t CachedCount();
  // Forgets every cached clip (clips in use stay alive with their users).
  static void Clear();
};

}  // namespace engine
