#include "frontend/dialogs/password_dialog.h"

#include <functional>
#include <utility>

#include "data/string_ids.h"
#include "engine/ifr/question.h"
#include "frontend/dialogs/confirm_dialog.h"
#include "frontend/dialogs/dialog_frame.h"
#include "frontend/item_update.h"
#include "frontend/password_change.h"
#include "gui/controls/edit_box.h"
#include "include/hdd_security.h"

namespace zentor {
namespace {

using namespace layouts::dialogs;

ItemTree gPasswordDialogTree;
std::shared_ptr<ControlRecord> gQuestion;

// Dropping the edit boxes is what wipes the texts in them.
void ClosePasswordDialog() {
  gPasswordDialogTree.Release();
  gQuestion = nullptr;
  ShowCurrentPage();
}

// Only printable ASCII, which the prompts at start-up can take too.
void OnPasswordKey(SetupItemData&, ControlEvent& event) {
  if (event.character < u' ' || event.character > u'~') event.character = kRefusedCharacter;
}

void ReadField(NodeId id, std::u16string& text) {
  const SetupItemNode* field = FindNodeById(*gPasswordDialogTree.root(), id);
  if (field) text = field->Widget<CEditBox>()->GetEditText();
}

PasswordChange ValidatePasswordDialog(const ControlRecord& question) {
  PasswordEntry entry;
  ReadField(kCurrentPassword, entry.current);
  ReadField(kNewPassword, entry.fresh);
  ReadField(kConfirmPassword, entry.confirmation);
  return ChangePassword(question, entry);
}

void ShowError(StringId message, std::function<void()> reopen) {
  ShowConfirmation({.title = GetHiiString(StringId::kError),
                    .question = GetHiiString(message),
                    .onAccept = std::move(reopen)});
}

void OnPasswordOk() {
  const std::shared_ptr<ControlRecord> question = gQuestion;
  const PasswordChange result = ValidatePasswordDialog(*question);
  ClosePasswordDialog();

  const auto reopen = [question] { OpenPasswordDialog(question); };
  const auto clear = [question] {
    ClearPassword(*question);
    ShowCurrentPage();
    RefreshAfterValueChange();
  };
  switch (result) {
    case PasswordChange::kStored: return RefreshAfterValueChange();
    case PasswordChange::kNotStored: return reopen();
    case PasswordChange::kClearRequested:
      return ShowConfirmation(ConfirmRecord(Confirmation::kClearOldPassword), clear, reopen);
    case PasswordChange::kRuleBroken:
      return ShowConfirmation(ConfirmRecord(Confirmation::kInvalidPassword), reopen);
    case PasswordChange::kWrongCurrent: return ShowError(StringId::kInvalidCurrentPassword, reopen);
    case PasswordChange::kUnreadable:
      return ShowError(question->variable == kHddSecurityVariable ? StringId::kDriveStateUnreadable
                                                                  : StringId::kUnreadablePasswordKept,
                       reopen);
  }
}

constexpr PageRow Field(NodeId id) {
  return {
      id,
      kRoot,
      GUI_TYPE_EDIT_BOX,
      {},
      {.key = OnPasswordKey,
       .value = [](const SetupItemData&) { return GuiValue(u""); },
       .record = [](const SetupItemData&) -> GuiValueRecord {
         return GuiTextLimits{.maxLength = static_cast<uint16_t>(GetQuestionMaximum(gQuestion->question))};
       }},
      {.valueType = GUI_VALUE_PASSWORD}};
}

constexpr PageRow kRows[] = {
    {kPasswordTitle, kRoot, GUI_TYPE_TEXT_LABEL, StringId::kEnterPassword},
    {kPasswordRule, kRoot, GUI_TYPE_SEPARATOR},
    {kCurrentLabel, kRoot, GUI_TYPE_TEXT_LABEL, StringId::kEnterCurrentPassword},
    Field(kCurrentPassword),
    {kNewLabel, kRoot, GUI_TYPE_TEXT_LABEL, StringId::kCreateNewPassword},
    Field(kNewPassword),
    {kConfirmLabel, kRoot, GUI_TYPE_TEXT_LABEL, StringId::kConfirmNewPassword},
    Field(kConfirmPassword),
    {kPasswordOk, kRoot, GUI_TYPE_BUTTON, StringId::kOk, {.activate = OnPasswordOk}},
    {kPasswordCancel, kRoot, GUI_TYPE_BUTTON, StringId::kCancel, {.activate = ClosePasswordDialog}},
};

}  // namespace

void OpenPasswordDialog(std::shared_ptr<ControlRecord> question) {
  gQuestion = std::move(question);
  ItemTree& tree = gPasswordDialogTree;
  BuildDialog(tree, kRows, {.onEscape = ClosePasswordDialog, .hidesKeyboard = true});
  // Where that cannot be read, the current password may be needed.
  if (IsPasswordSet(*gQuestion) == false) {
    for (const NodeId id : {kCurrentLabel, kCurrentPassword}) RemoveChildNode(*tree.root(), tree[id]);
  }
  ShowPage(tree);
}

}  // namespace zentor
