// For source files that paint: the drawing library's main headers, and bridges to the GUI's own types.
#pragma once

#include <SkBitmap.h>
#include <SkBlurTypes.h>
#include <SkCanvas.h>
#include <SkPaint.h>

#include <optional>

#include "efi/types.h"
#include "gui/geometry.h"

namespace zentor {

inline SkIRect ToSkIRect(const GuiRect& rect) {
  return SkIRect::MakeLTRB(rect.left, rect.top, rect.right, rect.bottom);
}
inline SkRect ToSkRect(const GuiRect& rect) { return SkRect::Make(ToSkIRect(rect)); }
inline GuiRect ToGuiRect(const SkIRect& rect) {
  return {rect.left(), rect.top(), rect.right(), rect.bottom()};
}

// Stretches the whole image over `area`. A null image draws nothing.
void DrawImage(SkCanvas& canvas, const SkBitmap* image, const GuiRect& area);

void RotateAbout(SkCanvas& canvas, float degrees, float pivotX, float pivotY);

// A radius of 0 or less is no blur.
void SetBlur(SkPaint& paint, int radius, SkBlurStyle style);

// An anti-aliased paint for UTF-16 text.
SkPaint MakeTextPaint(int size, Argb color, const std::optional<efi::Guid>& fontId = {});

}  // namespace zentor
