#include "gui/canvas.h"

#include <SkBlurMaskFilter.h>
#include <SkTypeface.h>

#include "gui/font_table.h"

namespace zentor {

void DrawImage(SkCanvas& canvas, const SkBitmap* image, const GuiRect& area) {
  if (!image) return;
  SkPaint paint;
  paint.setFilterQuality(kLow_SkFilterQuality);
  canvas.drawBitmapRect(*image, ToSkRect(area), &paint);
}

void RotateAbout(SkCanvas& canvas, float degrees, float pivotX, float pivotY) {
  canvas.translate(pivotX, pivotY);
  canvas.rotate(degrees);
  canvas.translate(-pivotX, -pivotY);
}

void SetBlur(SkPaint& paint, int radius, SkBlurStyle style) {
  paint.setMaskFilter(SkBlurMaskFilter::Make(style, SkBlurMaskFilter::ConvertRadiusToSigma(radius)));
}

SkPaint MakeTextPaint(int size, Argb color, const std::optional<efi::Guid>& fontId) {
  SkPaint paint;
  paint.setAntiAlias(true);
  paint.setTextEncoding(SkPaint::kUTF16_TextEncoding);
  paint.setTypeface(sk_ref_sp(FindTypeface(fontId)));
  paint.setColor(color);
  if (size > 0) paint.setTextSize(size);
  return paint;
}

}  // namespace zentor
