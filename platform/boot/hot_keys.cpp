#include "platform/boot/hot_keys.h"

#include "base/byte_reader.h"
#include "efi/protocols/console.h"
#include "efi/variables.h"
#include "platform/boot/load_option.h"
#include "platform/boot/option_family.h"

namespace zentor {

std::vector<BootHotKeyRecord> gBootHotKeys;
std::optional<uint16_t> gPresetBootOption;

namespace {

constexpr efi::VariableName kBootOptionSupport{u"BootOptionSupport", efi::kGlobalVariableGuid};
constexpr uint32_t kKeyOptionsSupported = 0x1;

constexpr unsigned kKeyCountShift = 30;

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

bool IsOptionUnchanged(const BootHotKeyRecord& hotKey) {
  const auto option =
      efi::ReadVariable({gBootOptions.VariableNameOf(hotKey.bootOption), efi::kGlobalVariableGuid});
  uint32_t crc = 0;
  return option && Succeeded(gBS->CalculateCrc32(option->data(), option->size(), &crc)) && crc != 0 &&
         crc == hotKey.optionCrc;
}

void AnnounceKeyOptionSupport() {
  uint32_t attributes = 0;
  const auto stored = efi::ReadVariable(kBootOptionSupport, &attributes);
  const uint32_t support = stored ? ByteReader(*stored).U32() : 0;
  IgnoreError(
      efi::WriteValue(kBootOptionSupport, stored ? attributes : efi::kBsRt, support | kKeyOptionsSupported));
}

}  // namespace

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
  if (!in.ok()) return std::nullopt;
  return hotKey;
}

void AddBootHotKey(std::u16string_view name) {
  if (!MatchNumberedName(name, u"Key")) return;
  const auto hotKey = ParseKeyOption(efi::ReadVariable({name, efi::kGlobalVariableGuid}).value_or(Bytes{}));
  if (hotKey && IsOptionUnchanged(*hotKey)) gBootHotKeys.push_back(*hotKey);
}

void LoadBootHotKeys() {
  gBootHotKeys.clear();
  AnnounceKeyOptionSupport();
  for (const efi::ListedVariable& variable : efi::ListVariables()) {
    if (variable.vendor == efi::kGlobalVariableGuid) AddBootHotKey(variable.name);
  }
}

Status BootPresetOption() { return gPresetBootOption ? LaunchBootOption(*gPresetBootOption) : EFI_NOT_FOUND; }

}  // namespace zentor
