// A loader that logs the option that it was started as, with its load options, and returns.
// With the option "exit" it takes the machine over instead, as an operating system would.
#include "base/byte_reader.h"
#include "base/format.h"
#include "board/firmware/debug_port.h"
#include "efi/handles.h"
#include "efi/processor.h"
#include "efi/protocols/loaded_image.h"
#include "efi/variables.h"

namespace {

constexpr uint32_t kFsBaseMsr = 0xC0000100;

// Whether the memory map keeps `function` for the operating system to call.
bool IsRuntimeCode(const void* function, efi::ByteSpan map, size_t descriptorSize) {
  const auto address = reinterpret_cast<uintptr_t>(function);
  for (size_t at = 0; at < map.size(); at += descriptorSize) {
    const auto range = zentor::ByteReader(map).Seek(at).Read<efi::MemoryDescriptor>();
    if (address - range.physicalStart < range.pageCount * efi::kPageSize) {
      return range.type == efi::MemoryType::kRuntimeServicesCode;
    }
  }
  return false;
}

[[noreturn]] void TakeOver(efi::Handle image) {
  efi::Bytes map(64 << 10);
  size_t size = 0;
  size_t key = 0;
  size_t descriptorSize = 0;
  uint32_t version = 0;
  do {
    size = map.size();
    IgnoreError(gBS->GetMemoryMap(&size, reinterpret_cast<efi::MemoryDescriptor*>(map.data()), &key,
                                  &descriptorSize, &version));
  } while (Failed(gBS->ExitBootServices(image, key)));

  bool clean = efi::ReadMsr(kFsBaseMsr) == 0;
  for (zentor::ByteReader services(zentor::BytesOf(*gRT).subspan(sizeof(efi::TableHeader)));
       !services.AtEnd();) {
    clean &= IsRuntimeCode(services.Read<const void*>(), efi::ByteSpan(map).first(size), descriptorSize);
  }
  board::WriteToDebugPort(clean ? "loader: the machine is clean" : "loader: something was left behind");
  for (;;) asm volatile("hlt");
}

}  // namespace

efi::Status ImageMain(efi::Handle image, efi::SystemTable*) {
  using namespace zentor;
  const auto* loaded = efi::Open<efi::LoadedImage>(image);
  const auto current = efi::ReadStoredValue<uint16_t>({u"BootCurrent", efi::kGlobalVariableGuid});
  const std::string options =
      ByteReader(BytesAt(loaded->loadOptions, loaded->loadOptionsSize)).Ascii(loaded->loadOptionsSize);
  board::WriteToDebugPort(Format("loader: %04X [%a]", current.value(), options));
  if (options == "exit") TakeOver(image);
  return EFI_SUCCESS;
}
