/*
 * Keeps the boot options and the boot order in line with the volumes that carry the default
 * loader. RefreshBootOptions works on a copy of the stored order: it deletes unwanted options,
 * adds one for each volume that lacks one, and writes the order back if it has changed. Option
 * variables are written and deleted at once, the order only at the end. Nothing is cached between
 * calls; ReadOption parses the variable anew each time.
 */
#include "board/boot_options.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/format.h"
#include "base/text.h"
#include "board/drive_model.h"
#include "efi/device_path.h"
#include "efi/handles.h"
#include "efi/protocols/block_io.h"
#include "efi/protocols/file_system.h"
#include "include/setup_variables.h"

namespace board {
namespace {

using efi::DevicePath;
using zentor::ByteReader;
using zentor::variables::kBootOrder;

constexpr char16_t kDefaultLoader[] = u"\\EFI\\BOOT\\BOOTX64.EFI";
constexpr uint32_t kActive = 0x1;
constexpr uint32_t kApplicationCategory = 0x100;

struct Option {
  uint32_t attributes;
  DevicePath path;
};

// Four upper-case hexadecimal digits, as UEFI names these variables: 26 gives Boot001A.
std::u16string NameOf(uint16_t number) { return zentor::Format(u"Boot%04X", number); }

// Follows UEFI's load option layout: attributes, length of the path, description with its
// terminator, then the path. Nothing is returned when the variable is not found.
std::optional<Option> ReadOption(uint16_t number) {
  const efi::Stored<efi::Bytes> variable = efi::ReadStored({NameOf(number), efi::kGlobalVariableGuid});
  if (!variable.found()) return std::nullopt;
  ByteReader in(variable.value());
  const uint32_t attributes = in.U32();
  const uint16_t pathLength = in.U16();
  // The description is not needed, but it has to be read past to reach the path.
  in.Utf16z();
  return Option{attributes, DevicePath::Parse(in.Bytes(pathLength))};
}

std::vector<uint16_t> ReadOrder() {
  const efi::Bytes variable = efi::ReadStored(kBootOrder).value();
  std::vector<uint16_t> order;
  // A lone byte at the end is left out: five bytes give two numbers.
  for (ByteReader in(variable); in.remaining() >= sizeof(uint16_t);) order.push_back(in.U16());
  return order;
}

// Both marks are required. An option of the application category on a disk stays, and so does a
// firmware file without that category.
bool IsFirmwareProgram(const Option& option) {
  return (option.attributes & kApplicationCategory) && option.path.Find(efi::NodeKind::kFirmwareFile);
}

// The stock HTTP boot driver makes an option whenever its form is saved, even with no address in it.
bool IsBlankHttpOption(const Option& option) {
  const auto uri = option.path.Find(efi::NodeKind::kUri);
  return uri && zentor::IsAllZero(uri->data);
}

// Setup lists every option, also one that the order lacks, so all variables are looked at.
void DropUnwantedOptions(std::vector<uint16_t>& order) {
  // The list is complete before the loop begins, so deleting a variable does not upset the
  // enumeration.
  for (const auto& [name, vendor] : efi::ListAllVariables().value_or(std::vector<efi::ListedVariable>{})) {
    // BootOrder, BootNext and BootCurrent drop out here, because what follows "Boot" in them is
    // not a hexadecimal number.
    const auto number = name.starts_with(u"Boot") ? zentor::ParseUnsigned(name.substr(4), 16) : std::nullopt;
    const auto option = number ? ReadOption(*number) : std::nullopt;
    if (!option || !(IsFirmwareProgram(*option) || IsBlankHttpOption(*option))) continue;
    // The number leaves the order only when its variable is really gone; otherwise the order would
    // lose an option that still exists.
    if (Succeeded(efi::DeleteVariable({NameOf(*number), efi::kGlobalVariableGuid})))
      std::erase(order, *number);
  }
}

bool HasDefaultLoader(efi::Handle volume) {
  auto* fileSystem = efi::Open<efi::SimpleFileSystem>(volume);
  efi::File* root = nullptr;
  efi::File* loader = nullptr;
  if (Failed(fileSystem->OpenVolume(fileSystem, &root))) return false;
  const efi::FilePtr rootOwner(root);
  // Wrapping the loader in a temporary FilePtr hands over the opened file, so that it is released
  // as soon as the test is done. This is reached only after Open has succeeded.
  return Succeeded(root->Open(root, &loader, kDefaultLoader, efi::kFileRead, 0)) && efi::FilePtr(loader);
}

// Compares by prefix, so that an option for whatever file on the volume counts. Numbers in the
// order that have no variable are passed over.
bool HasOption(const std::vector<uint16_t>& order, const DevicePath& volume) {
  return std::any_of(order.begin(), order.end(), [&](uint16_t number) {
    const auto option = ReadOption(number);
    return option && option->path.StartsWith(volume);
  });
}

// Number 0 is where the virtual PC's firmware puts its own option again at the next start.
void AddOption(std::vector<uint16_t>& order, std::u16string_view description, const DevicePath& path) {
  // Finds the lowest free number by looking at the variables, not at the order, so that an option
  // missing from the order is not overwritten. With Boot0001 and Boot0003 in use it takes 2.
  uint16_t number = 1;
  while (ReadOption(number)) ++number;
  zentor::ByteWriter option;
  // The same sequence of fields that ReadOption expects; the length is that of the path in bytes.
  option.U32(kActive).U16(path.bytes().size()).Utf16z(description).Append(path.bytes());
  // Only a variable that was stored gets into the order, which would otherwise name an option that
  // does not exist.
  if (Succeeded(efi::WriteVariable({NameOf(number), efi::kGlobalVariableGuid}, efi::kNvBsRt, option.bytes())))
    order.push_back(number);
}

void AddVolumeOption(std::vector<uint16_t>& order, const DevicePath& volume) {
  const std::string model = DriveModel(volume.Locate(efi::DiskInfo::kGuid));
  AddOption(order, zentor::Format(u"UEFI: %s", model.empty() ? "Drive" : model),
            DevicePath(volume).AppendFile(kDefaultLoader));
}

void WriteOrder(const std::vector<uint16_t>& order) {
  IgnoreError(efi::WriteVariable(kBootOrder, efi::kNvBsRt, std::as_bytes(std::span(order))));
}

}  // namespace

void EnsureBootOption(std::u16string_view description, const DevicePath& path) {
  std::vector<uint16_t> order = ReadOrder();
  // The whole path serves as the prefix here, so an option whose path merely continues it also
  // counts as present.
  if (HasOption(order, path)) return;
  AddOption(order, description, path);
  WriteOrder(order);
}

DevicePath FindDefaultLoader() {
  for (const efi::Handle handle : efi::HandlesWith<efi::SimpleFileSystem>()) {
    if (HasDefaultLoader(handle)) return DevicePath::Of(handle).AppendFile(kDefaultLoader);
  }
  return {};
}

void RefreshBootOptions() {
  // Kept for the comparison at the end, so that a start that changes nothing does not write the
  // order.
  const std::vector<uint16_t> found = ReadOrder();
  std::vector<uint16_t> order = found;
  // Comes before the additions, so that AddOption can use the numbers that this frees.
  DropUnwantedOptions(order);
  for (const efi::Handle handle : efi::HandlesWith<efi::SimpleFileSystem>()) {
    const DevicePath volume = DevicePath::Of(handle);
    if (HasDefaultLoader(handle) && !HasOption(order, volume)) AddVolumeOption(order, volume);
  }
  if (order != found) WriteOrder(order);
}

}  // namespace board
