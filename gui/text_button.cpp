#include "gui/text_button.h"

#include "gui/design_space.h"
#include "gui/text_element.h"

namespace zentor {
namespace {

constexpr int kMargin = 3;
constexpr int kTextSize = 12;
constexpr int kInitialLabelWidth = 300;
constexpr int kInitialSize = 100;
constexpr Argb kTextColor = 0xFF000000;
constexpr Argb kBoxColor = 0xFFFFFFFF;

}  // namespace

CTextButton::CTextButton(CView* parent) : CEventHandler(parent), label_(Create<CTextElement>(GetView())) {
  label_->fontSize = ScaleY(kTextSize);
  label_->GetView()->SetForegroundColor(kTextColor);
  label_->GetView()->SetAutoHeight(true);
  label_->GetView()->SetWidth(kInitialLabelWidth);
  GetView()->SetAutoHeight(true);
  GetView()->SetSize(kInitialSize, kInitialSize);
  GetView()->SetBackgroundColor(kBoxColor);
  GetView()->SetVisible(false);
}

void CTextButton::SetLabelText(std::u16string_view text) {
  label_->SetText(text);
  const CView* label = label_->GetView();
  GetView()->SetSize(label->GetWidth() + 2 * kMargin, label->GetHeight() + 2 * kMargin);
}

void CTextButton::OnMovedX() { label_->GetView()->SetX(kMargin); }
void CTextButton::OnMovedY() { label_->GetView()->SetY(kMargin); }
void CTextButton::OnWidthChanged() { label_->GetView()->SetWidth(GetView()->GetWidth() - 2 * kMargin); }

}  // namespace zentor
