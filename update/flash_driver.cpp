#include "update/flash_driver.h"

#include <algorithm>
#include <vector>

#include "base/text.h"
#include "efi/handles.h"
#include "include/protocols/bios_flash.h"
#include "platform/board/board_services.h"
#include "update/bios_image.h"

namespace zentor {
namespace {

// The driver that was there before any file's. It stays in memory when its protocol is uninstalled.
BiosFlashProtocol* gResidentDriver = nullptr;
std::string gRunningModel;

// The driver's progress callback has no arguments.
struct RunningFlash {
  const volatile uint32_t* counter;
  uint32_t start;
  FlashProgress report;
};
RunningFlash gRunningFlash;

// An attempt that stopped after writing blocks leaves a chip that no later failure makes whole again.
bool gChipPartlyWritten = false;

std::string DriverText(const char* text) {
  constexpr size_t kLongest = 511;
  return text ? std::string(text, std::find(text, text + kLongest, '\0')) : std::string();
}

BiosFlashProtocol* InstalledDriver() {
  auto* driver = efi::Locate<BiosFlashProtocol>();
  return driver && driver->data ? driver : nullptr;
}

// Until this has found a driver no file's driver is started, so the one it finds is the platform's.
BiosFlashProtocol* ResidentDriver() {
  if (!gResidentDriver && (gResidentDriver = InstalledDriver())) {
    gRunningModel = DriverText(gResidentDriver->data->model);
  }
  return gResidentDriver;
}

void SetUpdateFlags(BiosFlashProtocol& driver) {
  if (driver.data->flags) *driver.data->flags = BiosFlashProtocol::kUpdateFlags;
}

void EFIAPI IgnoreProgress() {}

void EFIAPI FlashProgressCallback() {
  if (!gRunningFlash.counter) return;
  const uint32_t done = gRunningFlash.start - *gRunningFlash.counter;
  if (done <= gRunningFlash.start) gRunningFlash.report(done, gRunningFlash.start);
}

bool Accepts(BiosFlashProtocol* driver, MutableByteSpan file) {
  if (!driver) return false;
  SetUpdateFlags(*driver);
  return driver->Verify(file.data(), IgnoreProgress, BiosFlashProtocol::kUpdateMode, driver) == 0;
}

std::vector<BiosFlashProtocol*> UninstallDrivers() {
  std::vector<BiosFlashProtocol*> removed;
  for (const efi::Handle handle : efi::HandlesWith<BiosFlashProtocol>()) {
    auto* driver = efi::Open<BiosFlashProtocol>(handle);
    if (driver && Succeeded(efi::Uninstall(handle, *driver))) removed.push_back(driver);
  }
  return removed;
}

Status StartFlashDriver(ByteSpan code) {
  efi::Handle image = nullptr;
  if (Failed(gBS->LoadImage(false, gImageHandle, nullptr, code.data(), code.size(), &image))) {
    // An image that security policy refused is loaded all the same.
    if (image) IgnoreError(gBS->UnloadImage(image));
    return EFI_LOAD_ERROR;
  }
  const std::vector<BiosFlashProtocol*> earlier = UninstallDrivers();
  const bool started = Succeeded(gBS->StartImage(image, nullptr, nullptr));
  if (started && InstalledDriver()) return EFI_SUCCESS;
  UninstallDrivers();
  for (BiosFlashProtocol* driver : earlier) IgnoreError(efi::Install(*driver));
  return started ? EFI_SECURITY_VIOLATION : EFI_LOAD_ERROR;
}

}  // namespace

BiosInfo RunningBiosInfo() {
  ResidentDriver();
  return {.model = gRunningModel,
          .major = kRunningBiosMajor,
          .minor = kRunningBiosMinor,
          .date = kRunningBiosDate};
}

BiosInfo VerifiedBiosInfo() {
  const BiosFlashProtocol* driver = InstalledDriver();
  if (!driver) return {};
  const BiosFlashData& data = *driver->data;
  return {DriverText(data.model), DriverText(data.major), DriverText(data.minor), DriverText(data.date)};
}

Status LoadFlashDriverFromImage(MutableByteSpan file) {
  const std::optional<Bytes> code = FindFfsSection(file, kFlashDriverFile, efi::SectionType::kPe32);
  if (!code) return EFI_NOT_FOUND;
  if (!Accepts(ResidentDriver(), file)) return EFI_SECURITY_VIOLATION;
  return StartFlashDriver(*code);
}

Status VerifyBiosImage(MutableByteSpan file) {
  return Accepts(InstalledDriver(), file) ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

Status WriteBiosImage(MutableByteSpan file, FlashProgress report, FlashFailure& failure) {
  failure.partlyWritten = gChipPartlyWritten;
  BiosFlashProtocol* driver = InstalledDriver();
  if (!driver) return EFI_NOT_FOUND;
  const uint32_t* counter = driver->data->progress;
  gRunningFlash = {.counter = counter, .start = counter ? *counter : 0, .report = report};
  SetUpdateFlags(*driver);
  if (driver->Flash(file.data(), FlashProgressCallback, BiosFlashProtocol::kUpdateMode) == 0) {
    gChipPartlyWritten = false;
    failure.partlyWritten = false;
    return EFI_SUCCESS;
  }
  failure.reason = Widen(DriverText(driver->data->errorText));
  // The counter moves once a block is written, so a driver that stopped before it moved wrote none.
  gChipPartlyWritten = gChipPartlyWritten || (counter && *counter != gRunningFlash.start);
  failure.partlyWritten = gChipPartlyWritten;
  return EFI_UNSUPPORTED;
}

bool IsChipPartlyWritten() { return gChipPartlyWritten; }

void LogFlashEvent() {
  if (auto* log = efi::Locate<FlashEventLogProtocol>()) IgnoreError(log->Log(log, u"ZentorBrevoFlash"));
}

}  // namespace zentor
