/*
 * Shows a modal list and reports the chosen row, either directly or, through GuiSelectFromList,
 * for an array of selection items. Rows and items are numbered differently once items are left
 * out, so GuiSelectFromList translates the row back. The choice arrives through gListPopupChosen
 * and gListPopupResult, not through the dialog's answer value.
 */
#include "frontend/dialogs/list_popup.h"

#include <algorithm>
#include <utility>

#include "data/string_ids.h"
#include "frontend/dialogs/confirm_dialog.h"
#include "frontend/dialogs/dialog_frame.h"
#include "include/list_popup_state.h"

namespace zentor {
namespace {

using namespace layouts::dialogs;

// A caller gives this text id to an item that it wants left out.
constexpr uint16_t kUnlistedTextId = 1;

constexpr PageRow kRows[] = {
    {kListPanel, kRoot, GUI_TYPE_PANEL_CONTAINER},
    {kListTitle, kListPanel, GUI_TYPE_TEXT_LABEL},
    {kListHelp, kListPanel, GUI_TYPE_TEXT_LABEL},
    {kListRule, kListPanel, GUI_TYPE_SEPARATOR},
    {kListArea, kListPanel, GUI_TYPE_PAGE_CONTAINER},
    {kList, kListArea, GUI_TYPE_LIST_BOX},
    {kListOk, kListArea, GUI_TYPE_BUTTON, StringId::kOk, {.activate = CloseDialog}},
    {kListCancel, kListArea, GUI_TYPE_BUTTON, StringId::kCancel, {.activate = CloseDialog}},
};

bool IsListed(const SelectionListItem& item) {
  return item.state != SelectionItemState::kHotKeyOnly && item.state != SelectionItemState::kExitKey;
}

}  // namespace

std::optional<uint16_t> RunListPopup(ListPopupRequest request) {
  if (request.rows.empty()) {
    ShowConfirmation({GetHiiString(StringId::kError), GetHiiString(StringId::kNoValidFile)});
    return std::nullopt;
  }
  // Counted now, because the rows are moved into the list box below.
  const size_t rowCount = request.rows.size();
  ItemTree tree;
  BuildDialog(tree, kRows, {.band = kNoNode, .hidesKeyboard = true});
  tree[kListTitle].item.value = std::move(request.title);
  tree[kListHelp].item.value = std::move(request.help);
  tree[kList].item.record = GuiOptionList{std::move(request.rows)};
  tree[kList].item.value = 0;

  // The list box itself ends the loop when a row is chosen.
  gListPopupChosen = false;
  RunModalDialog(tree, true);
  // Clears the flag while reading it. A close by button or Esc leaves it false, so an old
  // gListPopupResult is not taken for a choice.
  if (!std::exchange(gListPopupChosen, false) || gListPopupResult >= rowCount) return std::nullopt;
  return gListPopupResult;
}

efi::Status EFIAPI GuiSelectFromList(efi::HiiHandle handle, uint16_t titleId, uint16_t helpId,
                                     SelectionListItem* items, uint16_t count, uint16_t* selected) {
  if (!items || !selected) return EFI_INVALID_PARAMETER;
  const auto textOf = [handle](uint16_t id) {
    return id == kNoHiiString ? std::u16string() : GetHiiString(handle ? handle : kOwnHiiHandle, id);
  };

  ListPopupRequest request{textOf(titleId), textOf(helpId)};
  std::vector<uint16_t> rowTextIds;
  for (SelectionListItem& item : std::span(items, count)) {
    // The mark is written into the caller's array and stays there after the call.
    if (IsListed(item) && item.stringId == kUnlistedTextId) item.state = SelectionItemState::kHotKeyOnly;
    if (!IsListed(item)) continue;
    request.rows.push_back(textOf(item.stringId));
    // Runs parallel to request.rows. With listed items of text ids 5, 1 and 7, rows 0 and 1 hold 5
    // and 7; choosing row 1 finds id 7 and reports item 2.
    rowTextIds.push_back(item.stringId);
  }

  const std::optional<uint16_t> row = RunListPopup(std::move(request));
  // Also taken when no item was listed; the caller's selected is left unwritten.
  if (!row) return EFI_UNSUPPORTED;
  // Items are told apart by their text, so of two with the same one the first is reported.
  const auto hasChosenText = [&](const SelectionListItem& item) { return item.stringId == rowTextIds[*row]; };
  *selected = static_cast<uint16_t>(std::find_if(items, items + count, hasChosenText) - items);
  return EFI_SUCCESS;
}

}  // namespace zentor
