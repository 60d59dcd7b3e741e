#include "gui/controls/on_off_switch.h"

#include <algorithm>
#include <utility>

#include "data/string_ids.h"
#include "gui/controls/control_text.h"
#include "gui/controls/image_properties.h"
#include "include/string_lookup.h"

namespace zentor {
namespace {

constexpr int kLabelSize = 14;
constexpr Argb kLabelColor = 0xFFF2B700;
// A text in place of the positions starts where the text of a box in the rows around it does.
constexpr int kFixedTextIndent = 9;

constexpr PerState<ImagePropertyIds> kOnImageIds = {
    .normal = {GUI_PROP_ON_IMAGE, GUI_PROP_ON_IMAGE_PACKAGE, GUI_PROP_ON_IMAGE_FILE},
    .focused = {GUI_PROP_ON_IMAGE_FOCUSED, GUI_PROP_ON_IMAGE_PACKAGE_FOCUSED, GUI_PROP_ON_IMAGE_FILE_FOCUSED},
    .disabled = {GUI_PROP_ON_IMAGE_DISABLED, GUI_PROP_ON_IMAGE_PACKAGE_DISABLED,
                 GUI_PROP_ON_IMAGE_FILE_DISABLED},
    .hovered = {GUI_PROP_ON_IMAGE_HOVERED, GUI_PROP_ON_IMAGE_PACKAGE_HOVERED, GUI_PROP_ON_IMAGE_FILE_HOVERED},
    .hoveredFocused = {GUI_PROP_ON_IMAGE_HOVERED_FOCUSED, GUI_PROP_ON_IMAGE_PACKAGE_HOVERED_FOCUSED,
                       GUI_PROP_ON_IMAGE_FILE_HOVERED_FOCUSED},
};
constexpr PerState<ImagePropertyIds> kOffImageIds = {
    .normal = {GUI_PROP_OFF_IMAGE, GUI_PROP_OFF_IMAGE_PACKAGE, GUI_PROP_OFF_IMAGE_FILE},
    .focused = {GUI_PROP_OFF_IMAGE_FOCUSED, GUI_PROP_OFF_IMAGE_PACKAGE_FOCUSED,
                GUI_PROP_OFF_IMAGE_FILE_FOCUSED},
    .disabled = {GUI_PROP_OFF_IMAGE_DISABLED, GUI_PROP_OFF_IMAGE_PACKAGE_DISABLED,
                 GUI_PROP_OFF_IMAGE_FILE_DISABLED},
    .hovered = {GUI_PROP_OFF_IMAGE_HOVERED, GUI_PROP_OFF_IMAGE_PACKAGE_HOVERED,
                GUI_PROP_OFF_IMAGE_FILE_HOVERED},
    .hoveredFocused = {GUI_PROP_OFF_IMAGE_HOVERED_FOCUSED, GUI_PROP_OFF_IMAGE_PACKAGE_HOVERED_FOCUSED,
                       GUI_PROP_OFF_IMAGE_FILE_HOVERED_FOCUSED},
};

PerState<ImageRef> ReadImages(LayoutProperties properties, const PerState<ImagePropertyIds>& ids) {
  return {.normal = ReadImageProperties(properties, ids.normal),
          .focused = ReadImageProperties(properties, ids.focused),
          .disabled = ReadImageProperties(properties, ids.disabled),
          .hovered = ReadImageProperties(properties, ids.hovered),
          .hoveredFocused = ReadImageProperties(properties, ids.hoveredFocused)};
}

CTextElement* CreateHalfLabel(CView* parent) {
  CTextElement* label = CreateSingleLineText(parent, kLabelSize, kLabelColor);
  label->horizontalAlign = Align::kCenter;
  return label;
}

}  // namespace

COnOffSwitch::COnOffSwitch(CView* parent)
    : CResponsiveControl(parent),
      switch_(GetInnerView()->CreateChild()),
      leftLabel_(CreateHalfLabel(switch_)),
      rightLabel_(CreateHalfLabel(switch_)) {}

void COnOffSwitch::OnClick(const PointerEvent& event) {
  const int middle = GetView()->GetWidth() / 2;
  if (IsEnabled() && (on_ ? event.x > middle : event.x < middle)) Activate();
}

void COnOffSwitch::OnWidthChanged() {
  CControl::OnWidthChanged();
  switch_->SetWidth(GetInnerView()->GetWidth());
  PlaceLabels();
}

void COnOffSwitch::OnHeightChanged() {
  CControl::OnHeightChanged();
  switch_->SetHeight(GetInnerView()->GetHeight());
  PlaceLabels();
}

void COnOffSwitch::PlaceLabels() {
  // A text in place of the positions has the whole width to itself.
  const int half = switch_->GetWidth() / 2;
  const int indent = fixedText_ ? kFixedTextIndent : 0;
  leftLabel_->GetView()->SetX(indent);
  leftLabel_->GetView()->SetSize(fixedText_ ? std::max(switch_->GetWidth() - indent, 0) : half,
                                 switch_->GetHeight());
  leftLabel_->horizontalAlign = fixedText_ ? Align::kStart : Align::kCenter;
  rightLabel_->GetView()->SetSize(half, switch_->GetHeight());
  rightLabel_->GetView()->SetX(half);
  leftLabel_->GetView()->SetVisible(fixedText_ || labels_ != SwitchLabels::kNone);
  rightLabel_->GetView()->SetVisible(!fixedText_ && labels_ != SwitchLabels::kNone);
}

void COnOffSwitch::Activate() {
  if (fixedText_) return;
  if (HasEventCallback() && GetView()->GetFocusable()) FireEvent(CTRL_EVENT_ACTIVATE, !on_);
}

void COnOffSwitch::ApplyProperties(LayoutProperties properties) {
  CControl::ApplyProperties(properties);
  for (const auto& [id, value] : properties) {
    if (id == GUI_PROP_SWITCH_LABELS) labels_ = value.As<SwitchLabels>();
  }
  onImages_ = ReadImages(properties, kOnImageIds);
  offImages_ = ReadImages(properties, kOffImageIds);

  PlaceLabels();
  NameHalves(Naming::kMixedCase);
  UpdateStateVisuals();
}

void COnOffSwitch::SetBoundData(GuiValue value) {
  const bool wasFixed = fixedText_.has_value();
  fixedText_.reset();
  if (value.IsText()) {
    fixedText_ = value.Text();
  } else if (value.HasValue()) {
    on_ = value.Number() != 0;
  }
  CControl::SetBoundData(std::move(value));
  NameHalves(Naming::kCapitals);
  if (fixedText_ || wasFixed) {
    PlaceLabels();
    UpdateStateVisuals();
  }
}

void COnOffSwitch::NameHalves(Naming naming) {
  if (!naming_) naming_ = naming;
  if (fixedText_) return leftLabel_->SetText(*fixedText_);
  if (labels_ == SwitchLabels::kNone) return;
  if (labels_ != SwitchLabels::kOnOff) {
    leftLabel_->SetText(u"PWM");
    rightLabel_->SetText(u"DC");
    return;
  }
  const bool capitals = naming_ == Naming::kCapitals;
  leftLabel_->SetText(GetHiiString(capitals ? StringId::kSwitchOnCapitals : StringId::kSwitchOn));
  rightLabel_->SetText(GetHiiString(capitals ? StringId::kSwitchOffCapitals : StringId::kSwitchOff));
}

void COnOffSwitch::UpdateStateVisuals() {
  const VisualState state = GetLook();
  const PerState<ImageRef>& images = on_ ? onImages_ : offImages_;
  // A state without pictures of its own must still show the right position.
  const bool hasPictures = onImages_[state].IsSet() && offImages_[state].IsSet();
  const ImageRef& image = hasPictures ? images[state] : images.normal;
  if (fixedText_) {
    switch_->SetShowImage(false);
  } else if (image.IsSet()) {
    switch_->ShowImage(image);
  }

  SetTextColorIfGiven(*leftLabel_, style.textColor[state]);
  SetTextColorIfGiven(*rightLabel_, style.textColor[state]);
}

}  // namespace zentor
