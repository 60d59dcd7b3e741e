/*
 * Turns the simulated screen into PNG files and compares it with stored ones. Capture copies the
 * wanted area as packed RGB, and ReadPng brings a reference into the same layout, so that the two
 * can be compared byte by byte. The picture is saved before the comparison, so a failing test
 * leaves it behind to look at.
 */
#include "tests/support/reference_images.h"

#include <png.h>

#include <cstdlib>
#include <filesystem>

#include "efi/library_guard.h"
#include "sim/screen.h"
#include "tests/support/folders.h"

namespace zentor {
namespace {

// The drawing library rounds a little differently from one processor to the next.
constexpr int kChannelTolerance = 3;

struct Picture {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rgb;
};

Picture Capture(std::optional<GuiRect> wanted) {
  const sim::Screen& screen = sim::GetScreen();
  const GuiRect whole = GuiRect::At(0, 0, screen.width, screen.height);
  // Parts of the area outside the screen are cut off, which keeps the pixel index in range but
  // makes the picture smaller than asked.
  const GuiRect area = wanted.value_or(whole).Intersection(whole);
  Picture picture{static_cast<uint32_t>(area.Width()), static_cast<uint32_t>(area.Height()), {}};
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      const efi::BltPixel& pixel = screen.pixels[y * screen.width + x];
      for (const uint8_t channel : {pixel.red, pixel.green, pixel.blue}) picture.rgb.push_back(channel);
    }
  }
  return picture;
}

void WritePng(const std::string& path, const Picture& picture) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  const efi::LibraryGuard guard;
  png_image image{.version = PNG_IMAGE_VERSION,
                  .width = picture.width,
                  .height = picture.height,
                  .format = PNG_FORMAT_RGB};
  EXPECT_TRUE(png_image_write_to_file(&image, path.c_str(), false, picture.rgb.data(), 0, nullptr)) << path;
}

std::optional<Picture> ReadPng(const std::string& path) {
  // libpng unpacks the file with inflate, which the tests allow only under this guard.
  const efi::LibraryGuard guard;
  png_image image{.version = PNG_IMAGE_VERSION};
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  // Set before the size is computed, because PNG_IMAGE_SIZE depends on it: three bytes a pixel
  // here.
  image.format = PNG_FORMAT_RGB;
  Picture picture{image.width, image.height, std::vector<uint8_t>(PNG_IMAGE_SIZE(image))};
  if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) return std::nullopt;
  return picture;
}

}  // namespace

std::string SaveScreenPicture(const std::string& name, std::optional<GuiRect> area) {
  const std::string path = BuildPath("screens/" + name + ".png");
  WritePng(path, Capture(area));
  return path;
}

testing::AssertionResult MatchesReference(const std::string& name, std::optional<GuiRect> area) {
  const std::string referencePath = SourcePath("tests/references/" + name + ".png");
  const std::string actualPath = SaveScreenPicture(name, area);
  const Picture actual = Capture(area);
  // A reference just written is read back and compared like an old one.
  if (std::getenv("ZENTOR_WRITE_REFERENCES")) WritePng(referencePath, actual);

  const std::optional<Picture> reference = ReadPng(referencePath);
  // Equal sizes also make both byte arrays equally long, as the loop needs.
  if (!reference || reference->width != actual.width || reference->height != actual.height) {
    return testing::AssertionFailure() << referencePath << " is missing or not of the size of " << actualPath;
  }
  for (size_t i = 0; i < actual.rgb.size(); ++i) {
    if (std::abs(actual.rgb[i] - reference->rgb[i]) <= kChannelTolerance) continue;
    // With a width of 1024, byte 3075 belongs to pixel 1025, reported as (1, 1). The place counts
    // from the corner of the area, not of the screen.
    return testing::AssertionFailure() << actualPath << " differs from " << referencePath << ", first at ("
                                       << i / 3 % actual.width << ", " << i / 3 / actual.width << ")";
  }
  return testing::AssertionSuccess();
}

}  // namespace zentor
