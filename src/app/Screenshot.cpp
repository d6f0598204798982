/*
 * Saves pictures by reading pixels from the bound framebuffer or an offscreen target into an
 * image, which Write turns into a PNG after making its folder. NextFile only proposes a name.
 */
#include "app/Screenshot.h"

#include <ctime>
#include <system_error>

#include "render/GlTarget.h"
#include "render/ImageFile.h"

namespace app {

namespace {

bool Write(const std::filesystem::path& file, const render::Image8& image, std::string& error) {
  std::error_code ec;
  // With an error_code a folder that cannot be made does not throw; the result comes from WritePng
  // alone.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  return render::ImageFile::WritePng(file.string(), image, error);
}

}  // namespace

bool Screenshot::SaveBound(const std::filesystem::path& file, int width, int height, std::string& error) {
  if (width < 1 || height < 1) {
    error = "the window has no pixels to save";
    return false;
  }
  render::Image8 image;
  render::GlTarget::ReadBound(width, height, image);
  return Write(file, image, error);
}

bool Screenshot::SaveTarget(const std::filesystem::path& file, const render::GlTarget& target,
                            std::string& error) {
  render::Image8 image;
  if (!target.Read(image)) {
    error = "the offscreen target holds no picture";
    return false;
  }
  return Write(file, image, error);
}

std::filesystem::path Screenshot::NextFile(const std::filesystem::path& folder) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);
  std::filesystem::path file = folder / (std::string("screenshot-") + stamp + ".png");
  // The name is checked but not reserved, so write the file before asking again: a second call
  // within the same second would return the same name.
  for (int n = 2; std::filesystem::exists(file); ++n)
    file = folder / (std::string("screenshot-") + stamp + "-" + std::to_string(n) + ".png");
  return file;
}

}  // namespace app
