// The program's copies of stb_image and stb_image_write. Debian's libstb shared library carries
// them too; it is not linked, and STB_*_STATIC keeps these private to this file.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include "render/ImageFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

// GCC's -Wnull-dereference sees a possible null in stb_image_write's growable buffers once they
// are inlined at -O2 and above (stbiw__sbpush after a failed allocation); stb's own code, not ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace render {

bool ImageFile::Read(const std::string& path, Image8& out, std::string& error, int channels) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty() || bytes.size() > (256u << 20)) {
    error = "unexpected size of " + path;
    return false;
  }
  int w = 0, h = 0, stored = 0;
  const int want = std::clamp(channels, 0, 4);
  unsigned char* data =
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &stored, want);
  if (!data) {
    error = path + " is not a PNG image stb_image can read (" + std::string(stbi_failure_reason()) + ")";
    return false;
  }
  out.width = w;
  out.height = h;
  out.channels = want ? want : stored;
  out.pixels.assign(
      data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(out.channels));
  stbi_image_free(data);
  return true;
}

bool ImageFile::WritePng(const std::string& path, const Image8& image, std::string& error) {
  if (image.empty() || image.channels < 1 || image.channels > 4 ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) *
                                 static_cast<size_t>(image.channels)) {
    error = "malformed image for " + path;
    return false;
  }
  std::vector<unsigned char> png;
  auto sink = [](void* context, void* data, int size) {
    auto* buffer = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    buffer->insert(buffer->end(), bytes, bytes + size);
  };
  if (!stbi_write_png_to_func(sink, &png, image.width, image.height, image.channels, image.pixels.data(),
                              image.width * image.channels)) {
    error = "cannot encode the PNG for " + path;
    return false;
  }
  // Written beside the target and renamed over it, so that a failed write leaves no half file.
  const std::filesystem::path target(path);
  const std::filesystem::path temp = target.string() + ".tmp";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    if (!file ||
        !file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()))) {
      error = "cannot write " + temp.string();
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    error = "cannot write " + path + ": " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

void ImageFile::FlipRows(Image8& image) {
  const size_t stride = static_cast<size_t>(image.width) * static_cast<size_t>(image.channels);
  for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(image.pixels.begin() + static_cast<std::ptrdiff_t>(top * stride),
                     image.pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * stride),
                     image.pixels.begin() + static_cast<std::ptrdiff_t>(bottom * stride));
}

}  // namespace render
