#include "gui/controls/labeled_image.h"

#include <utility>

#include "gui/controls/control_text.h"

namespace zentor {
namespace {

constexpr int kLabelSize = 9;
constexpr int kRightShadow = 3;  // the part of the picture's width that does not count for centring

}  // namespace

CLabeledImage::CLabeledImage(CView* parent)
    : CImageItem(parent), label_(CreateControlText(image_, kLabelSize, kWhite)) {
  label_->GetView()->SetAutoSize(true);
}

void CLabeledImage::ApplyProperties(LayoutProperties properties) {
  CImageItem::ApplyProperties(properties);
  for (const auto& [id, value] : properties) {
    if (id == GUI_PROP_LABEL_X) labelX_ = value.Int();
    if (id == GUI_PROP_LABEL_Y) labelY_ = value.Int();
    if (id == GUI_PROP_TEXT_COLOR) SetTextColorIfGiven(*label_, value.Color());
  }
  SetBackgroundIfGiven(*label_->GetView(), style.background.normal);
  ApplyFont(*label_, style);
}

void CLabeledImage::SetBoundData(GuiValue value) {
  CControl::SetBoundData(std::move(value));
  label_->SetText(GetBoundData().Text());

  CView* label = label_->GetView();
  if (labelX_ != kUnset || labelY_ != kUnset) return label->SetPosition(labelX_, labelY_);
  label->SetPosition((GetInnerView()->GetWidth() - kRightShadow) / 2 - label->GetWidth() / 2,
                     GetInnerView()->GetHeight() / 2 - label->GetHeight() / 2);
}

}  // namespace zentor
