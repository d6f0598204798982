#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace render {

// An 8-bit image in memory, rows top first, `channels` bytes per pixel (1..4).
struct Image8 {
  int width = 0;
  int height = 0;
  int channels = 0;
  std::vector<uint8_t> pixels;

  bool empty() const { return width <= 0 || height <= 0 || pixels.empty(); }
};

// PNG files through stb_image / stb_image_write (the program's copies, private to ImageFile.cpp).
class ImageFile {
 public:
  // Reads a PNG (or any format stb_image knows) as `channels` channels (0: as stored). False with
  // `error` set when the file is missing or not an image.
  static bool Read(const std::string& path, Image8& out, std::string& error, int channels = 0);
  // Writes a PNG. False with `error` set when the image is malformed or the file cannot be written.
  static bool WritePng(const std::string& path, const Image8& image, std::string& error);
  // Rows bottom first (as glReadPixels gives them) turned top first, in place.
  static void FlipRows(Image8& image);
};

}  // namespace render
