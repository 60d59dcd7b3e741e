#include "platform/boot/boot_device_menu.h"

#include <algorithm>
#include <vector>

#include "data/string_ids.h"
#include "efi/handles.h"
#include "efi/protocols/console.h"
#include "engine/hii_strings.h"
#include "engine/hooks.h"
#include "engine/post_state.h"
#include "include/boot_flow.h"
#include "include/boot_manager.h"
#include "include/boot_options.h"
#include "platform/boot/boot_now_list.h"
#include "textui/action_data.h"
#include "textui/text_drawing.h"

namespace zentor {
namespace {

// A device that is not offered keeps its place, so that an item's index is its device's.
uint16_t ItemStringOf(uint16_t device) {
  const std::u16string* name = GetBootDeviceName(device);
  if (!name || IsBootDeviceDisabled(device, false)) return kHiddenItemId;
  return AddHiiStringAllLanguages(gEngineHiiHandle, *name);
}

void ChooseFromSelectionList(const PostManagerProtocol& postManager) {
  const auto devices = static_cast<uint16_t>(std::min<size_t>(gBootNowList.size(), UINT16_MAX - 1));
  std::vector<SelectionListItem> items;
  for (uint16_t device = 0; device < devices; ++device) items.push_back({.stringId = ItemStringOf(device)});
  items.push_back({.stringId = static_cast<uint16_t>(StringId::kEnterSetup)});

  gBootMenuChoice.reset();
  uint16_t chosen = 0;
  const Status status =
      postManager.ShowSelectionList(gEngineHiiHandle, static_cast<uint16_t>(StringId::kSelectBootDevice),
                                    static_cast<uint16_t>(StringId::kBootMenuKeys), items.data(),
                                    static_cast<uint16_t>(items.size()), &chosen);
  if (status == EFI_ABORTED) InvokeHook(HOOK_PROCEED_TO_BOOT);
  if (Failed(status)) return;
  if (chosen == devices) {
    gEnterSetup = true;
  } else {
    gBootMenuChoice = chosen;
  }
}

// The names are the boot options' own, so they stay short for every later user.
void ShortenBootNowNames() {
  constexpr size_t kLongestName = 28;
  constexpr std::u16string_view kEllipsis = u"...";
  for (const BootNowEntry& entry : gBootNowList) {
    if (!entry.name || entry.name->size() <= kLongestName) continue;
    entry.name->resize(kLongestName - kEllipsis.size());
    entry.name->append(kEllipsis);
  }
}

class TextBbsMenu {
 public:
  void Draw() const {
    ClearRectangle(kLeft, kListTop, kWidth, visible_ + 2, TEXT_ATTR_DEFAULT);
    DrawString(kTitleColumn, kTop + 1, u"BBS MENU", kWhiteText);
    DrawFrame(kLeft, kTop, kWidth, 3);
    for (int row = 0; row < visible_; ++row) {
      const std::u16string* name = gBootNowList[first_ + row].name;
      const uint8_t colors = first_ + row == cursor_ ? kWhiteText : TEXT_ATTR_DEFAULT;
      if (name) DrawString(kNameColumn, kListTop + 1 + row, *name, colors);
    }
    DrawFrame(kLeft, kListTop, kWidth, visible_ + 2);
    // Each mark only on a screen that has its row.
    const auto fits = [](int row) { return static_cast<uint64_t>(row) < gMaxRows; };
    if (fits(kListTop)) {
      DrawCharAt(kLeft, kListTop, kLeftJunction);
      DrawCharAt(kLeft + kWidth - 1, kListTop, kRightJunction);
    }
    if (first_ > 0 && fits(kListTop + 1)) DrawCharAt(kMarkColumn, kListTop + 1, kUpTriangle);
    if (first_ + visible_ < count_ && fits(kListTop + visible_))
      DrawCharAt(kMarkColumn, kListTop + visible_, kDownTriangle);
    MarkAllRowsDirty();
    FlushScreenBuffer();
  }

  // The window follows the highlight.
  void Move(int step) {
    cursor_ = std::clamp(cursor_ + step, 0, count_ - 1);
    first_ = std::clamp(first_, cursor_ - visible_ + 1, cursor_);
  }

  uint16_t cursor() const { return static_cast<uint16_t>(cursor_); }

 private:
  static constexpr int kLeft = 17;
  static constexpr int kTop = 7;
  static constexpr int kWidth = 35;
  static constexpr int kListTop = kTop + 2;
  static constexpr int kTitleColumn = 30;
  static constexpr int kNameColumn = 20;
  static constexpr int kMarkColumn = 50;
  static constexpr int kMostRows = 8;

  const int count_ = static_cast<int>(gBootNowList.size());
  const int visible_ = std::min(count_, kMostRows);
  int first_ = 0;
  int cursor_ = 0;
};

// Nothing for Esc.
std::optional<uint16_t> RunTextBbsMenu() {
  TextBbsMenu menu;
  while (true) {
    menu.Draw();
    const KeyActionRecord key = WaitForFreshKey();
    const auto scanCode = static_cast<efi::ScanCode>(key.scanCode);
    if (scanCode == efi::ScanCode::kNone && key.character == u'\r') return menu.cursor();
    if (key.character != 0) continue;
    if (scanCode == efi::ScanCode::kEscape) return std::nullopt;
    if (scanCode == efi::ScanCode::kUp) menu.Move(-1);
    if (scanCode == efi::ScanCode::kDown) menu.Move(1);
  }
}

}  // namespace

Status ShowBootNowMenu() {
  const auto* postManager = efi::Locate<PostManagerProtocol>();
  if (!postManager) return EFI_NOT_FOUND;
  // Opened from POST rather than from setup, nothing has listed the devices yet.
  if (gBootNowList.empty()) IgnoreError(BuildBootNowList());
  ClearScreenBuffer();
  InitScreenLayout();
  ChooseFromSelectionList(*postManager);
  gBootFlowValue = BootFlow::kNormal;
  return WriteBootFlowVariable(BootFlow::kNormal);
}

void ShowTextBbsMenu() {
  if (!gST->conOut) return;
  SetTextModeForScreen();
  ClearGraphicsScreen();
  ClearScreenBuffer();
  ShortenBootNowNames();
  gBootMenuChoice = gBootNowList.empty() ? std::nullopt : RunTextBbsMenu();
  if (!gBootMenuChoice) InvokeHook(HOOK_PROCEED_TO_BOOT);
}

}  // namespace zentor
