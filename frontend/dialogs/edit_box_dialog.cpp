/*
 * Asks for one line of text with a modal dialog whose edit box reports its content through
 * AnswerModalDialog. ShowEditBoxDialog owns the tree, fills it after the build and turns a missing
 * answer into nullopt.
 */
#include "frontend/dialogs/edit_box_dialog.h"

#include <limits>

#include "data/string_ids.h"
#include "frontend/dialogs/dialog_frame.h"

namespace zentor {
namespace {

using namespace layouts::dialogs;

// The answer is set only by the change handler of the edit box, so the button sends that box an
// Enter key instead of reading the text itself.
void OnEditBoxOk(SetupItemData& button) {
  FindNodeById(*button.node->parent, kEntry)->view->OnKey(KEY_ACTION_ENTER);
  CloseDialog();
}

constexpr PageRow kRows[] = {
    {kEntryTitle, kRoot, GUI_TYPE_TEXT_LABEL},
    {kEntryPrompt, kRoot, GUI_TYPE_TEXT_LABEL},
    {kEntry, kRoot, GUI_TYPE_EDIT_BOX, {}, {.change = AnswerModalDialog}},
    {kEntryOk, kRoot, GUI_TYPE_BUTTON, StringId::kOk, {.activate = OnEditBoxOk}},
    {kEntryCancel, kRoot, GUI_TYPE_BUTTON, StringId::kCancel, {.activate = CloseDialog}},
};

}  // namespace

std::optional<std::u16string> ShowEditBoxDialog(std::u16string_view title, std::u16string_view prompt,
                                                std::u16string_view initialText, size_t maxLength) {
  // Clamped before the cast, which would otherwise wrap: 70000 becomes 65535 here, not 4464.
  const auto limit = static_cast<uint16_t>(std::min<size_t>(maxLength, std::numeric_limits<uint16_t>::max()));
  ItemTree tree;
  BuildDialog(tree, kRows, {.band = kEntryBand});
  tree[kEntryTitle].item.value = title;
  tree[kEntryPrompt].item.value = prompt;
  tree[kEntry].item.record = GuiTextLimits{.maxLength = limit};
  tree[kEntry].item.value = initialText.substr(0, limit);

  const GuiValue entered = RunModalDialog(tree);
  if (!entered.HasValue()) return std::nullopt;
  return entered.Text().substr(0, limit);
}

}  // namespace zentor
