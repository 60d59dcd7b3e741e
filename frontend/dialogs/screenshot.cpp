#include "frontend/dialogs/screenshot.h"

#include <cstring>
#include <utility>

#include "base/format.h"
#include "base/scoped_value.h"
#include "data/layouts/usb_drive_dialog.h"
#include "data/string_ids.h"
#include "efi/pool.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/file_replacement.h"
#include "frontend/file_systems.h"
#include "frontend/page_display.h"
#include "frontend/page_rows.h"
#include "gui/application.h"
#include "gui/screen_manager.h"
#include "include/list_popup_state.h"
#include "textui/logo_decoders.h"

namespace zentor {
namespace {

using namespace layouts::usb_drive_dialog;

constexpr int kCenturyStart = 2000;

ItemTree gUsbDriveDialogTree;
Bytes gScreenshotFile;                     // empty if there was no memory for it
std::vector<FileSystemVolume> gUsbDrives;  // as the dialog lists them
Ref<SetupItemNode> gScreenshotReturnTree;  // set from the key until that tree is back
bool gReturnsToModalDialog = false;

Bytes CaptureScreenAsBmp() {
  const CScreenManager& screen = CScreenManager::GetInstance();
  const ByteSpan pixels = std::as_bytes(screen.GetBackBufferPixels());
  Bytes file;
  if (pixels.empty() || !efi::TryResize(file, sizeof(BmpHeader) + pixels.size())) return {};

  BmpHeader header;
  header.fileSize = file.size();
  header.width = screen.GetFullScreen().Width();
  header.height = screen.GetFullScreen().Height();
  header.bitsPerPixel = 8 * sizeof(Argb);
  header.imageSize = pixels.size();
  std::memcpy(file.data(), &header, sizeof(header));
  // The bottom row comes first.
  const size_t rowSize = header.width * sizeof(Argb);
  for (size_t offset = 0; offset < pixels.size(); offset += rowSize) {
    std::memcpy(&file[file.size() - offset - rowSize], &pixels[offset], rowSize);
  }
  return file;
}

void ReturnFromScreenshot() {
  gUsbDriveDialogTree.Release();
  gScreenshotFile = Bytes();
  gUsbDrives.clear();
  gModalDialogActive = gReturnsToModalDialog;
  ShowPage(std::exchange(gScreenshotReturnTree, nullptr).get());
}

void ReportAndReturn(StringId title, std::u16string_view message) {
  gUsbDriveDialogTree.Release();
  {
    // The key may have been pressed in a modal dialog, which the end of this box must not answer.
    const ScopedValue outerLoopGoesOn(CGuiApplication::GetInstance().modalQuit, false);
    GuiMessageBoxTextId(title, message);
  }
  ReturnFromScreenshot();
}

void ReportFailure(StringId reason) { ReportAndReturn(StringId::kScreenshotFailed, GetHiiString(reason)); }

std::u16string ScreenshotName() {
  efi::Time now = {.year = kCenturyStart};
  IgnoreError(gRT->GetTime(&now, nullptr));
  const int year = now.year < kCenturyStart ? now.year % 100 : now.year - kCenturyStart;
  return Format(u"%02d%02d%02d%02d%02d%02d.BMP", year, now.month, now.day, now.hour, now.minute, now.second);
}

// The reason if it fails. No part of a picture is left behind then, and an earlier picture of the same name,
// which a clock that stands still or a second press within the second makes, stays as it was.
std::optional<StringId> WriteScreenshotBmp(const FileSystemVolume& drive, const std::u16string& name) {
  if (gScreenshotFile.empty()) return StringId::kScreenshotCannotWrite;
  switch (ReplaceFile(gFileSystemTable, drive.name, name, gScreenshotFile)) {
    case ReplaceResult::kWritten: return std::nullopt;
    case ReplaceResult::kCannotCreate: return StringId::kScreenshotCannotCreate;
    case ReplaceResult::kDriveGone: return StringId::kUsbDriveGone;
    case ReplaceResult::kWriteProtected: return StringId::kUsbDriveWriteProtected;
    case ReplaceResult::kEarlierUnfinished: return StringId::kEarlierSaveUnfinished;
    case ReplaceResult::kNotWritten: break;
  }
  return StringId::kScreenshotCannotWrite;
}

void OnDriveChosen(SetupItemData&, const GuiValue& row) {
  if (row.Number() >= gUsbDrives.size()) return;
  const FileSystemVolume drive = gUsbDrives[row.Number()];
  const std::u16string name = ScreenshotName();
  if (const std::optional<StringId> failure = WriteScreenshotBmp(drive, name)) return ReportFailure(*failure);
  ReportAndReturn(StringId::kScreenshotSaved,
                  Format(u"%s %s%s", GetHiiString(StringId::kScreenshotSavedIn), drive.name, name));
}

GuiValueRecord DriveLabels(const SetupItemData&) {
  GuiOptionList list;
  for (const FileSystemVolume& drive : gUsbDrives) list.options.push_back(drive.label);
  return list;
}

// The hot keys would leave the dialog without returning from it.
void IgnoreKey(SetupItemData&, ControlEvent&) {}

constexpr PageRow kUsbDriveDialogRows[] = {
    {kDialog, kNoNode, GUI_TYPE_DIALOG_CONTAINER, {}, {.cancel = ReturnFromScreenshot, .key = IgnoreKey}},
    {kDimmer, kDialog, GUI_TYPE_IMAGE},
    {kBand, kDialog, GUI_TYPE_IMAGE},
    {kBandEdge, kDialog, GUI_TYPE_IMAGE},
    {kPanel, kDialog, GUI_TYPE_PANEL_CONTAINER},
    {kTitle, kPanel, GUI_TYPE_TEXT_LABEL, StringId::kScreenshotSelectDrive},
    {kSeparator, kPanel, GUI_TYPE_SEPARATOR},
    {kDrives, kPanel, GUI_TYPE_LIST_BOX, {}, {.change = OnDriveChosen, .record = DriveLabels}},
    {kCancel, kDialog, GUI_TYPE_BUTTON, StringId::kCancel, {.activate = ReturnFromScreenshot}},
};

}  // namespace

void OnScreenshotHotKey() {
  const bool busy = gScreenshotReturnTree && gScreenshotReturnTree->view;
  if (busy || !gShownTree) return;
  gScreenshotReturnTree = gShownTree;
  // Or the choice of a drive would be taken for the answer to that dialog.
  gReturnsToModalDialog = std::exchange(gModalDialogActive, false);
  IgnoreError(ScanFileSystems());
  gUsbDrives = gFileSystemTable.usbVolumes;
  if (gUsbDrives.empty()) return ReportFailure(StringId::kScreenshotNeedsDrive);
  gScreenshotFile = CaptureScreenAsBmp();
  ShowPage(gUsbDriveDialogTree.Build(kUsbDriveDialogRows, kLayout));
}

}  // namespace zentor
