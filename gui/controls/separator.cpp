#include "gui/controls/separator.h"

#include "gui/controls/control_text.h"
#include "gui/separator_shape.h"

namespace zentor {
namespace {

constexpr int kThickness = 2;

}  // namespace

CSeparator::CSeparator(CView* parent)
    : CControl(parent), line_(Create<CSeparatorShape>(GetInnerView())->GetView()) {
  style.textColor.normal = kWhite;
  line_->SetForegroundColor(kWhite);
  line_->SetHeight(kThickness);
}

void CSeparator::OnWidthChanged() {
  CControl::OnWidthChanged();
  line_->SetWidth(GetInnerView()->GetWidth());
}

void CSeparator::OnHeightChanged() {
  CControl::OnHeightChanged();
  line_->SetY(GetInnerView()->GetHeight() / 2);
}

void CSeparator::ApplyProperties(LayoutProperties properties) {
  CControl::ApplyProperties(properties);
  line_->SetForegroundColor(style.textColor.normal != 0 ? style.textColor.normal : kWhite);
}

}  // namespace zentor
