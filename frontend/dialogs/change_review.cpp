#include "frontend/dialogs/change_review.h"

#include <utility>

#include "data/string_ids.h"
#include "frontend/change_log.h"
#include "frontend/dialogs/dialog_frame.h"
#include "frontend/dialogs/exit_commands.h"
#include "frontend/pages/easy_page.h"
#include "include/message_record.h"

namespace zentor {
namespace {

using namespace layouts::dialogs;

ItemTree gChangesDialogTree;
ChangeLines gReviewedChanges;

void OnSaveResetOk() {
  if (!SaveSetup()) {
    // A save that stored only a part stored that part: the log keeps what the stores hold now.
    const ChangeLines stored = BuildStoredChanges();
    if (!stored.empty()) IgnoreError(WriteChangeLog(stored));
    return;
  }
  // A save without changes leaves the earlier log; one whose log is refused is a save all the same.
  if (!gReviewedChanges.empty()) IgnoreError(WriteChangeLog(gReviewedChanges));
  LeaveSetupWithReset();
}

constexpr PageRow kRows[] = {
    {kChangesPanel, kRoot, GUI_TYPE_PANEL_CONTAINER},
    {kListTitle, kChangesPanel, GUI_TYPE_TEXT_LABEL},
    {kListHelp, kChangesPanel, GUI_TYPE_TEXT_LABEL},
    {kListRule, kChangesPanel, GUI_TYPE_SEPARATOR},
    {kChangesList, kChangesPanel, GUI_TYPE_LIST_BOX},
    {kChangesOk, kRoot, GUI_TYPE_BUTTON, StringId::kOk, {.activate = OnSaveResetOk}},
    {kChangesCancel, kRoot, GUI_TYPE_BUTTON, StringId::kCancel, {.activate = CloseDialog}},
};

void BuildChangesDialog(StringId title, StringId message, ChangeLines lines) {
  if (lines.empty()) lines.push_back(GetHiiString(StringId::kNoChangesMade));
  ItemTree& tree = gChangesDialogTree;
  BuildDialog(tree, kRows, {.band = kChangesBand});
  tree[kListTitle].item.text = title;
  tree[kListHelp].item.text = message;
  tree[kChangesList].item.record = GuiOptionList{std::move(lines)};
  tree[kChangesList].item.value = 0;
}

void BuildSaveResetDialog() {
  gReviewedChanges = BuildPendingChanges();
  const MessageRecord texts = ConfirmRecord(Confirmation::kSaveAndReset);
  BuildChangesDialog(StringId{texts.titleId}, StringId{texts.messageId}, gReviewedChanges);
}

void BuildLastModifiedDialog() {
  // A log that cannot be read is no sign that nothing was changed.
  const std::optional<ChangeLines> log = ReadChangeLogIfReadable();
  BuildChangesDialog(StringId::kLastModifiedTitle, StringId::kLastModifiedMessage,
                     log ? *log : ChangeLines{GetHiiString(StringId::kChangeLogUnreadable)});
  RemoveChildNode(*gChangesDialogTree.root(), gChangesDialogTree[kChangesOk]);
}

}  // namespace

void OpenChangeReview() {
  // The easy page keeps its boot order and tuning profile aside until they are saved.
  CommitEasyPageChoices();
  BuildSaveResetDialog();
  ShowPage(gChangesDialogTree, &gChangesDialogTree[kChangesOk].item);
}

void OpenLastModifiedDialog() {
  BuildLastModifiedDialog();
  ShowPage(gChangesDialogTree);
}

}  // namespace zentor
