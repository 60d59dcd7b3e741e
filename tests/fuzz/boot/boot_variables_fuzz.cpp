// The variables that an operating system can write: Boot####, Key####, "BootOrder" and "LegacyDevOrder",
// from the scan through naming and editing to a save.
#include "base/byte_reader.h"
#include "efi/handles.h"
#include "efi/protocols/legacy_bios.h"
#include "engine/value_cache.h"
#include "include/boot_manager.h"
#include "include/boot_order.h"
#include "platform/boot/boot_image.h"
#include "platform/boot/device_path_text.h"
#include "platform/boot/legacy_device_names.h"
#include "platform/boot/legacy_groups.h"
#include "sim/drive.h"
#include "tests/support/machine.h"

namespace zentor {
namespace {

efi::BbsEntry gTable[3];

// Hands out gTable itself, so the table has to outlive each call. The HDD information is left
// unwritten.
efi::LegacyBios gBios = {.GetBbsInfo = [](efi::LegacyBios*, uint16_t*, efi::HddInfo**, uint16_t* count,
                                          efi::BbsEntry** table) EFIAPI {
  *count = std::size(gTable);
  *table = gTable;
  return EFI_SUCCESS;
}};

bool Prepare() {
  Machine machine;
  // Only the first of the three entries is tied to a drive; the other two keep their initial
  // handles.
  gTable[0].deviceHandle = sim::AddDrive().diskHandle();
  machine.LoadDriver();
  return Succeeded(efi::Install(gBios));
}

// Each takes a length byte and that many bytes of the input.
void WriteVariables(ByteReader in) {
  // An input that begins 02 AA BB 00 gives Boot0001 the bytes AA BB and Boot0002 no bytes.
  for (const efi::VariableName& variable : {efi::VariableName{u"Boot0001", efi::kGlobalVariableGuid},
                                            {u"Boot0002", efi::kGlobalVariableGuid},
                                            {u"Key0000", efi::kGlobalVariableGuid},
                                            variables::kBootOrder,
                                            variables::kLegacyOrder,
                                            kDisabledDevices}) {
    // Without this, a write that fails would leave the value of the previous input in place.
    IgnoreError(efi::DeleteVariable(variable));
    IgnoreError(efi::WriteVariable(variable, efi::kNvBsRt, in.Bytes(in.U8())));
  }
}

void Exercise(const BootOptionRecord& option) {
  DevicePathToString(option.path);
  GetMessagingNodeName(option.path, 1, {});
  GetBootOptionDisplayName(option);
  FindUsbShortFormVolume(option.path);
  IgnoreError(PrioritizeLegacyDevice(option, 0));
  gCurrentLegacyGroup = option.number;
  // The group is chosen through the global just set; the offset skips the group's header and so
  // points at its first entry.
  ApplyLegacyOrderChange(gDisabledBootMarker, option.legacyGroupOffset + LegacyDevOrderGroup::kHeaderSize);
}

}  // namespace
}  // namespace zentor

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zentor;
  [[maybe_unused]] static const bool prepared = Prepare();

  WriteVariables(ByteReader(BytesAt(data, size)));
  // The scan reads what has just been written and fills gBootOptionList, which the naming and the
  // loop below work on.
  IgnoreError(LoadBootOptions());
  IgnoreError(LoadVariableCache());
  DecorateHddBootOptionNames();
  for (const BootOptionRecord& option : gBootOptionList) Exercise(option);
  // The last round asks for an index one past the final device; even and odd indexes alternate the
  // second argument.
  for (uint16_t index = 0; index <= CountBootDevices(); ++index) IsBootDeviceDisabled(index, index % 2);

  // A reference, so that sorting and saving work on the cache's own bytes, which LoadVariableCache
  // has filled from this input.
  Bytes& legacyOrder = gValueCache[kLegacyOrderVariable];
  IgnoreError(SortLegacyDevOrderByBootOrder(legacyOrder, BuildDefaultLegacyOrder(legacyOrder)));
  IgnoreError(SaveBootOrder(ApplyBootOrderChange(gDisabledBootMarker, 0)));
  IgnoreError(SaveLegacyDevOrder(legacyOrder));
  return 0;
}
