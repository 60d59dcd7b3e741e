// The post manager's message, info, timed and progress boxes in their text-mode form.
#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <vector>

#include "base/text.h"
#include "data/string_ids.h"
#include "efi/event.h"
#include "include/message_record.h"
#include "include/post_boxes.h"
#include "textui/msg_box.h"

namespace zentor {
namespace {

constexpr uint16_t kMaxCustomButtons = 4;

// How a box ended.
struct Answer {
  std::optional<uint8_t> button;
  std::optional<BoxHotKey> hotKey;
};

struct TimedBox {
  explicit TimedBox(const MsgBoxContent& content) : box(content) {}

  MsgBox box;
  efi::Event timer;
};

[[clang::no_destroy]] std::optional<TimedBox> gTimedBox;

// The progress boxes that callers hold handles of: a handle that is none of these is not used.
[[clang::no_destroy]] std::vector<std::unique_ptr<MsgBox>> gProgressBoxes;

auto FindProgressBox(void* handle) {
  return std::find_if(gProgressBoxes.begin(), gProgressBoxes.end(),
                      [handle](const std::unique_ptr<MsgBox>& box) { return box.get() == handle; });
}

void EFIAPI OnTimedBoxExpired(efi::EventHandle, void*) { CloseTimedMessageBox(); }

MsgBoxContent ContentOf(const char16_t* title, const char16_t* message, MsgBoxType type) {
  return {.title = std::u16string(TextOrEmpty(title)),
          .message = std::u16string(TextOrEmpty(message)),
          .type = type};
}

// A box without buttons ends at one of its hot keys; if it has none, at any key.
Answer RunMessageBoxLoop(const MsgBoxContent& content, std::span<const BoxHotKey> hotKeys = {}) {
  Answer answer;
  MsgBox box(content);
  if (box.HasButtons() || hotKeys.empty()) {
    box.SetCallback([&](UiObject&, const ControlCallbackData* data) { answer.button = data->selection; });
  }
  ActionSource input;
  while (!answer.button && !answer.hotKey) {
    IgnoreError(box.Draw());
    if (!input.Next() || input.type != ActionType::kKey) continue;
    if (std::any_of(hotKeys.begin(), hotKeys.end(),
                    [&](const BoxHotKey& key) { return input.Matches(key); })) {
      answer.hotKey = input.AsHotKey();
    }
    IgnoreError(box.HandleAction(input));
    if (!box.HasButtons() && hotKeys.empty()) break;
  }
  return answer;
}

Status OpenProgressBox(const char16_t* title, const char16_t* message, const char16_t* text, void*& handle) {
  MsgBoxContent content = ContentOf(title, message, MsgBoxType::kProgress);
  if (!title) content.title = GetHiiString(StringId::kProgressBoxTitle);
  if (!message) content.message = GetHiiString(StringId::kProgressBoxMessage);
  content.text = TextOrEmpty(text);
  std::unique_ptr<MsgBox> box(new (std::nothrow) MsgBox(content));
  handle = box.get();
  if (!box) return EFI_UNSUPPORTED;
  gProgressBoxes.push_back(std::move(box));
  return gProgressBoxes.back()->Draw();
}

Status UpdateProgressBox(MsgBox& box, const char16_t* message, size_t percent, BoxHotKey* key) {
  box.SetPercent(percent);
  if (message) box.SetMessage(message);
  IgnoreError(box.Draw());
  ActionSource input(ActionSource::QueuedKeys::kKept);
  if (input.Next() && input.type == ActionType::kKey && key) *key = input.AsHotKey();
  return EFI_SUCCESS;
}

}  // namespace

uint8_t ShowMessageBoxById(const MessageRecord& record, MsgBoxType type) {
  if (ButtonsOf(type) == MsgBoxType::kCustom) return kNoSelection;
  MsgBoxContent content{.message = GetHiiString(record.handle, record.messageId), .type = type};
  if (record.titleId != 0) content.title = FindHiiString(record.handle, record.titleId).value_or(u" ");
  return RunMessageBoxLoop(content).button.value_or(kNoSelection);
}

Status ShowMessageBox(const char16_t* title, const char16_t* message, const char16_t* text, uint16_t style,
                      MsgBoxType type, const uint16_t* buttonIds, uint16_t buttonCount,
                      const BoxHotKey* hotKeys, uint16_t hotKeyCount, uint8_t* selection, BoxHotKey* key) {
  if (!title || !message || (buttonCount != 0 && !buttonIds) || (hotKeyCount != 0 && !hotKeys)) {
    return EFI_INVALID_PARAMETER;
  }
  MsgBoxContent content = ContentOf(title, message, type);
  content.text = TextOrEmpty(text);
  content.style = style & ~kMsgBoxClearScreen;
  if (ButtonsOf(type) == MsgBoxType::kCustom) {
    if (buttonCount == 0) return EFI_INVALID_PARAMETER;
    if (buttonCount > kMaxCustomButtons) return EFI_UNSUPPORTED;
    content.buttonIds.assign(buttonIds, buttonIds + buttonCount);
  }
  if (style & kMsgBoxClearScreen) ClearScreenBuffer();

  const Answer answer = RunMessageBoxLoop(content, {hotKeys, hotKeyCount});
  if (answer.button && selection) *selection = *answer.button;
  if (answer.hotKey && key) *key = *answer.hotKey;
  return EFI_SUCCESS;
}

Status ShowInfoBox(const char16_t* title, const char16_t* message, MsgBoxType type, uint8_t* selection) {
  if (selection) *selection = kNoSelection;
  return ShowMessageBox(title ? title : u"", message ? message : u"", nullptr, kMsgBoxStyleNormal, type,
                        nullptr, 0, nullptr, 0, selection, nullptr);
}

Status ShowTimedMessageBox(const char16_t* title, const char16_t* message, size_t seconds,
                           efi::EventHandle* timer) {
  // A time that the timer cannot count would end the box at some other time.
  if (seconds > UINT64_MAX / efi::Seconds(1)) return EFI_INVALID_PARAMETER;
  // The timer of an earlier box must not fire while that box is being replaced.
  const efi::TplGuard noExpiry(std::max(efi::CurrentTpl(), TPL_CALLBACK));
  CloseTimedMessageBox();
  gTimedBox.emplace(ContentOf(title, message, MsgBoxType::kNone));
  IgnoreError(gTimedBox->box.Draw());
  if (seconds == 0) return EFI_SUCCESS;

  gTimedBox->timer = efi::Event::Timer(efi::TimerDelay::kRelative, efi::Seconds(seconds), OnTimedBoxExpired);
  if (!gTimedBox->timer) {
    CloseTimedMessageBox();
    return EFI_OUT_OF_RESOURCES;
  }
  if (timer) *timer = gTimedBox->timer.get();
  return EFI_SUCCESS;
}

void CloseTimedMessageBox() { gTimedBox.reset(); }

Status ShowProgressBox(ProgressBoxMode mode, const char16_t* title, const char16_t* message,
                       const char16_t* text, size_t percent, void** box, BoxHotKey* key) {
  switch (mode) {
    case ProgressBoxMode::kOpen: return box ? OpenProgressBox(title, message, text, *box) : EFI_UNSUPPORTED;
    case ProgressBoxMode::kUpdate:
      if (!box || !*box) return EFI_UNSUPPORTED;
      if (const auto shown = FindProgressBox(*box); shown != gProgressBoxes.end())
        return UpdateProgressBox(**shown, message, percent, key);
      return EFI_INVALID_PARAMETER;
    case ProgressBoxMode::kClose: {
      if (!box || !*box) return EFI_SUCCESS;
      const auto shown = FindProgressBox(*box);
      if (shown == gProgressBoxes.end()) return EFI_INVALID_PARAMETER;
      gProgressBoxes.erase(shown);
      *box = nullptr;
      return EFI_SUCCESS;
    }
  }
  return EFI_SUCCESS;
}

}  // namespace zentor
