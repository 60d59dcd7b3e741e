// BIOS image files for the tests, from the tool that makes the real ones.
#pragma once

#include <functional>
#include <string>

#include "board/flash_driver.h"
#include "sim/images.h"
#include "tests/support/folders.h"
#include "tests/support/pictures.h"

namespace zentor {

inline Bytes MakeBiosImage(ByteSpan driver, const std::string& options = {}) {
  WriteHostFile(ScratchPath("driver"), driver);
  return OutputOf("python3 -B '" + SourcePath("tools/make_bios_image.py") +
                  "' /dev/stdout --filler 40000 --driver '" + ScratchPath("driver") + "' " + options);
}

inline int gFlashDriverStarts = 0;

// The board's own flash driver, counting its starts.
inline Bytes GoodFlashDriver() {
  return sim::MakeImage("flash", [](efi::Handle) {
    ++gFlashDriverStarts;
    board::InstallFlashDriver();
    return EFI_SUCCESS;
  });
}

}  // namespace zentor
