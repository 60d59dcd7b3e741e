// Rows: the one that a list box makes for each option, and the one that pages use as an action.
#pragma once

#include <functional>

#include "gui/controls/text_label.h"

namespace zentor {

using CItemCallback = std::function<void(size_t rowIndex)>;

class CListItem : public CTextLabel {
 public:
  CListItem(CView* parent, int rowWidth);

  void OnClick(const PointerEvent&) override { Activate(); }
  // The focus of a list's row is only its highlight; the list holds the keyboard.
  void OnFocusIn() override { SetHighlighted(true); }
  void Activate() override;
  void ApplyProperties(LayoutProperties properties) override;

  void SetActivateCallback(CItemCallback callback, size_t rowIndex);
  void SetHighlighted(bool on);

 private:
  CItemCallback callback_;
  size_t rowIndex_ = 0;
};

// As wide as its parent; a click or Enter fires the activate event.
class CActionListItem final : public CListItem {
 public:
  explicit CActionListItem(CView* parent);

  bool OnKeyAction(KeyAction action) override;
  void OnFocusIn() override { CTextLabel::OnFocusIn(); }
};

}  // namespace zentor
