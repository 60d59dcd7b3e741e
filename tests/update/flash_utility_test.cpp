// The flash utility as its user meets it.
#include "base/byte_writer.h"
#include "base/format.h"
#include "board/flash_chip.h"
#include "efi/boot_mode.h"
#include "efi/hand_off_blocks.h"
#include "efi/handles.h"
#include "efi/variables.h"
#include "include/board_items.h"
#include "include/setup_variables.h"
#include "sim/drive.h"
#include "sim/screen.h"
#include "tests/support/engine_test.h"
#include "tests/support/reference_images.h"
#include "tests/support/screen_texts.h"
#include "tests/support/setup_test.h"
#include "tests/update/bios_images.h"

namespace zentor {
namespace {

using enum efi::ScanCode;
using sim::kEnter;

class FlashUtilityTest : public SetupTest {
 protected:
  void OpenUtility() {
    EnterSetup();
    Open({u"Tool", u"Zentor Brevo Flash Utility"});
    ASSERT_TRUE(Shows(u"Please select the BIOS update method."));
    Press({kEnter, kEnter});
    ASSERT_TRUE(DoesNotShow(u"Please select the BIOS update method."));
  }

  void Read(std::u16string_view name) {
    Click(name);
    ASSERT_TRUE(Shows(u"Do you want to read this file?"));
    Click(u"Yes");
  }

  void ExpectRefusal(std::u16string_view name, std::u16string_view message) {
    Read(name);
    EXPECT_TRUE(Shows(message));
    Click(u"Ok");
  }

  // As the platform's early code would hand them over.
  static void SetBootMode(efi::BootMode mode, Bytes capsule = {}) {
    static Bytes list, memory;
    memory = std::move(capsule);
    ByteWriter blocks;
    blocks.U16(1).U16(56).Zeros(8).Write(mode).Zeros(40);
    if (!memory.empty()) {
      blocks.Write(efi::HobType::kCapsule).U16(24).U32(0).U64(uintptr_t(memory.data())).U64(memory.size());
    }
    list = blocks.U16(0xFFFF).U16(8).U32(0).Take();
    ASSERT_EQ(gBS->InstallConfigurationTable(&efi::kHobListGuid, list.data()), EFI_SUCCESS);
  }

  static bool ChipHolds(ByteSpan volume) {
    Bytes content(volume.size());
    for (size_t at = 0; at < content.size(); at += board::FlashChip::kBlockSize) {
      IgnoreError(efi::Locate<board::FlashChip>()->Read(at / board::FlashChip::kBlockSize, &content[at]));
    }
    return content == ToBytes(volume);
  }

  static size_t BarPixels() {
    const auto& pixels = sim::GetScreen().pixels;
    return std::count_if(pixels.begin(), pixels.end(),
                         [](efi::BltPixel p) { return p.red == 0xF0 && p.green == 0x80 && p.blue == 0x40; });
  }

