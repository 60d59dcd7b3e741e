// An option list as a scrolling column of rows. It keeps the selected option and a cursor, and reports
// the row that is chosen; during a modal list pop-up that choice ends the pop-up instead.
#pragma once

#include <optional>
#include <vector>

#include "gui/control.h"

namespace zentor {

class CListItem;

class CListBox final : public CControl {
 public:
  explicit CListBox(CView* parent);

  void OnClick(const PointerEvent&) override {}  // the rows take the clicks
  void OnPointerUpOutside(const PointerEvent& event) override;
  bool OnKeyAction(KeyAction action) override;
  void OnFocusIn() override;
  void OnFocusOut() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void ApplyProperties(LayoutProperties properties) override;
  void SetValueRecord(GuiValueRecord record) override;
  void SetBoundData(GuiValue value) override;
  CView* GetContentView() override { return content_; }

  // Takes only the list and row colours, which a combo box is given for its drop-down.
  void ApplyColorProperties(LayoutProperties properties);
  // Puts the cursor on the selected option and shows it there.
  void ShowSelection();

  const std::vector<CListItem*>& GetRows() const { return rows_; }
  size_t GetCursor() const { return cursor_; }

 private:
  void SetRowCount(size_t count);
  void FillRow(CListItem& row, std::u16string_view option) const;
  void FitHeightToRows();
  void KeepRowsClearOfThumb();
  size_t VisibleRows() const;

  bool IsAboveWindow(size_t row) const;
  bool IsBelowWindow(size_t row) const;
  void Highlight(std::optional<size_t> row);
  void MoveCursor(size_t row);
  void JumpToCursor();
  void PageUp();
  void PageDown();
  void ChooseNeighbour(bool next);
  void ChooseRow(size_t row);
  void Cancel();
  bool ReportsEvents() const { return HasEventCallback() && GetView()->GetFocusable(); }

  CView* viewport_;
  CView* content_;
  std::vector<CListItem*> rows_;
  size_t selected_ = 0;
  size_t cursor_ = 0;
  std::optional<size_t> highlighted_;
  PerState<Argb> rowTextColor_;
  PerState<Argb> rowBackground_;
  std::optional<int> fixedHeight_;  // without it the list is as high as its visible rows
  bool closeOnOutsideRelease_ = false;
};

}  // namespace zentor
