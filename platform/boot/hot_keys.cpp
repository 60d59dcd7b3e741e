/*
 * Collects the Key#### variables whose boot options are unchanged into gBootHotKeys, and boots the
 * preset option on request. LoadBootHotKeys clears the list, then passes each global variable's
 * name to AddBootHotKey, which parses the value and compares the option's checksum before keeping
 * the key.
 */
#include "platform/boot/hot_keys.h"

#include "base/byte_reader.h"
#include "efi/protocols/console.h"
#include "efi/variables.h"
#include "platform/boot/firmware_support.h"
#include "platform/boot/load_option.h"
#include "platform/boot/option_family.h"

namespace zentor {

std::vector<BootHotKeyRecord> gBootHotKeys;
std::optional<uint16_t> gPresetBootOption;

namespace {

constexpr efi::VariableName kBootOptionSupport{u"BootOptionSupport", efi::kGlobalVariableGuid};
constexpr uint32_t kKeyOptionsSupported = 0x1;

// The key count sits in the top two bits, so it ranges from 0 to 3.
constexpr unsigned kKeyCountShift = 30;

// Key data does not tell left from right, so one bit stands for both keys of a pair.
struct Modifier {
  uint32_t keyDataBit;
  uint32_t shiftState;
};
constexpr Modifier kModifiers[] = {
    {1 << 8, efi::kLeftShift | efi::kRightShift},
    {1 << 9, efi::kLeftControl | efi::kRightControl},
    {1 << 10, efi::kLeftAlt | efi::kRightAlt},
    {1 << 11, efi::kLeftLogo | efi::kRightLogo},
    {1 << 12, efi::kMenuKey},
    {1 << 13, efi::kSysRequest},
};

// An option that cannot be read cannot vouch for its key.
bool IsOptionUnchanged(const BootHotKeyRecord& hotKey) {
  const efi::Stored<Bytes> option =
      efi::ReadStored({gBootOptions.VariableNameOf(hotKey.bootOption), efi::kGlobalVariableGuid});
  uint32_t crc = 0;
  // A checksum of 0 is refused even if the key holds 0 too, so an unset checksum does not match.
  return option.found() &&
         Succeeded(gBS->CalculateCrc32(option.value().data(), option.value().size(), &crc)) && crc != 0 &&
         crc == hotKey.optionCrc;
}

void AnnounceKeyOptionSupport() {
  IgnoreError(AnnounceSupport(kBootOptionSupport, sizeof(uint32_t), kKeyOptionsSupported));
}

}  // namespace

// Key data 0x40000200, for example, has bit 9 set for Control, and 0x40000200 >> 30 = 1 key
// follows the option number.
std::optional<BootHotKeyRecord> ParseKeyOption(ByteSpan variable) {
  ByteReader in(variable);
  BootHotKeyRecord hotKey{.shiftState = efi::kShiftStateValid};
  const uint32_t keyData = in.U32();
  hotKey.optionCrc = in.U32();
  hotKey.bootOption = in.U16();
  for (const Modifier& modifier : kModifiers) {
    if (keyData & modifier.keyDataBit) hotKey.shiftState |= modifier.shiftState;
  }
  for (uint32_t keys = keyData >> kKeyCountShift; keys > 0; --keys) {
    hotKey.scanCode |= in.U16();
    hotKey.character |= in.U16();
  }
  // One check after all the reads covers a variable that ends too early in any field.
  if (!in.ok()) return std::nullopt;
  return hotKey;
}

void AddBootHotKey(std::u16string_view name) {
  if (!MatchNumberedName(name, u"Key")) return;
  const efi::Stored<Bytes> stored = efi::ReadStored({name, efi::kGlobalVariableGuid});
  const auto hotKey = stored.found() ? ParseKeyOption(stored.value()) : std::nullopt;
  if (hotKey && IsOptionUnchanged(*hotKey)) gBootHotKeys.push_back(*hotKey);
}

// Without a whole listing there are no hot keys for now; they only choose what to boot.
void LoadBootHotKeys() {
  // Cleared before the listing, so a failed one does not leave keys from an earlier load.
  gBootHotKeys.clear();
  AnnounceKeyOptionSupport();
  const auto variables = efi::ListAllVariables();
  if (!variables) return;
  for (const efi::ListedVariable& variable : *variables) {
    if (variable.vendor == efi::kGlobalVariableGuid) AddBootHotKey(variable.name);
  }
}

Status BootPresetOption() { return gPresetBootOption ? LaunchBootOption(*gPresetBootOption) : EFI_NOT_FOUND; }

}  // namespace zentor
