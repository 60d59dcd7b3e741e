#include "board/firmware/virtual_pc.h"

#include "base/byte_reader.h"
#include "base/format.h"
#include "board/board.h"
#include "board/firmware/callback_log.h"
#include "board/firmware/debug_port.h"
#include "board/firmware/service_port.h"
#include "board/firmware/stock_browser.h"
#include "board/global_variables.h"
#include "efi/event.h"
#include "efi/handles.h"
#include "efi/protocols/acpi_table.h"
#include "efi/protocols/block_io.h"
#include "efi/protocols/console.h"
#include "efi/protocols/file_system.h"
#include "efi/protocols/status_code.h"
#include "include/protocols/processor_identity.h"

extern "C" const std::byte kVolumeStart[], kVolumeEnd[];

namespace board {
namespace {

efi::StatusCode* gStatusCode = nullptr;
efi::StatusCode gOriginalStatusCode;

// The stock firmware's own reports name their caller; setup's do not.
efi::Status EFIAPI LogStatusCode(uint32_t type, uint32_t value, uint32_t instance, const efi::Guid* caller,
                                 const efi::StatusCodeData* data) {
  if (caller) return gOriginalStatusCode.Report(type, value, instance, caller, data);
  if (type == efi::kDebugCode && data && data->type == efi::StatusCodeString::kType) {
    const std::string_view text = reinterpret_cast<const efi::StatusCodeString*>(data)->text;
    Log(text.substr(0, text.find_last_not_of('\n') + 1));
  } else {
    Log(zentor::Format("status code %08X %08X", type, value));
  }
  return EFI_SUCCESS;
}

void EFIAPI RestoreStatusCode(efi::EventHandle, void*) { *gStatusCode = gOriginalStatusCode; }

void LogStatusCodes() {
  gStatusCode = efi::Locate<efi::StatusCode>();
  if (!gStatusCode) return;
  gOriginalStatusCode = std::exchange(*gStatusCode, {LogStatusCode});
  efi::Event::OnGroup(efi::kExitBootServicesGroup, TPL_NOTIFY, RestoreStatusCode).Release();
}

// A scenario paces its keys by these lines. Which key it was is nobody's business.
template <auto& original, typename Protocol, typename Key>
efi::Status EFIAPI ReadAndLogKey(Protocol* self, Key* key) {
  const efi::Status status = original(self, key);
  if (Succeeded(status)) Log("board: key read");
  return status;
}

void LogKeyReads() {
  static auto plain = gST->conIn->ReadKeyStroke;
  gST->conIn->ReadKeyStroke = ReadAndLogKey<plain>;
  auto* keyboard = efi::Open<efi::SimpleTextInputEx>(gST->consoleInHandle);
  static auto extended = keyboard->ReadKeyStrokeEx;
  keyboard->ReadKeyStrokeEx = ReadAndLogKey<extended>;
}

// The stock firmware has published a logo of its own, which is about to leave the screen.
void WithdrawStockBootLogoTable() {
  auto* listing = efi::Locate<efi::AcpiSdt>();
  auto* acpi = efi::Locate<efi::AcpiTable>();
  if (!listing || !acpi) return;
  efi::AcpiHeader* table = nullptr;
  uint32_t versions = 0;
  size_t key = 0;
  for (size_t index = 0; Succeeded(listing->GetTable(index, &table, &versions, &key)); ++index) {
    if (std::string_view(table->signature, sizeof(table->signature)) == "BGRT")
      return IgnoreError(acpi->Uninstall(acpi, key));
  }
}

// The board's own image came from a file system that is on no drive. It would show up as the first one.
void WithdrawLoaderFileSystem() {
  for (const efi::Handle handle : efi::HandlesWith<efi::SimpleFileSystem>()) {
    if (!efi::Open<efi::BlockIo>(handle))
      IgnoreError(efi::Uninstall(handle, *efi::Open<efi::SimpleFileSystem>(handle)));
  }
}

// A processor whose own SATA controller is device 0x11, which is where tools/virtual_pc.py puts the disks.
void EFIAPI AmendCpuid(uint32_t leaf, zentor::CpuidResult* result) {
  constexpr uint32_t kExtendedSignatureLeaf = 0x80000001;
  constexpr uint32_t kSignature = 0x00660F51;
  constexpr uint32_t kDesktopPackage = 0x20000000;
  if (leaf != kExtendedSignatureLeaf) return;
  result->eax = kSignature;
  result->ebx = kDesktopPackage;
}

zentor::ProcessorIdentityProtocol gProcessorIdentity = {AmendCpuid};

void LogImageStarts() {
  static const auto start = gBS->StartImage;
  gBS->StartImage = [](efi::Handle image, size_t* exitDataSize, char16_t** exitData) EFIAPI {
    Log("board: image starts");
    return start(image, exitDataSize, exitData);
  };
}

}  // namespace

void StartInVirtualPc() {
  gLogSink = WriteToDebugPort;
  Log("board: power on");
  IgnoreError(gBS->SetWatchdogTimer(0, 0, 0, nullptr));
  LogStatusCodes();
  WithdrawStockBootLogoTable();
  WithdrawLoaderFileSystem();
  ForwardStockFormBrowser();
  LogChangeCallbacks();
  IgnoreError(efi::Install(gProcessorIdentity));
  InstallGlobalVariables();
  if (!StartServicePort()) return;
  LogKeyReads();
  LogImageStarts();
}

efi::ByteSpan EmbeddedVolume() { return {kVolumeStart, kVolumeEnd}; }

void Halt() {
  for (;;) asm volatile("hlt");
}

}  // namespace board
