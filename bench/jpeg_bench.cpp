// The logo decoder against djpeg's integer method without its vector code, on the boot logo at full HD.
#include <gtest/gtest.h>

#include <cstdlib>

#include "bench/measure.h"
#include "tests/support/folders.h"
#include "textui/logo_decoders.h"

namespace zentor {
namespace {

constexpr int kRounds = 21;

void RunTool(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

std::string MakeLogo(int width, int height) {
  const std::string path = ScratchPath(std::to_string(width) + ".jpg");
  RunTool("/usr/bin/python3 -c \"from PIL import Image; Image.open('" +
          BuildPath("data/quiet_boot_logo.bmp") + "').resize((" + std::to_string(width) + ", " +
          std::to_string(height) + ")).save('" + path + "', quality=90)\"");
  return path;
}

double DjpegTime(const std::string& path) {
  return MedianOf(kRounds, [&](int) {
    return MillisecondsOf([&] { RunTool("JSIMD_FORCENONE=1 djpeg -dct int -outfile /dev/null " + path); });
  });
}

TEST(Jpeg, Logo) {
  const std::string logo = MakeLogo(1920, 1080);
  const Bytes file = ReadHostFile(logo);
  std::vector<efi::BltPixel> pixels(1920 * 1080);
  const double ours = MedianOf(kRounds, [&](int) {
    GraphicsSize size;
    return MillisecondsOf([&] { EXPECT_EQ(ConvertJpegToBlt(file, pixels, size), EFI_SUCCESS); });
  });
  // A tiny picture tells what it costs just to start the program.
  Report("jpeg_decode", ours / (DjpegTime(logo) - DjpegTime(MakeLogo(16, 16))));
}

}  // namespace
}  // namespace zentor
