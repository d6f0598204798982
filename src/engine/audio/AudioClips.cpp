/*
 * Keeps one process-wide table of decoded clips, keyed by normalised path, together with the
 * folder those paths are relative to. A load normalises the path and looks it up; only on a miss
 * does it build the full path, decode the file and store the result. Different spellings of one
 * path therefore share a clip. No lock guards the table, so calls must not overlap on several
 * threads.
 */
#include "engine/audio/AudioClips.h"

#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

#if defined(SALVAGE_DATA_DIR)
constexpr const char* kDefaultDataRoot = SALVAGE_DATA_DIR;
#else
constexpr const char* kDefaultDataRoot = "data";
#endif

struct Registry {
  std::string root = kDefaultDataRoot;
  std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips;
};

Registry& Get() {
  static Registry registry;
  return registry;
}

std::string FullPath(const std::string& normalized) {
  const std::string& root = Get().root;
  // With an empty root the path is used as it is, relative to the working folder.
  if (root.empty()) return normalized;
  if (root.back() == '/') return root + normalized;
  return root + "/" + normalized;
}

}  // namespace

bool AudioClips::NormalizePath(std::string_view path, std::string& normalized, std::string& error) {
  if (path.empty()) {
    error = "empty path";
    return false;
  }
  if (path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find(':') != std::string_view::npos) {
    error = "not a path relative to the data folder with '/' separators";
    return false;
  }
  std::vector<std::string_view> parts;
  size_t start = 0;
  // After a trailing '/', `start` equals the size; substr then gives an empty part, which is
  // skipped like the one in "a//b".
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    // Each ".." removes the last kept part: "a/../b.ogg" gives "b.ogg", while "a/../../b.ogg"
    // fails because nothing is left to remove.
    if (part == "..") {
      if (parts.empty()) {
        error = "leaves the data folder";
        return false;
      }
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  if (parts.empty()) {
    error = "names no file";
    return false;
  }
  normalized.clear();
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) normalized += '/';
    normalized += parts[i];
  }
  return true;
}

std::shared_ptr<const AudioClip> AudioClips::TryLoad(std::string_view path, std::string& error) {
  std::string normalized;
  if (!NormalizePath(path, normalized, error)) return nullptr;
  Registry& registry = Get();
  auto found = registry.clips.find(normalized);
  if (found != registry.clips.end()) return found->second;
  std::string full = FullPath(normalized);
  std::shared_ptr<const AudioClip> clip = AudioClip::TryLoadDataFile(full, normalized, error);
  if (!clip) {
    error += " (" + full + ")";
    return nullptr;
  }
  registry.clips.emplace(normalized, clip);
  return clip;
}

std::shared_ptr<const AudioClip> AudioClips::Load(std::string_view path) {
  std::string error;
  std::shared_ptr<const AudioClip> clip = TryLoad(path, error);
  if (!clip)
    Log::Error("Audio clip not loaded: " + (path.empty() ? std::string("(no path)") : std::string(path)) +
               ": " + error);
  return clip;
}

void AudioClips::SetDataRoot(std::string root) {
  Registry& registry = Get();
  // Under another folder the same relative path may name a different file, so the old clips must
  // not be found again. Setting the same folder keeps the cache.
  if (root != registry.root) registry.clips.clear();
  registry.root = std::move(root);
}

const std::string& AudioClips::DataRoot() { return Get().root; }

bool AudioClips::IsCached(std::string_view path) {
  std::string normalized;
  std::string error;
  if (!NormalizePath(path, normalized, error)) return false;
  return Get().clips.count(normalized) > 0;
}

size_t AudioClips::CachedCount() { return Get().clips.size(); }

void AudioClips::Clear() { Get().clips.clear(); }

}  // namespace engine
