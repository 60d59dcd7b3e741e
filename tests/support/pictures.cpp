/*
 * Makes image files by running a Python one-liner in a shell and catching its output in a scratch
 * file.
 */
#include "tests/support/pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "base/format.h"
#include "tests/support/folders.h"

namespace zentor {

Bytes OutputOf(const std::string& command) {
  const std::string output = ScratchPath("output");
  EXPECT_EQ(std::system((command + " > '" + output + "'").c_str()), 0) << command;
  return ReadHostFile(output);
}

Bytes MakePicture(const std::string& expression, const std::string& format) {
  // The shell sees the expression inside double quotes, so it may hold single quotes but no double
  // ones.
  return OutputOf(
      Format("/usr/bin/python3 -c \"import sys; from PIL import Image; %s.save(sys.stdout.buffer, '%s')\"",
             expression, format));
}

Bytes SolidPicture(int width, int height, uint32_t color, const std::string& format) {
  return MakePicture(Format("Image.new('RGB', (%d, %d), '#%06x')", width, height, color), format);
}

}  // namespace zentor
