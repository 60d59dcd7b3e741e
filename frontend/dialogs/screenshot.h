// F12: takes the picture on the screen, asks for a USB drive, and writes it there as a BMP file
// that is named after the date and time.
#pragma once

namespace zentor {

void OnScreenshotHotKey();

}  // namespace zentor
