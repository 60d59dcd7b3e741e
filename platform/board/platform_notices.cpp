#include "platform/board/platform_notices.h"

#include "base/byte_reader.h"
#include "efi/device_path.h"
#include "efi/event.h"
#include "efi/files.h"
#include "efi/handles.h"
#include "efi/protocols/block_io.h"
#include "efi/protocols/console.h"
#include "efi/variables.h"
#include "engine/events.h"
#include "include/protocols/platform_notices.h"

namespace zentor {
namespace {

constexpr efi::VariableName kUpdateCount{u"SetUpdateCountVar", "81C76078-BFDE-4368-9790-570914C01A65"_guid};
constexpr Guid kOsBootManagerMilestone = "3677770F-EFB2-43B2-B8AE-B302E9604882"_guid;

efi::Event gConsoleInputArrival;

void EFIAPI WaitForConsoleInput(efi::EventHandle, void*) {
  if (!gST->conIn) return;
  gConsoleInputArrival.Close();
  SignalConsoleReadyEvent();
}

bool IsOnFixedDisk(efi::Handle volume, const std::u16string& path) {
  const auto* blocks = efi::Open<efi::BlockIo>(volume);
  return blocks && !blocks->media->removable && efi::OpenFile(volume, path, efi::kFileRead);
}

void StartOsBootManager(efi::Handle volume, const std::u16string& path) {
  efi::Handle image = nullptr;
  const efi::DevicePath file = efi::DevicePath::Of(volume).AppendFile(path);
  if (Failed(gBS->LoadImage(true, gImageHandle, file.get(), nullptr, 0, &image))) {
    // An image that Secure Boot refuses is loaded all the same.
    if (image) IgnoreError(gBS->UnloadImage(image));
    return;
  }
  SignalProtocolEvent(kOsBootManagerMilestone);
  IgnoreError(gBS->StartImage(image, nullptr, nullptr));
}

}  // namespace

void NotifyPlatformKeyPoll() {
  if (auto* listener = efi::Locate<KeyPollProtocol>()) IgnoreError(listener->Poll(listener, 0));
}

void NotifyPlatformSetupEntry() {
  if (auto* listener = efi::Locate<SetupNoticeProtocol>()) listener->SetupEntered();
}

void NotifyPlatformBeforeBoot() {
  if (auto* listener = efi::Locate<BootNoticeProtocol>()) listener->BeforeBoot();
}

void NotifyPlatformAfterBoot() {
  if (auto* listener = efi::Locate<BootNoticeProtocol>()) listener->AfterBoot();
}

void SignalConsoleReadyEvent() {
  if (gST->conIn) {
    efi::SignalEventGroup(kConsoleReadyGroup);
  } else if (!gConsoleInputArrival) {
    gConsoleInputArrival =
        efi::Event::OnProtocol(efi::SimpleTextInput::kGuid, TPL_CALLBACK, WaitForConsoleInput);
  }
}

// A count that cannot be read is left as it is, not started again at 1.
void IncrementSetupUpdateCount() {
  const std::optional<uint32_t> count = efi::ReadStoredValue<uint32_t>(kUpdateCount).OrWhenAbsent(0);
  if (count) IgnoreError(efi::WriteValue(kUpdateCount, efi::kNvBsRt, *count + 1));
}

void LaunchOsBootManager() {
  auto* platform = efi::Locate<SetupNoticeProtocol>();
  if (!platform) return;
  OsBootManagerRequest request{};
  platform->GetOsBootManagerRequest(&request);
  if (request.wanted != 1 || !platform->MayStartOsBootManager()) return;

  const std::u16string folder = ByteReader(BytesOf(request.folder)).Utf16(std::size(request.folder));
  const std::u16string path = u"EFI\\" + folder + u"\\Boot\\bootmgfw.efi";
  for (efi::Handle volume : efi::HandlesWith<efi::SimpleFileSystem>()) {
    if (IsOnFixedDisk(volume, path)) StartOsBootManager(volume, path);
  }
}

}  // namespace zentor
