#include "frontend/dialogs/confirm_dialog.h"

#include <utility>

#include "frontend/dialogs/dialog_frame.h"

namespace zentor {
namespace {

ItemTree gConfirmDialogTree;
std::function<void()> gOnAccept;
std::function<void()> gOnDecline;

// Takes a copy, because the action may well ask the next question.
void Answer(std::function<void()> action) { action ? action() : CloseDialog(); }
void OnConfirmOk() { Answer(gOnAccept); }
void OnConfirmCancel() { Answer(gOnDecline); }

}  // namespace

void ShowConfirmation(ConfirmRequest request) {
  gOnAccept = std::move(request.onAccept);
  gOnDecline = std::move(request.onDecline);
  BuildQuestionDialog(gConfirmDialogTree, request.title, request.question, MsgBoxType::kOkCancel, OnConfirmOk,
                      OnConfirmCancel);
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

}  // namespace zentor
