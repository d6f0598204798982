#pragma once

#include <filesystem>
#include <string>

namespace render {
class GlTarget;
}

namespace app {

// Pictures of the game as PNG files.
class Screenshot {
 public:
  // The bound framebuffer (e.g. the window's), width × height pixels.
  static bool SaveBound(const std::filesystem::path& file, int width, int height, std::string& error);
  // An offscreen target.
  static bool SaveTarget(const std::filesystem::path& file, const render::GlTarget& target,
                         std::string& error);
  // A file name not taken yet in `folder`: screenshot-YYYYMMDD-HHMMSS.png (then -2, -3, ...).
  static std::filesystem::path NextFile(const std::filesystem::path& folder);
};

}  // namespace app
