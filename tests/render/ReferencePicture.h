#pragma once
// The hidden window of the picture tests, and comparing a rendered picture with a committed
// reference in tests/render/reference/ (or writing the reference when SALVAGE_UPDATE_REFERENCES is
// set; look at the new pictures before committing).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/Window.h"
#include "render/ImageFile.h"

namespace rendertest {

// The options of the small hidden window whose GL context the picture tests draw with.
inline app::Window::Options HiddenWindowOptions() {
  app::Window::Options o;
  o.width = 64;
  o.height = 64;
  o.visible = false;
  o.samples = 0;
  o.vsync = false;
  return o;
}

// Allowed difference from a reference: the mean over all channels of all pixels, and the share of
// pixels with a channel off by more than kPixelTolerance.
inline constexpr double kMeanTolerance = 1.0;
inline constexpr int kPixelTolerance = 32;
inline constexpr double kMaxDifferentShare = 0.005;

// Compares with tests/render/reference/<name>.png (or writes it when asked to).
inline void ExpectLooksLike(const render::Image8& actual, const std::string& name) {
  const std::filesystem::path reference =
      std::filesystem::path(SALVAGE_RENDER_REFERENCE_DIR) / (name + ".png");
  std::string error;
  const char* update = std::getenv("SALVAGE_UPDATE_REFERENCES");
  if (update && *update && std::string(update) != "0") {
    ASSERT_TRUE(render::ImageFile::WritePng(reference.string(), actual, error)) << error;
    std::printf("[ reference ] wrote %s\n", reference.string().c_str());
    return;
  }
  const std::filesystem::path saved =
      std::filesystem::temp_directory_path() / ("salvage-" + name + "-actual.png");
  render::Image8 expected;
  if (!render::ImageFile::Read(reference.string(), expected, error, 3)) {
    render::ImageFile::WritePng(saved.string(), actual, error);
    FAIL() << "no reference picture " << reference << " (this run's picture: " << saved
           << "; SALVAGE_UPDATE_REFERENCES=1 writes the references)";
  }
  ASSERT_EQ(expected.width, actual.width);
  ASSERT_EQ(expected.height, actual.height);
  ASSERT_EQ(actual.channels, 3);
  double sum = 0.0;
  size_t different = 0;
  const size_t pixels = static_cast<size_t>(actual.width) * static_cast<size_t>(actual.height);
  for (size_t p = 0; p < pixels; ++p) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) {
      const int d = std::abs(int(actual.pixels[p * 3 + c]) - int(expected.pixels[p * 3 + c]));
      sum += d;
      worst = std::max(worst, d);
    }
    if (worst > kPixelTolerance) ++different;
  }
  const double mean = sum / double(pixels * 3);
  const double share = double(different) / double(pixels);
  if (mean > kMeanTolerance || share > kMaxDifferentShare)
    render::ImageFile::WritePng(saved.string(), actual, error);
  EXPECT_LE(mean, kMeanTolerance) << name << ": this run's picture is " << saved;
  EXPECT_LE(share, kMaxDifferentShare) << name << ": this run's picture is " << saved;
}

}  // namespace rendertest
