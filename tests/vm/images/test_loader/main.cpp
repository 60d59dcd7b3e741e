// A loader that logs the option that it was started as, with its load options, and returns.
#include "base/byte_reader.h"
#include "base/format.h"
#include "board/firmware/debug_port.h"
#include "efi/handles.h"
#include "efi/protocols/loaded_image.h"
#include "efi/variables.h"

efi::Status ImageMain(efi::Handle image, efi::SystemTable*) {
  using namespace zentor;
  const auto* loaded = efi::Open<efi::LoadedImage>(image);
  const auto current = efi::ReadValue<uint16_t>({u"BootCurrent", efi::kGlobalVariableGuid});
  const std::string options =
      ByteReader(BytesAt(loaded->loadOptions, loaded->loadOptionsSize)).Ascii(loaded->loadOptionsSize);
  board::WriteToDebugPort(Format("loader: %04X [%a]", current.value_or(0), options));
  return EFI_SUCCESS;
}
