#include "frontend/dialogs/progress_box.h"

#include <algorithm>
#include <utility>

#include "base/format.h"
#include "base/text.h"
#include "data/string_ids.h"
#include "efi/handles.h"
#include "frontend/dialogs/dialog_frame.h"
#include "frontend/item_update.h"
#include "gui/screen_manager.h"
#include "include/protocols/pointer_device.h"
#include "include/string_lookup.h"

namespace zentor {
namespace {

using namespace layouts::dialogs;

constexpr uint64_t kFullPercent = 100;
// The text stops short of 100 while the caller finishes off; dots show that it is still at work.
constexpr uint64_t kHighestShownPercent = 99;
constexpr size_t kMaxDots = 3;

constexpr PageRow kRows[] = {
    {kProgressTitle, kRoot, GUI_TYPE_TEXT_LABEL},
    {kProgressMessage, kRoot, GUI_TYPE_TEXT_LABEL},
    {kProgressPercent, kRoot, GUI_TYPE_TEXT_LABEL},
    {kProgressBar, kRoot, GUI_TYPE_LEVEL_BAR},
};

ItemTree gProgressBoxTree;
size_t gDots = 0;

void ShowPointer(bool shown) {
  if (CView* pointer = CScreenManager::GetInstance().pointerView) pointer->SetVisible(shown);
  if (auto* device = efi::Locate<PointerDeviceProtocol>()) {
    IgnoreError(device->SetPolling(device, shown ? PointerPolling::kActive : PointerPolling::kSuspended));
  }
}

std::u16string NextPercentText(uint64_t percent) {
  std::u16string text =
      Format(GetHiiString(StringId::kProgressPercent), std::min(percent, kHighestShownPercent));
  if (percent >= kFullPercent) {
    text.append(gDots, u'.');
    gDots = (gDots + 1) % (kMaxDots + 1);
  }
  return text;
}

void DrawBox(std::u16string_view title, std::u16string_view message, uint64_t percent,
             std::u16string percentText) {
  ItemTree& tree = gProgressBoxTree;
  if (!tree.IsShown()) {
    BuildDialog(tree, kRows, {.onEscape = {}});
    tree[kProgressBar].item.record = GuiLevelRange{kFullPercent};
  }
  SetItemValue(tree[kProgressTitle], title);
  SetItemValue(tree[kProgressMessage], message);
  SetItemValue(tree[kProgressPercent], std::move(percentText));
  SetItemValue(tree[kProgressBar], std::min(percent, kFullPercent));
  ShowPage(tree);
  PaintNow();
}

}  // namespace

void OpenProgressBox(std::u16string_view title, std::u16string_view message, uint64_t percent) {
  gDots = 0;
  ShowPointer(false);
  DrawBox(title, message, percent, {});
}

void UpdateProgressBox(std::u16string_view title, std::u16string_view message, uint64_t percent) {
  DrawBox(title, message, percent, NextPercentText(percent));
}

void CloseProgressBox() {
  ShowPointer(true);
  gProgressBoxTree.Release();
  ShowCurrentPage();
}

efi::Status EFIAPI GuiProgressBox(ProgressBoxMode mode, const char16_t* title, const char16_t* message,
                                  const char16_t*, uint64_t percent, void** box, BoxHotKey*) {
  if (!gST->conOut) return EFI_NOT_READY;
  switch (mode) {
    case ProgressBoxMode::kOpen: OpenProgressBox(TextOrEmpty(title), TextOrEmpty(message), percent); break;
    case ProgressBoxMode::kUpdate:
      if (!box) return EFI_UNSUPPORTED;
      UpdateProgressBox(TextOrEmpty(title), TextOrEmpty(message), percent);
      break;
    case ProgressBoxMode::kClose: CloseProgressBox(); break;
  }
  return EFI_SUCCESS;
}

}  // namespace zentor
