// Shows logo files on the graphics screen, and keeps track of the area that the logos of one screen cover.
#pragma once

#include "base/bytes.h"
#include "include/post_screen.h"
#include "textui/post_graphics.h"

namespace zentor {

// The logos of a LogoScope are scaled to 40 % of the screen, and never change the graphics mode.
extern bool gScaledLogoMode;

// While one exists, every image that is drawn extends the logo bounding box; the first starts it afresh.
class LogoScope {
 public:
  LogoScope();
  LogoScope(const LogoScope&) = delete;
  ~LogoScope();
};

GraphicsRect LogoBoundingBox();

enum class ModeChange : bool { kForbidden, kAllowed };

// Decodes and places a BMP or JPEG file. One that stays larger than the screen is left out, which counts as
// success. `size` is that of the picture in the file.
Status DisplayLogoImage(ByteSpan file, ImagePosition position, int64_t x, int64_t y, ModeChange modeChange,
                        GraphicsSize* size = nullptr);

// Fills all of `target`, in 8.8 fixed point.
void ScaleImageBilinear(const PixelBuffer& source, PixelBuffer& target);

}  // namespace zentor
