#include "gui/controls/dial_gauge.h"

#include <utility>

#include "gui/canvas.h"
#include "gui/controls/control_text.h"
#include "gui/controls/image_properties.h"
#include "gui/value_text.h"

namespace zentor {
namespace {

constexpr int kFullScale = 900;
constexpr int kPivot = 100;
constexpr int kQuarterTurn = 90;  // the ticks and the needle pictures point up
constexpr int kFullTurn = 360;
constexpr int kMajorStep = 30;
constexpr int kMinorStep = 6;
constexpr float kRingFactor = 0.8f;
constexpr double kValueLabelFactor = 0.57;
constexpr int kScaleLabelSize = 10;
constexpr int kScaleLabelDrop = 20;

struct Tick {
  float width;
  float length;
  Argb color;
};
constexpr Tick kMajorTick = {.width = 3, .length = 8, .color = 0xFFD06515};
constexpr Tick kMinorTick = {.width = 2, .length = 5, .color = kDefaultTextColor};

void ShowIfGiven(CView* view, LayoutProperties properties, const ImagePropertyIds& ids) {
  if (const ImageRef image = ReadImageProperties(properties, ids); image.IsSet()) view->ShowImage(image);
}

}  // namespace

CDialGauge::CDialGauge(CView* parent)
    : CControl(parent),
      needle_(GetInnerView()->CreateChild()),
      secondNeedle_(GetInnerView()->CreateChild()),
      valueLabel_(Create<CTextElement>(GetInnerView())) {
  for (CView* needle : {needle_, secondNeedle_}) {
    needle->SetRotationCentreX(kPivot);
    needle->SetRotationCentreY(kPivot);
  }
  CView* label = valueLabel_->GetView();
  label->SetAutoSize(true);
  label->SetForegroundColor(kDefaultTextColor);
  label->SetHAlign(Align::kCenter);
  valueLabel_->SetText(u"0");
}

void CDialGauge::OnWidthChanged() {
  CControl::OnWidthChanged();
  for (CView* needle : {needle_, secondNeedle_}) needle->SetWidth(GetInnerView()->GetWidth());
}

void CDialGauge::OnHeightChanged() {
  CControl::OnHeightChanged();
  for (CView* needle : {needle_, secondNeedle_}) needle->SetHeight(GetInnerView()->GetHeight());
  valueLabel_->GetView()->SetY(static_cast<int>(GetInnerView()->GetHeight() * kValueLabelFactor));
}

void CDialGauge::ApplyProperties(LayoutProperties properties) {
  CControl::ApplyProperties(properties);
  for (const auto& [id, value] : properties) {
    if (id == GUI_PROP_START_ANGLE) startAngle_ = value.Int();
    if (id == GUI_PROP_END_ANGLE) endAngle_ = value.Int();
  }
  ShowIfGiven(GetView(), properties,
              {GUI_PROP_DIAL_FACE, GUI_PROP_DIAL_FACE_PACKAGE, GUI_PROP_DIAL_FACE_FILE});
  ShowIfGiven(needle_, properties, {GUI_PROP_NEEDLE, GUI_PROP_NEEDLE_PACKAGE, GUI_PROP_NEEDLE_FILE});
  ShowIfGiven(secondNeedle_, properties,
              {GUI_PROP_SECOND_NEEDLE, GUI_PROP_SECOND_NEEDLE_PACKAGE, GUI_PROP_SECOND_NEEDLE_FILE});
}

void CDialGauge::SetValueRecord(GuiValueRecord record) {
  CControl::SetValueRecord(std::move(record));
  const auto* limits = GetValueRecord<GuiNumericLimits>();
  if (limits && IsSignedType(GetValueType())) display_ = limits->display;
}

void CDialGauge::SetBoundData(GuiValue value) {
  const auto shown = static_cast<uint16_t>(value.Number());
  CControl::SetBoundData(std::move(value));

  const double swept = static_cast<double>(endAngle_ - startAngle_) * shown / kFullScale;
  for (CView* needle : {needle_, secondNeedle_}) {
    needle->SetRotation(static_cast<int>(swept + startAngle_ + kQuarterTurn));
  }
  valueLabel_->SetText(ValueToText(shown, GetValueType(), display_));
}

void CDialGauge::Paint(SkCanvas& canvas) {
  const int centerX = GetView()->GetWidth() / 2;
  const int centerY = GetView()->GetHeight() / 2;
  for (int angle = 0; angle <= endAngle_ - startAngle_; angle += kMinorStep) {
    const SkAutoCanvasRestore restore(&canvas, true);
    RotateAbout(canvas, kQuarterTurn + startAngle_ + angle, centerX, centerY);
    PaintTick(canvas, angle);
  }
}

// At twelve o'clock of a canvas that is turned to the tick's place.
void CDialGauge::PaintTick(SkCanvas& canvas, int angleFromStart) const {
  const int width = GetView()->GetWidth();
  const float top = GetView()->GetHeight() * (1 - kRingFactor) / 2;
  const bool major = angleFromStart % kMajorStep == 0;
  const Tick& tick = major ? kMajorTick : kMinorTick;

  SkPaint line;
  line.setAntiAlias(true);
  line.setColor(tick.color);
  line.setStrokeWidth(tick.width);
  const int middle = width / 2;
  canvas.drawLine(middle, top, middle, top + tick.length, line);

  // On a full circle the last label would cover the first.
  const int sweep = endAngle_ - startAngle_;
  if (!major || (angleFromStart == sweep && sweep == kFullTurn)) return;
  const std::u16string label = IntToDecimalText(sweep == 0 ? 0 : kFullScale * angleFromStart / sweep);
  const int labelWidth = kScaleLabelSize * static_cast<int>(label.size()) / 2;
  const int labelLeft = (width - labelWidth) / 2;
  canvas.drawText(label.data(), label.size() * sizeof(char16_t), labelLeft,
                  top + tick.length + kScaleLabelDrop, MakeTextPaint(kScaleLabelSize, kDefaultTextColor));
}

}  // namespace zentor