  const Bytes image = MakeBiosImage(GoodFlashDriver(), "--packing lzma");
  const ByteSpan volume = ByteSpan(image).subspan(4096);
};

TEST_F(FlashUtilityTest, AnImageIsFlashedAndTheSystemResetsByItself) {
  sim::Drive& stick = sim::AddDrive();
  stick.PutFile(u"new.CAP", image);
  stick.PutFile(u"notes.txt", image);
  stick.PutFile(u"old\\a.cap", image);
  OpenUtility();
  EXPECT_TRUE(Shows(u"Model: Q610M-ORIOLE") && Shows(u"Version: 1201") && Shows(u"Date: 04/25/2019"));
  EXPECT_TRUE(DoesNotShow(u"notes.txt"));
  Press({kEnter, kEnter, kEnter});  // the drive, its first file, and Yes
  ASSERT_TRUE(Shows(u"Do you really want to update BIOS?"));
  EXPECT_TRUE(Shows(u"Ver. 1302"));
  SaveScreenPicture("flash_confirm");

  sim::QueueKey(kEnter);
  ASSERT_TRUE(machine.RunUntil([] { return BarPixels() > 4000; }));
  EXPECT_TRUE(Shows(u"Processing...") && Shows(u"File Path: fs0:\\Q610M-ORIOLE-Zentor-1302.CAP"));
  EXPECT_TRUE(machine.Logged("ZentorBrevoFlash"));
  SaveScreenPicture("flash_progress");
  sim::QueueKey(kEscape);  // must not reach the page
  ASSERT_TRUE(machine.RunUntil([] { return ShowsText(u"Update successfully! System will be reset!"); }));
  EXPECT_TRUE(ChipHolds(volume));
  machine.RunFor(efi::Milliseconds(4500));
  EXPECT_FALSE(machine.WasReset());
  machine.RunFor(efi::Seconds(1));
  EXPECT_TRUE(machine.WasReset());
}

TEST_F(FlashUtilityTest, BadFilesAreTurnedDownAndAGoodOneStillFlashes) {
  Bytes damaged = image;
  damaged[20000] ^= std::byte{1};
  sim::Drive& stick = sim::AddDrive();
  stick.PutFile(u"junk.cap", Bytes(9000, std::byte{0x5A}));
  stick.PutFile(u"short.cap", ByteSpan(image).first(image.size() - 1));
  stick.PutFile(u"empty.cap", {});
  stick.PutFile(u"damaged.cap", damaged);
  stick.PutFile(u"large.cap", MakeBiosImage(GoodFlashDriver(), "--filler 1100000"));
  stick.PutFile(u"good.cap", image);
  stick.PutFile(u"更新 설정 копия.cap", image);
  OpenUtility();
  SaveScreenPicture("flash_page");
  ExpectRefusal(u"junk.cap", u"Selected file is not a UEFI BIOS!");
  ExpectRefusal(u"short.cap", u"Selected file is not a UEFI BIOS!");
  ExpectRefusal(u"empty.cap", u"Reading failed!");
  ExpectRefusal(u"damaged.cap", u"Selected file is not a proper BIOS!");
  EXPECT_EQ(gFlashDriverStarts, 0);

  Read(u"large.cap");
  Click(u"Yes");
  EXPECT_TRUE(Shows(u"BIOS update failed!") && Shows(u"The image is larger than the flash chip."));
  Click(u"Ok");
  EXPECT_TRUE(Shows(u"[Enter] Select or Load") && DoesNotShow(u"Processing..."));

  Read(u"good.cap");
  Click(u"No");
  EXPECT_FALSE(ChipHolds(volume));
  Read(u"good.cap");
  Click(u"Yes");
  EXPECT_TRUE(machine.RunUntil([&] { return machine.WasReset(); }));
  EXPECT_TRUE(ChipHolds(volume));
}

// The user presses a key while the bar runs, and the chip stops taking blocks, or cannot read one back.
class FailingChip {
 public:
  enum class Fails { kWrite, kReadBack };

  explicit FailingChip(size_t failingBlock, Fails fails = Fails::kWrite) {
    chip_ = efi::Locate<board::FlashChip>();
    write_ = std::exchange(chip_->Write, Write);
    read_ = fails == Fails::kReadBack ? std::exchange(chip_->Read, Read) : chip_->Read;
    gWrite = write_;
    gRead = read_;
    gFailingBlock = failingBlock;
    gFails = fails;
  }
  ~FailingChip() {
    chip_->Write = write_;
    chip_->Read = read_;
  }

 private:
  static efi::Status EFIAPI Write(size_t block, const std::byte* content) {
    if (block == 0) sim::QueueKey(kEnter);
    return block == gFailingBlock && gFails == Fails::kWrite ? EFI_DEVICE_ERROR : gWrite(block, content);
  }
  static efi::Status EFIAPI Read(size_t block, std::byte* content) {
    return block == gFailingBlock ? EFI_DEVICE_ERROR : gRead(block, content);
  }

