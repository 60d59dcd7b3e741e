#include "gui/separator_shape.h"

#include <iterator>

#include <SkGradientShader.h>

#include "gui/canvas.h"
#include "gui/view.h"

namespace zentor {
namespace {

void FadeFrom(SkPaint& paint, int x, int y, int radius, Argb edgeColor) {
  if (radius <= 0) return;
  const SkColor colors[] = {paint.getColor(), edgeColor};
  paint.setShader(SkGradientShader::MakeRadial(SkPoint::Make(x, y), radius, colors, nullptr,
                                               std::size(colors), SkShader::kClamp_TileMode));
  paint.setAlpha(SK_AlphaOPAQUE);  // the gradient carries the colour's alpha
}

}  // namespace

void CSeparatorShape::Paint(SkCanvas& canvas) {
  const int width = GetView()->GetWidth();
  const int height = GetView()->GetHeight();
  const Argb color = GetView()->GetForegroundColor();
  GuiRect band = GuiRect::At(0, 0, width, height);
  SkPaint paint;
  paint.setColor(color);
  switch (style) {
    case SeparatorStyle::kHairline: vertical ? band.left = width - 1 : band.top = height - 1; break;
    case SeparatorStyle::kSolid: break;
    case SeparatorStyle::kFadeLeft: FadeFrom(paint, width, height / 2, width, SK_ColorTRANSPARENT); break;
    case SeparatorStyle::kFadeRight: FadeFrom(paint, 0, height / 2, width, SkColorSetA(color, 0)); break;
    case SeparatorStyle::kFadeBoth:
      FadeFrom(paint, width / 2, height / 2, width / 2, SK_ColorTRANSPARENT);
      break;
    default: return;
  }
  canvas.drawRect(ToSkRect(band), paint);
}

}  // namespace zentor
