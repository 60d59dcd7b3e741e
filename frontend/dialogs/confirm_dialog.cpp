#include "frontend/dialogs/confirm_dialog.h"

#include "data/string_ids.h"
#include "frontend/dialogs/dialog_frame.h"

namespace zentor {
namespace {

using namespace layouts::dialogs;

ItemTree gConfirmDialogTree;
std::function<void()> gOnAccept;
std::function<void()> gOnDecline;

// Takes a copy, because the action may well ask the next question.
void Answer(std::function<void()> action) { action ? action() : CloseDialog(); }
void OnConfirmOk() { Answer(gOnAccept); }
void OnConfirmCancel() { Answer(gOnDecline); }

constexpr PageRow kRows[] = {
    {kTitle, kRoot, GUI_TYPE_TEXT_LABEL},
    {kRule, kRoot, GUI_TYPE_SEPARATOR},
    {kMessage, kRoot, GUI_TYPE_TEXT_LABEL},
};

void AddButton(NodeId place, StringId text, ItemAction action) {
  AppendRow(*gConfirmDialogTree.root(), {place, kRoot, GUI_TYPE_BUTTON, text, {.activate = action}}, kLayout);
}

}  // namespace

void ShowConfirmation(ConfirmRequest request) {
  gOnAccept = std::move(request.onAccept);
  gOnDecline = std::move(request.onDecline);

  BuildDialog(gConfirmDialogTree, kRows, {.hidesKeyboard = true});
  gConfirmDialogTree[kTitle].item.value = std::move(request.title);
  gConfirmDialogTree[kMessage].item.value = std::move(request.question);
  if (request.buttons == ConfirmButtons::kOk) {
    AddButton(kOnlyButton, StringId::kOk, OnConfirmOk);
  } else {
    const bool yesNo = request.buttons == ConfirmButtons::kYesNo;
    AddButton(kAccept, yesNo ? StringId::kYes : StringId::kOk, OnConfirmOk);
    AddButton(kDecline, yesNo ? StringId::kNo : StringId::kCancel, OnConfirmCancel);
  }
  ShowPage(gConfirmDialogTree);
}

void ShowConfirmation(const MessageRecord& record, std::function<void()> onAccept,
                      std::function<void()> onDecline) {
  ShowConfirmation({.title = GetHiiString(kOwnHiiHandle, record.titleId),
                    .question = GetHiiString(kOwnHiiHandle, record.messageId),
                    .onAccept = std::move(onAccept),
                    .onDecline = std::move(onDecline)});
}

void ShowNotice(const MessageRecord& record) { ShowConfirmation(record, {}); }

bool AskModally(std::u16string title, std::u16string question, ConfirmButtons buttons) {
  bool accepted = false;
  const auto accept = [&accepted] {
    accepted = true;
    CloseDialog();
  };
  ShowConfirmation({std::move(title), std::move(question), buttons, accept});
  RunModalDialog(gConfirmDialogTree);
  gOnAccept = nullptr;
  return accepted;
}

}  // namespace zentor
