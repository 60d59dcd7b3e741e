// A popup from which one item is chosen: an option of a question, or an item of a caller's list.
// Its callback is given the item that Enter or a hot key chose, or null for Esc.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "include/post_boxes.h"
#include "textui/popup_window.h"

namespace zentor {

struct SelectionListDescription {
  efi::HiiHandle strings = nullptr;
  uint16_t titleId = 0;                  // 0 for none
  uint16_t helpId = 0;                   // the footer; 0 for none
  std::vector<SelectionListItem> items;  // those that are not listed come last
};

bool IsListed(const SelectionListItem& item);

class PopupListBox : public PopupWindow {
 public:
  // Lists the question's options under its prompt. Both initialisers save the screen.
  Status Initialize(const ControlRecord& control) override;
  void InitializeFromList(SelectionListDescription description);

  // Marks its rows dirty, but does not flush.
  Status Draw() override;
  Status HandleAction(ActionData& action) override;

  // Puts the options in another order; the window keeps its size.
  void SetOptions(const std::vector<uint16_t>& stringIds);

  int selection() const { return selected_; }
  void Select(int index);

  bool IsSelectable(int index) const;

  // To the nearest selectable item below (1) or above (-1), round the ends.
  void MoveSelection(int direction);

  // The screen row of an item, as of the last drawing.
  int RowOf(int index) const { return bounds.row + 1 + index - firstShown_; }

 private:
  void LayOut(std::u16string_view title, int minimumWidth);
  int ListedCount() const;
  int VisibleCount() const { return bounds.height - 2; }
  bool IsSeparator(int index) const;
  void DrawScrollBar() const;
  void DrawItem(int index, bool scrolls) const;
  void Choose(int index);
  void ChooseByHotKey(const ActionData& action);

  efi::HiiHandle strings_ = nullptr;
  std::vector<SelectionListItem> items_;
  bool listsOptions_ = false;
  int selected_ = 0;
  int firstShown_ = 0;
};

}  // namespace zentor