  static inline decltype(board::FlashChip::Write) gWrite = nullptr;
  static inline decltype(board::FlashChip::Read) gRead = nullptr;
  static inline size_t gFailingBlock = 0;
  static inline Fails gFails = Fails::kWrite;
  board::FlashChip* chip_;
  decltype(board::FlashChip::Write) write_;
  decltype(board::FlashChip::Read) read_;
};

constexpr char16_t kPartlyWritten[] = u"The BIOS is only partly written.";

TEST_F(FlashUtilityTest, AFailedFlashIsToldUntilAKeyComesAndCanBeStartedAgain) {
  sim::AddDrive().PutFile(u"new.CAP", image);
  OpenUtility();
  for (const size_t failingBlock : {0, 5}) {
    SCOPED_TRACE(failingBlock);
    const FailingChip chip(failingBlock);
    Read(u"new.CAP");
    Click(u"Yes");
    EXPECT_TRUE(Shows(u"BIOS update failed!") && Shows(u"The flash chip did not take the image."));
    machine.RunFor(efi::Seconds(2));
    ASSERT_TRUE(Shows(u"BIOS update failed!"));
    // Nothing was written before the first block failed.
    EXPECT_EQ(ShowsText(kPartlyWritten), failingBlock > 0);
    if (failingBlock > 0) {
      ASSERT_TRUE(Shows(u"Write it again before the machine is restarted."));
      EXPECT_FALSE(FindText(u"Write it again before the machine is restarted.")->clipped);
      SaveScreenPicture("flash_partly_written");
    }
    Press(kEnter);
    EXPECT_TRUE(DoesNotShow(u"BIOS update failed!"));
    EXPECT_TRUE(Shows(u"[Enter] Select or Load") && Shows(u"new.CAP"));
  }
  EXPECT_FALSE(machine.WasReset());
  Read(u"new.CAP");
  Click(u"Yes");
  EXPECT_TRUE(machine.RunUntil([&] { return machine.WasReset(); }));
  EXPECT_TRUE(ChipHolds(volume));
}

// A chip that an attempt left torn stays torn whatever the next attempt gets through, until one succeeds.
TEST_F(FlashUtilityTest, EveryFailureAfterATornFlashSaysThatTheBiosIsPartlyWritten) {
  sim::Drive& stick = sim::AddDrive();
  stick.PutFile(u"new.CAP", image);
  stick.PutFile(u"junk.cap", Bytes(9000, std::byte{0x5A}));
  OpenUtility();
  const auto failFlash = [this](size_t failingBlock, FailingChip::Fails fails) {
    const FailingChip chip(failingBlock, fails);
    Read(u"new.CAP");
    Click(u"Yes");
    EXPECT_TRUE(Shows(u"BIOS update failed!"));
    const bool told = ShowsText(kPartlyWritten);
    Press(kEnter);
    return told;
  };
  ASSERT_TRUE(failFlash(5, FailingChip::Fails::kWrite));
  EXPECT_TRUE(failFlash(0, FailingChip::Fails::kWrite));
  EXPECT_TRUE(failFlash(0, FailingChip::Fails::kReadBack));
  Read(u"junk.cap");
  EXPECT_TRUE(Shows(u"Selected file is not a UEFI BIOS!") && Shows(kPartlyWritten));
  EXPECT_FALSE(FindText(u"Write it again before the machine is restarted.")->clipped);
  Click(u"Ok");
  EXPECT_FALSE(machine.WasReset());
}

TEST_F(FlashUtilityTest, AKeyStruckWhileTheFileIsReadDoesNotAnswerTheQuestionAfterIt) {
  sim::Drive& stick = sim::AddDrive();
  stick.PutFile(u"new.CAP", image);
  OpenUtility();
  Click(u"new.CAP");
  ASSERT_TRUE(Shows(u"Do you want to read this file?"));
  stick.onCall = [](sim::Drive::Call call) {
    if (call == sim::Drive::Call::kRead) sim::QueueKey(kEnter);
  };
  Click(u"Yes");
  stick.onCall = nullptr;
  machine.RunFor(efi::Seconds(1));
  EXPECT_TRUE(Shows(u"Do you really want to update BIOS?") && Shows(u"Ver. 1302"));
  Click(u"No");
  EXPECT_FALSE(ChipHolds(volume));
  EXPECT_FALSE(machine.WasReset());
}

TEST_F(FlashUtilityTest, FoldersAndLongListsCanBeWalked) {
  sim::AddDrive({.bus = sim::Bus::kSata});
  sim::Drive& stick = sim::AddDrive();
  for (int i = 0; i < 300; ++i) stick.PutFile(Format(u"A\\%03d\\x.cap", i), Bytes(1234));
  OpenUtility();
  Click(u"fs1:\\ [");
  Press({kEnter, kEnd, kEnter});
  EXPECT_TRUE(Shows(u"File Path: fs1:\\A\\299\\") && Shows(u"           1234        x.cap"));
  Press(kEnter);
  EXPECT_EQ(FindText(u"File Path: ")->text, u"File Path: fs1:\\A\\");

  Press({kDown, kEnter});
  stick.Unplug();
  ExpectRefusal(u"x.cap", u"Reading failed!");
}

TEST_F(FlashUtilityTest, AFolderWhosePathWouldNotFitIsNotEntered) {
  const std::u16string name(100, u'n');
  const std::u16string deepest = u"fs0:\\" + name + u"\\" + name + u"\\" + name + u"\\";
  sim::AddDrive().PutFile(deepest.substr(5) + name + u"\\x.cap", Bytes(10));
  OpenUtility();
  Press(kEnter);
  for (int level = 0; level < 4; ++level) Press({kEnd, kEnter});
  EXPECT_EQ(FindText(u"File Path: ")->text, u"File Path: " + deepest);
  EXPECT_TRUE(DoesNotShow(u"x.cap"));
}

TEST_F(FlashUtilityTest, WithoutADriveItCanStillBeLeft) {
  EnterSetup();
  Open({u"Tool", u"Zentor Brevo Flash Utility"});
  Click(u"via Storage");
  SaveScreenPicture("flash_method");
  Click(u"Next");
  Press({kF10, kEscape});
  ASSERT_TRUE(Shows(u"Do you want to leave Brevo Flash 3?"));
  Click(u"No");
  Click(u"Exit");
  Click(u"Yes");
  EXPECT_EQ(FocusedTexts().front(), u"Zentor Brevo Flash Utility");
}

TEST_F(FlashUtilityTest, TheBitlockerNoticeComesFirst) {
  sim::AddDrive().PutFile(u"new.CAP", image);
  machine.InstallBoard();
  uint32_t attributes = 0;
  Bytes setup = *StoredVariable(variables::kBoardSetup, &attributes);
  setup[13] = std::byte{1};
  setup[18] = std::byte{0};
  ASSERT_EQ(efi::WriteVariable(variables::kBoardSetup, attributes, setup), EFI_SUCCESS);
  OpenUtility();
  Click(u"new.CAP");
  EXPECT_TRUE(Shows(u"Important Notice!!!"));
  Click(u"No");
  EXPECT_TRUE(DoesNotShow(u"Do you want to read this file?"));
}

TEST_F(FlashUtilityTest, TheRequestVariableOpensItOnceAndAPlainBoardAsksNoMethod) {
  ASSERT_EQ(efi::WriteValue(variables::kEnterFlashUtility, efi::kNvBs, uint8_t{1}), EFI_SUCCESS);
  ASSERT_EQ(efi::WriteVariable(kBoardItemControl, efi::kNvBs, Bytes(kBoardItemControlSize)), EFI_SUCCESS);
  machine.PowerOn();
  WaitForSetup();
  EXPECT_TRUE(Shows(u"Zentor Brevo Flash 3 Utility") && DoesNotShow(u"Internet"));
  EXPECT_EQ(StoredValue<uint8_t>(variables::kEnterFlashUtility), 0);
}

// Neither boot mode waits for the setup password.
TEST_F(FlashUtilityTest, ACapsuleBootFlashesUnasked) {
  StoreEngineSetup(u"", u"admin");
  SetBootMode(efi::BootMode::kFlashUpdate, ByteWriter().Append(image).Zeros(100).Take());
  EnterSetup();
  EXPECT_TRUE(machine.RunUntil([&] { return machine.WasReset(); }));
  EXPECT_TRUE(ChipHolds(volume));
}

TEST_F(FlashUtilityTest, ABadCapsuleDoesNotResetAndLeavingGoesOnToBoot) {
  AddBootDrive("A");
  Bytes damaged = image;
  damaged.back() = std::byte{0};
  SetBootMode(efi::BootMode::kFlashUpdate, damaged);
  EnterSetup();
  EXPECT_TRUE(Shows(u"Update failed!"));
  Click(u"Ok");
  machine.RunFor(efi::Seconds(10));
  EXPECT_FALSE(machine.WasReset());
  EXPECT_EQ(gFlashDriverStarts, 0);

  Press(kEscape);
  machine.Press(kEnter);
  EXPECT_TRUE(machine.RunUntil([] { return !LoadersStarted().empty(); }));
}

TEST_F(FlashUtilityTest, ACapsuleThatIsFlashedInPartSaysSoUntilAKeyComes) {
  SetBootMode(efi::BootMode::kFlashUpdate, image);
  machine.InstallBoard();
  const FailingChip chip(5);
  EnterSetup();
  EXPECT_TRUE(Shows(u"Update failed!") && Shows(kPartlyWritten));
  machine.RunFor(efi::Seconds(2));
  EXPECT_TRUE(Shows(u"Update failed!"));
  Press(kEnter);
  EXPECT_TRUE(DoesNotShow(u"Update failed!"));
  EXPECT_TRUE(Shows(u"Zentor Brevo Flash 3 Utility"));
  EXPECT_FALSE(machine.WasReset());
}

TEST_F(FlashUtilityTest, LeavingInRecoveryModeResets) {
  StoreEngineSetup(u"", u"admin");
  SetBootMode(efi::BootMode::kRecovery);
  EnterSetup();
  ASSERT_TRUE(Shows(u"Zentor Brevo Flash 3 Utility"));
  Press(kEscape);
  machine.Press(kEnter);
  EXPECT_TRUE(machine.WasReset());
}

}  // namespace
}  // namespace zentor
