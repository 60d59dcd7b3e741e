// The boot manager's fixture: load options in NVRAM, loaders that record their start, and a Legacy BIOS.
#pragma once

#include <gmock/gmock.h>

#include "base/byte_writer.h"
#include "efi/protocols/legacy_bios.h"
#include "include/boot_manager.h"
#include "include/boot_options.h"
#include "include/setup_variables.h"
#include "platform/boot/legacy_order_format.h"
#include "platform/boot/option_order.h"
#include "sim/drive.h"
#include "tests/support/machine.h"

namespace zentor {

using efi::DevicePath;
using efi::NodeKind;
using testing::ElementsAre;
using testing::IsEmpty;

inline efi::VariableName Global(std::u16string_view name) { return {name, efi::kGlobalVariableGuid}; }

Bytes LoadOption(uint32_t attributes, std::u16string_view description, ByteSpan paths, ByteSpan data = {});
void PutVariable(const efi::VariableName& variable, ByteSpan value);
void PutBootOption(uint16_t number, const DevicePath& path, uint32_t attributes = kLoadOptionActive,
                   ByteSpan data = {});
void PutBootOrder(const Order& order);
bool IsStoredActive(uint16_t number);

// A path that leads nowhere.
DevicePath Nowhere();
DevicePath LegacyPath(BbsDeviceType type);
// As an operating system's installer writes it: from the partition on.
DevicePath ShortFormPath(const sim::Drive& drive);

class BootTest : public testing::Test {
 protected:
  // Options 1, 2... in this order, each starting a loader that adds its number to `started` and returns.
  void PutLoaders(std::initializer_list<uint32_t> attributes);
  // Builds the lists as POST does, and the cache as setup does.
  void LoadOptions();
  Status Launch(const std::function<Status()>& launch);

  // Each entry's handle gets a device path of its own.
  void InstallLegacyBios(std::initializer_list<BbsDeviceType> devices);
  static void PutLegacyOrder(std::initializer_list<LegacyDevOrderGroup> groups);
  static std::vector<Order> StoredLegacyOrder();
  std::vector<uint16_t> Priorities() const;

  Machine machine;
  std::vector<int> started;

  struct FakeLegacyBios : efi::LegacyBios {
    std::vector<efi::BbsEntry> table;
    std::vector<DevicePath> paths;
    int boots = 0;
  } bios{};
};

// Takes the place of the post manager's info box, and answers every box with `answer`.
struct BoxRecorder {
  BoxRecorder();
  static inline std::vector<std::u16string> texts;
  static inline uint8_t answer = 0;
};

}  // namespace zentor
