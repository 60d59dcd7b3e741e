// Image files for tests, made by programs that are not ours.
#pragma once

#include <string>

#include "base/bytes.h"

namespace zentor {

// Runs a shell command that must succeed, and returns what it printed.
Bytes OutputOf(const std::string& command);

// A file of Pillow's image `expression`, in which Image is imported: "Image.new('RGB', (3, 2), 'red')".
Bytes MakePicture(const std::string& expression, const std::string& format);

// One colour, 0xRRGGBB, as "BMP" or "JPEG".
Bytes SolidPicture(int width, int height, uint32_t color, const std::string& format = "BMP");

}  // namespace zentor
