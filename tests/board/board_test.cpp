/*
 * Runs the board layer on a simulated machine and checks what it leaves for others to find: boot
 * options, a pointer device, screen modes and global variables. Each test makes its Machine first,
 * then arranges the drives, input, modes or write rules that it needs. Results are read back
 * through stored variables or located protocols, as other firmware code would see them. Where a
 * board function is called twice in a row, the second call must change nothing more.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/format.h"
#include "board/boot_options.h"
#include "board/consoles.h"
#include "board/pointer_device.h"
#include "efi/handles.h"
#include "efi/protocols/graphics_output.h"
#include "include/protocols/pointer_device.h"
#include "include/setup_variables.h"
#include "sim/drive.h"
#include "sim/screen.h"
#include "sim/variables.h"
#include "tests/support/machine.h"
#include "tests/support/stored_variables.h"

namespace zentor {
namespace {

TEST(Board, MakesOneBootOptionForEachVolumeWithALoader) {
  Machine machine;
  // This drive has no loader file, so it must get no option.
  sim::AddDrive();
  sim::AddDrive({.bus = sim::Bus::kSata, .model = "Swift SSD"})
      .PutFile(u"efi\\boot\\bootx64.efi", BytesOf(0));
  board::RefreshBootOptions();
  board::RefreshBootOptions();

  EXPECT_EQ(StoredValue<uint16_t>(variables::kBootOrder), 1);
  const auto option = StoredVariable({u"Boot0001", efi::kGlobalVariableGuid});
  ASSERT_TRUE(option);
  // The description starts after 4 bytes of attributes and 2 of path length.
  EXPECT_EQ(ByteReader(*option).Seek(6).Utf16z(), u"UEFI: Swift SSD");
}

// The stock firmware makes options of its own: for its built-in programs, and for an HTTP boot form saved
// without an address. An option that the user made stays, also one whose path is nonsense.
TEST(Board, DropsTheOptionsThatTheStockFirmwareMakes) {
  Machine machine;
  // Writes an option in its stored layout: attributes, path length, terminated description, path.
  const auto put = [](uint16_t number, uint32_t attributes, const efi::DevicePath& path) {
    ByteWriter option;
    option.U32(attributes).U16(path.bytes().size()).Utf16z(u"x").Append(path.bytes());
    ASSERT_EQ(efi::WriteVariable({Format(u"Boot%04X", number), efi::kGlobalVariableGuid}, efi::kNvBsRt,
                                 option.bytes()),
              EFI_SUCCESS);
  };
  const std::byte guid[16] = {};
  const std::byte address[16] = {std::byte{'h'}};
  // Options 0 and 4 have the same path and differ only by 0x100, the application category, so a
  // firmware file path alone does not get an option dropped.
  constexpr uint32_t kActive = 1, kApplication = 0x101;
  put(0, kApplication, efi::DevicePath().Append(efi::NodeKind::kFirmwareFile, guid));
  put(1, kActive, efi::DevicePath().Append(efi::NodeKind::kUri, guid));
  put(2, kActive, efi::DevicePath().Append(efi::NodeKind::kUri, address));
  put(3, kActive, efi::DevicePath());
  put(4, kActive, efi::DevicePath().Append(efi::NodeKind::kFirmwareFile, guid));
  const uint16_t order[] = {0, 1, 2, 3, 4};
  ASSERT_EQ(efi::WriteVariable(variables::kBootOrder, efi::kNvBsRt, BytesOf(order)), EFI_SUCCESS);

  board::RefreshBootOptions();
  // The survivors keep their order, and the dropped options lose their variables as well as their
  // places in BootOrder.
  const uint16_t kept[] = {2, 3, 4};
  EXPECT_EQ(StoredVariable(variables::kBootOrder), ToBytes(BytesOf(kept)));
  EXPECT_FALSE(StoredVariable({u"Boot0000", efi::kGlobalVariableGuid}));
  EXPECT_FALSE(StoredVariable({u"Boot0001", efi::kGlobalVariableGuid}));
}

TEST(Board, AClickBetweenTwoPollsIsNotLost) {
  Machine machine;
  board::InstallPointerDevice();
  auto* device = efi::Locate<PointerDeviceProtocol>();
  ASSERT_TRUE(device);
  // The protocol is looked at as 21 pointer-sized slots. Slot 0 is not checked; slots 1 to 20 must
  // all be filled.
  void* entries[21];
  std::memcpy(entries, device, sizeof entries);
  EXPECT_EQ(std::count(entries + 1, std::end(entries), nullptr), 0);
  sim::MovePointer(5, 5);
  sim::MovePointer(1023, 300);
  sim::HoldButton(sim::Button::kLeft);
  sim::HoldButton(sim::Button::kNone);

  // The press and the release both come before the first poll. Each change of the button takes a
  // poll of its own, while the position is the latest from the start; a device that reported only
  // the latest state would never show the press.
  for (const auto expected :
       {PointerButtonCode::kNone, PointerButtonCode::kLeftDown, PointerButtonCode::kNone}) {
    uint32_t x = 0, y = 0, z = 0;
    PointerButtonCode code{};
    IgnoreError(device->Refresh(device));
    IgnoreError(device->GetPosition(device, &x, &y, &z));
    IgnoreError(device->GetButtonState(device, &code));
    EXPECT_EQ(std::tuple(x, y, code), std::tuple(1023u, 300u, expected));
  }
}

// The stock firmware offers 1024x600 first; setup takes the first mode that is 1024 pixels wide.
TEST(Board, TheFirstModeOfFullWidthIsOfFullHeight) {
  Machine machine;
  // The first mode 1024 wide is the short one here. Only that one goes: 800x600 is no higher, but
  // a search for the full width does not stop at it.
  sim::SetScreenModes({{800, 600}, {1024, 600}, {1280, 1024}, {1024, 768}});
  board::HideShortScreenModes();
  board::HideShortScreenModes();
  std::vector<std::pair<uint32_t, uint32_t>> sizes;
  for (const auto [mode, width, height] : efi::ListResolutions(*efi::Locate<efi::GraphicsOutput>()))
    sizes.emplace_back(width, height);
  EXPECT_EQ(sizes, (std::vector<std::pair<uint32_t, uint32_t>>{{800, 600}, {1280, 1024}, {1024, 768}}));
}

// The stock firmware write-protects these names and knows two languages.
TEST(Board, ServesTheProtectedGlobalVariablesAsABoardWithNineLanguages) {
  Machine machine;
  // Refuses each write to a global variable other than BootOrder, so a write that succeeds below
  // was answered before it came to this rule.
  sim::OnVariableWrite([](const efi::VariableName& variable) {
    return variable.vendor == efi::kGlobalVariableGuid && variable.name != u"BootOrder" ? EFI_WRITE_PROTECTED
                                                                                        : EFI_SUCCESS;
  });
  const auto text = [](std::u16string_view name) {
    const auto bytes = StoredVariable({name, efi::kGlobalVariableGuid}).value_or(efi::Bytes());
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  };
  constexpr char kCodes[] = "en-US;fr-FR;zh-cht;chs;ja-JP;de-DE;es-ES;ru-RU;ko-KR";
  // The stored text includes its terminator, which sizeof counts too; likewise "en-US" takes 6
  // bytes.
  EXPECT_EQ(text(u"PlatformLangCodes"), std::string(kCodes, sizeof kCodes));
  EXPECT_EQ(text(u"PlatformLang"), std::string("en-US", 6));

  EXPECT_EQ(efi::WriteValue({u"PlatformLang", efi::kGlobalVariableGuid}, efi::kNvBsRt, "ru-RU"), EFI_SUCCESS);
  EXPECT_EQ(text(u"PlatformLang"), std::string("ru-RU", 6));
  for (const char16_t* name : {u"OsIndicationsSupported", u"BootOptionSupport"}) {
    EXPECT_EQ(efi::WriteValue({name, efi::kGlobalVariableGuid}, efi::kBsRt, uint64_t{5}), EFI_SUCCESS);
    EXPECT_EQ(StoredValue<uint64_t>({name, efi::kGlobalVariableGuid}), 5u);
  }
  // A protected name that the board does not serve itself still gets the refusal.
  EXPECT_EQ(efi::WriteValue({u"BootNext", efi::kGlobalVariableGuid}, efi::kNvBsRt, uint16_t{1}),
            EFI_WRITE_PROTECTED);
  sim::OnVariableWrite(nullptr);
}

}  // namespace
}  // namespace zentor
