#include "frontend/setup_main.h"

#include <optional>

#include "base/scoped_value.h"
#include "data/layouts/theme.h"
#include "efi/boot_mode.h"
#include "efi/handles.h"
#include "efi/protocols/graphics_output.h"
#include "efi/variables.h"
#include "engine/hooks.h"
#include "engine/post_keys.h"
#include "engine/post_state.h"
#include "engine/save.h"
#include "frontend/dialogs/list_popup.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/dialogs/progress_box.h"
#include "frontend/item_events.h"
#include "frontend/page_display.h"
#include "frontend/page_rows.h"
#include "frontend/pointer_source.h"
#include "frontend/setup_boot_menu.h"
#include "frontend/setup_entry.h"
#include "gui/application.h"
#include "gui/font_table.h"
#include "gui/frame_buffer.h"
#include "gui/main_window.h"
#include "include/flash_entry.h"
#include "include/frontend_services.h"
#include "include/hardware.h"
#include "include/on_screen_keyboard.h"
#include "include/passwords.h"
#include "include/protocols/image_resource.h"
#include "include/setup_variables.h"
#include "include/text_screen.h"

namespace zentor {
namespace {

constexpr uint16_t kResetControlPort = 0xCF9;
constexpr uint8_t kPowerCycleBit = 0x08;
constexpr uint8_t kFullReset = 0x0E;

constexpr NodeId kBlankPage = 1;
constexpr PageRow kBlankPageRows[] = {{kBlankPage, kNoNode, GUI_TYPE_PAGE_CONTAINER}};
constexpr LayoutGroup kBlankPageLayout[] = {
    {kBlankPage, Box(0, 0, kDesignWidth, 786).Background(theme::kBlack)}};
ItemTree gBlankPageTree;

// The first mode as wide as the design space, however high; without one the mode stays.
std::optional<uint32_t> FindSetupGraphicsMode(efi::GraphicsOutput& screen) {
  for (const efi::ScreenResolution& resolution : efi::ListResolutions(screen)) {
    if (resolution.width == kDesignWidth) return resolution.mode;
  }
  return std::nullopt;
}

void SelectGraphicsMode(efi::GraphicsOutput& screen) {
  if (const auto mode = FindSetupGraphicsMode(screen)) efi::IgnoreError(screen.SetMode(&screen, *mode));
}

// While it lives, whoever asks the post manager for a box gets a graphical one.
class GraphicalPostBoxes {
  static efi::Status EFIAPI NoProgressBar(uint64_t, uint64_t, uint64_t, uint64_t, uint64_t) {
    return EFI_SUCCESS;
  }
  static efi::Status EFIAPI NoProgress() { return EFI_SUCCESS; }

  ScopedValue<InfoBoxEntry> infoBox_{gPostManager.ShowInfoBox, GuiMessageBoxTexts};
  ScopedValue<InitProgressBarEntry> initProgressBar_{gPostManager.InitProgressBar, NoProgressBar};
  ScopedValue<AdvanceProgressBarEntry> advanceProgressBar_{gPostManager.AdvanceProgressBar, NoProgress};
  ScopedValue<SelectionListEntry> selectionList_{gPostManager.ShowSelectionList, GuiSelectFromList};
  ScopedValue<ProgressBoxEntry> progressBox_{gPostManager.ShowProgressBox, GuiProgressBox};
};

// While it lives, the images, the fonts and the main window are there.
class SetupScreens {
 public:
  SetupScreens(int width, int height) {
    if (images_) efi::IgnoreError(images_->OpenPackage(&kImagePackageGuid));
    LoadFontFiles();
    CMainWindow::GetInstance().Open(width, height);
    gAutoRefresh = true;
  }

  ~SetupScreens() {
    DisconnectOnScreenKeyboard();
    ItemTree::ForEach([](ItemTree& tree) { tree.Release(); });
    CMainWindow::GetInstance().Close();
    FreeFontFiles();
    if (images_) efi::IgnoreError(images_->ClosePackage(&kImagePackageGuid));
  }

 private:
  ImageResourceProtocol* const images_ = efi::Locate<ImageResourceProtocol>();
};

// Anyone can have left the request, so it opens nothing for the user level. It is deleted, because the
// utility could not overwrite one with other attributes, and every start would end here.
void ServeFlashUtilityRequest() {
  // A request that cannot be read is left where it is, for a later start.
  const efi::Stored<uint8_t> request = efi::ReadStoredValue<uint8_t>(variables::kEnterFlashUtility);
  if (!request.found() || request.value() != 1) return;
  efi::IgnoreError(efi::DeleteVariable(variables::kEnterFlashUtility));
  if (gAccessLevel != ACCESS_LEVEL_USER) efi::IgnoreError(EnterFlashUtility());
}

efi::Status ShowFirstPage() {
  const efi::BootMode mode = efi::GetBootMode();
  if (mode == efi::BootMode::kFlashUpdate || mode == efi::BootMode::kRecovery) {
    efi::IgnoreError(EnterFlashUtility());
  } else if (const efi::Status status = GuiSetupEntry(); Failed(status)) {
    return status;
  }
  ServeFlashUtilityRequest();
  return EFI_SUCCESS;
}

efi::Status CreateSetupScreens(PointerDeviceProtocol& pointer, int width, int height) {
  const CPointerSource pointerSource(pointer, width, height);
  const SetupScreens screens(width, height);
  const GraphicalPostBoxes boxes;
  ShowBlankPage();
  if (gPostStatus == PostStatus::kBootMenuKey) ShowSetupBootMenu();
  gPostStatus = PostStatus::kGraphicalSetup;
  const efi::Status status = ShowFirstPage();
  if (!Failed(status)) CGuiApplication::GetInstance().Run();
  return status;
}

void ClearScreen(efi::GraphicsOutput& screen) {
  efi::BltPixel black{};
  const efi::GraphicsModeInfo& mode = *screen.mode->info;
  efi::IgnoreError(
      screen.Blt(&screen, &black, efi::BltOperation::kVideoFill, 0, 0, 0, 0, mode.width, mode.height, 0));
}

void ResetSystem() {
  InvokeHook(HOOK_BEFORE_SETUP_RESET);
  // A driver has set this bit if its setting takes effect only after the power was off.
  if (GetHardware().In8(kResetControlPort) & kPowerCycleBit) {
    GetHardware().Out8(kResetControlPort, kFullReset);
  } else {
    gRT->ResetSystem(efi::ResetType::kCold, EFI_SUCCESS, 0, nullptr);
  }
}

efi::Status GraphicalSetupMain() {
  auto* screen = efi::Locate<efi::GraphicsOutput>();
  if (!screen) return EFI_NOT_FOUND;
  SelectGraphicsMode(*screen);
  const int width = static_cast<int>(screen->mode->info->width);
  const int height = static_cast<int>(screen->mode->info->height);
  gDesignSpaceScale = {static_cast<float>(width) / kDesignWidth, static_cast<float>(height) / kDesignHeight};
  CFrameBuffer::GetInstance().Initialize(screen);

  auto* pointer = efi::Locate<PointerDeviceProtocol>();
  if (!pointer) return EFI_NOT_FOUND;
  const efi::Status status = CreateSetupScreens(*pointer, width, height);

  ClearScreen(*screen);
  EndSetupEntry();
  if (gResetRequired) ResetSystem();
  return status;
}

}  // namespace

efi::Status RunGraphicalSetup() {
  ClosePostTimer();
  const ScopedValue running(gSetupRunning, true);
  UpdateVersionStrings();
  return GraphicalSetupMain();
}

void ShowBlankPage() {
  if (!gBlankPageTree.root()) gBlankPageTree.Build(kBlankPageRows, kBlankPageLayout);
  MakePageCurrent(gBlankPageTree);
}

void RestoreSetupGraphicsMode() {
  if (!CMainWindow::GetInstance().GetRootView()) return;
  // Setting a mode clears the whole screen, which takes long; the mode that is still set needs only the
  // repaint.
  efi::GraphicsOutput& screen = *CFrameBuffer::GetInstance().GetGraphicsOutput();
  if (FindSetupGraphicsMode(screen) != screen.mode->mode) SelectGraphicsMode(screen);
  RepaintScreen();
}

}  // namespace zentor
