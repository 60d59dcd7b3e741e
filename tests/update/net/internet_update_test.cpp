// The internet update's dialog as its user meets it.
#include "board/flash_chip.h"
#include "efi/handles.h"
#include "include/board_setup.h"
#include "sim/drive.h"
#include "sim/variables.h"
#include "tests/support/engine_test.h"
#include "tests/support/reference_images.h"
#include "tests/support/screen_texts.h"
#include "tests/support/setup_test.h"
#include "tests/update/bios_images.h"
#include "tests/update/net/network_test.h"

namespace zentor {
namespace {

using enum efi::ScanCode;
using sim::kEnter;
using sim::kTab;

bool Is(const efi::VariableName& variable, const efi::VariableName& other) {
  return variable.name == other.name && variable.vendor == other.vendor;
}

class InternetUpdateTest : public SetupTest {
 protected:
  void ChooseInternet(uint8_t stackEnabled = 1) {
    EnterSetup();
    ASSERT_EQ(efi::WriteValue(variables::kNetworkStack, efi::kNvBs, uint64_t{stackEnabled}), EFI_SUCCESS);
    if (stackEnabled) {
      uint32_t attributes = 0;
      Bytes setup = StoredVariable(variables::kBoardSetup, &attributes).value();
      WriteSetupByte(setup, SetupByte::kCsmState, 0);
      ASSERT_EQ(efi::WriteVariable(variables::kBoardSetup, attributes, setup), EFI_SUCCESS);
    }
    Open({u"Tool", u"Zentor Brevo Flash Utility"});
    ClickTwice(u"via Internet");
  }

  void ClickTwice(std::u16string_view text) {
    Click(text);
    Click(text);
  }

  void WaitFor(std::u16string_view text) {
    for (int second = 0; second < 60 && !ShowsText(text); ++second) machine.RunFor(efi::Milliseconds(500));
    ASSERT_TRUE(Shows(text));
  }

  Internet net;
  sim::Drive& stick = sim::AddDrive();
};

TEST_F(InternetUpdateTest, TheNetworkStackIsEnabledOnlyWithConsentAndOnlyIfThatWorks) {
  ChooseInternet(0);
  Click(u"No");
  EXPECT_EQ(StoredValue<uint64_t>(variables::kNetworkStack), 0u);

  // What cannot be read is not written back, in whatever size.
  const Bytes setup = StoredVariable(variables::kBoardSetup).value();
  ASSERT_EQ(efi::DeleteVariable(variables::kNetworkStack), EFI_SUCCESS);
  Click(u"Internet (Offline)");
  Click(u"Yes");
  EXPECT_TRUE(Shows(u"The network-related items could not be enabled."));
  Click(u"Ok");
  EXPECT_FALSE(StoredVariable(variables::kNetworkStack));
  EXPECT_EQ(StoredVariable(variables::kBoardSetup), setup);
  EXPECT_EQ(StoredValue<uint8_t>(variables::kEnterFlashUtility).value_or(0), 0);
  EXPECT_FALSE(machine.WasReset());
  ASSERT_EQ(efi::WriteValue(variables::kNetworkStack, efi::kNvBs, uint64_t{0}), EFI_SUCCESS);

  sim::OnVariableWrite([](const efi::VariableName&) { return EFI_DEVICE_ERROR; });
  Click(u"Internet (Offline)");
  Click(u"Yes");
  EXPECT_TRUE(Shows(u"The network-related items could not be enabled."));
  Click(u"Ok");

  sim::OnVariableWrite(nullptr);
  Click(u"Internet (Offline)");
  Click(u"Yes");
  EXPECT_TRUE(machine.WasReset());
  EXPECT_EQ(StoredValue<uint64_t>(variables::kNetworkStack), 1u);
  EXPECT_EQ(ReadSetupByte(ReadStoredBoardSetup(), SetupByte::kNetworkLaunchPolicy), 6);
  EXPECT_EQ(StoredValue<uint8_t>(variables::kEnterFlashUtility), 1);
}

// Enabling reads both settings before it writes either, and takes back what it wrote when a later write is
// refused: the stack is then no more usable than before, and the next try asks and resets again.
TEST_F(InternetUpdateTest, AnEnablingThatFailsIsTakenBackAndTheNextTryAsksAgain) {
  ChooseInternet(0);
  Click(u"No");
  uint32_t attributes = 0;
  Bytes setup = StoredVariable(variables::kBoardSetup, &attributes).value();
  WriteSetupByte(setup, SetupByte::kCsmState, 0);  // the stack alone would make it usable
  ASSERT_EQ(efi::WriteVariable(variables::kBoardSetup, attributes, setup), EFI_SUCCESS);
  const auto expectUnchanged = [&] {
    EXPECT_EQ(StoredValue<uint64_t>(variables::kNetworkStack), 0u);
    EXPECT_EQ(StoredVariable(variables::kBoardSetup), setup);
    EXPECT_EQ(StoredValue<uint8_t>(variables::kEnterFlashUtility).value_or(0), 0);
    EXPECT_FALSE(machine.WasReset());
  };

  sim::FailVariableReads([](const efi::VariableName& variable) {
    return Is(variable, variables::kBoardSetup) ? EFI_DEVICE_ERROR : EFI_SUCCESS;
  });
  Click(u"Internet (Offline)");
  Click(u"Yes");
  EXPECT_TRUE(Shows(u"The network-related items could not be enabled."));
  Click(u"Ok");
  sim::FailVariableReads(nullptr);
  expectUnchanged();

  sim::OnVariableWrite([](const efi::VariableName& variable) {
    return Is(variable, variables::kEnterFlashUtility) ? EFI_DEVICE_ERROR : EFI_SUCCESS;
  });
  Click(u"Internet (Offline)");
  Click(u"Yes");
  EXPECT_TRUE(Shows(u"The network-related items could not be enabled."));
  Click(u"Ok");
  sim::OnVariableWrite(nullptr);
  expectUnchanged();

  // When the stack cannot be put back either, the box says what stays, and the next try still asks.
  sim::OnVariableWrite([writes = 0](const efi::VariableName& variable) mutable {
    const bool isStack = Is(variable, variables::kNetworkStack);
    return Is(variable, variables::kBoardSetup) || (isStack && ++writes == 2) ? EFI_DEVICE_ERROR
                                                                              : EFI_SUCCESS;
  });
  Click(u"Internet (Offline)");
  Click(u"Yes");
  EXPECT_TRUE(Shows(u"Only some of the network-related items could be enabled, and those stay enabled."));
  SaveScreenPicture("network_stack_partly_enabled");
  Click(u"Ok");
  sim::OnVariableWrite(nullptr);
  EXPECT_EQ(StoredValue<uint64_t>(variables::kNetworkStack), 1u);

  Click(u"Internet (Offline)");
  EXPECT_TRUE(Shows(u"Updating the BIOS via the Internet enables the network-related items"));
  Click(u"Yes");
  EXPECT_TRUE(machine.WasReset());
  EXPECT_EQ(StoredValue<uint64_t>(variables::kNetworkStack), 1u);
  EXPECT_EQ(ReadSetupByte(ReadStoredBoardSetup(), SetupByte::kNetworkLaunchPolicy), 6);
  EXPECT_EQ(StoredValue<uint8_t>(variables::kEnterFlashUtility), 1);
}

TEST_F(InternetUpdateTest, AConnectionOutlivesTheDialogUntilAFileIsMissing) {
  net.files[kIndexPath] = IndexOf(1201, "/rom.zip");
  ChooseInternet();
  Press({kF7, kF10});
  Click(u"Next");
  Click(u"PPPoE");
  Click(u"DHCP");
  SaveScreenPicture("internet_type");
  EXPECT_TRUE(net.adapter.datagrams.empty());
  Click(u"Next");
  WaitFor(u"BIOS version is already up to date!");
  Press(kEnter);

  net.files[kIndexPath] = IndexOf(1202, "/rom.zip");
  Click(u"Internet (Online)");
  WaitFor(u"Latest BIOS file:");
  Press(kEnter);
  WaitFor(u"File not found!");
  SaveScreenPicture("internet_result");
  Press(kEscape);
  EXPECT_TRUE(Shows(u"Internet (Offline)"));
  EXPECT_TRUE(DoesNotShow(u"File not found!"));
  EXPECT_EQ(net.adapter.datagrams.size(), 1u);
  EXPECT_EQ(net.adapter.instances, 0u);
}

TEST_F(InternetUpdateTest, AFixedAddressLeadsToAFlash) {
  net.files[kIndexPath] = IndexOf(1302, "/roms/ORIOLE-1302.zip");
  net.files["/roms/ORIOLE-1302.zip"] = {.body = MakeZip("UPDATE01.CAP", MakeBiosImage(GoodFlashDriver()))};
  ChooseInternet();
  ClickTwice(u"Fixed IP");
  Type(u"224");
  Click(u"OK");
  EXPECT_TRUE(Shows(u"Invalid Input Range"));
  EXPECT_TRUE(net.adapter.datagrams.empty());
  Press({kEnter, kHome});
  for (const auto* octet :
       {u"10", u"1", u"2", u"3", u"255", u"0", u"0", u"0", u"10", u"0", u"0", u"1", u"10", u"0", u"0"}) {
    Type(octet);
    Press(kTab);
  }
  Type(u"53");
  SaveScreenPicture("internet_fixed");
  Click(u"OK");
  WaitFor(u"ORIOLE-1302.zip");
  SaveScreenPicture("internet_note");
  const sim::Datagram& query = net.adapter.datagrams.at(0);
  EXPECT_EQ(query.source, (Ipv4Address{10, 1, 2, 3}));
  EXPECT_EQ(query.gateway, (Ipv4Address{10, 0, 0, 1}));
  EXPECT_EQ(query.destination, (Ipv4Address{10, 0, 0, 53}));

  machine.Press(kEnter);
  ASSERT_TRUE(machine.RunUntil([] { return ShowsText(u"50%"); }, efi::Seconds(2)));
  SaveScreenPicture("internet_progress");
  WaitFor(u"Download successfully!");
  EXPECT_TRUE(stick.FindFile(u"UPDATE01.CAP"));
  Click(u"Yes");
  EXPECT_TRUE(machine.RunUntil([this] { return machine.WasReset(); }));
}

// Keys struck while the connection is made and while the file comes in answer nothing asked afterwards.
TEST_F(InternetUpdateTest, AKeyStruckWhileItWorksAnswersNoLaterQuestion) {
  net.files[kIndexPath] = IndexOf(1302, "/rom.zip");
  net.files["/rom.zip"] = {.body = MakeZip("UPDATE01.CAP", MakeBiosImage(GoodFlashDriver()))};
  const auto resolve = net.adapter.answerDatagram;
  net.adapter.answerDatagram = [resolve](const sim::Datagram& query) {
    sim::QueueKey(kEnter);
    return resolve(query);
  };
  const auto serve = net.adapter.answerRequest;
  net.adapter.answerRequest = [serve](const sim::HttpRequest& request) {
    sim::QueueKey(kEnter);
    return serve(request);
  };
  ChooseInternet();
  ClickTwice(u"DHCP");
  WaitFor(u"Latest BIOS file:");
  machine.RunFor(efi::Seconds(1));
  EXPECT_TRUE(Shows(u"Latest BIOS file:"));
  EXPECT_EQ(net.adapter.requests.size(), 1u) << "only the index";

  Press(kEnter);
  WaitFor(u"Do you really want to update BIOS?");
  machine.RunFor(efi::Seconds(1));
  EXPECT_TRUE(Shows(u"Do you really want to update BIOS?") && Shows(u"Ver. 1302"));
  Click(u"No");
  EXPECT_FALSE(machine.WasReset());
}

// A chip that a flash left torn must be written again before anything restarts the machine, whatever fails
// next.
TEST_F(InternetUpdateTest, AFailureAfterATornFlashSaysThatTheBiosIsPartlyWritten) {
  net.files[kIndexPath] = IndexOf(1302, "/rom.zip");
  net.files["/rom.zip"] = {.body = MakeZip("UPDATE01.CAP", MakeBiosImage(GoodFlashDriver()))};
  ChooseInternet();
  auto* chip = efi::Locate<board::FlashChip>();
  static decltype(board::FlashChip::Write) write = nullptr;
  write = std::exchange(chip->Write, [](size_t block, const std::byte* content) EFIAPI {
    return block == 3 ? EFI_DEVICE_ERROR : write(block, content);
  });
  ClickTwice(u"DHCP");
  WaitFor(u"Latest BIOS file:");
  Press(kEnter);
  WaitFor(u"Do you really want to update BIOS?");
  Click(u"Yes");
  WaitFor(u"BIOS update failed!");
  ASSERT_TRUE(Shows(u"The BIOS is only partly written."));
  Press(kEnter);
  chip->Write = write;

  net.files.erase("/rom.zip");
  Click(u"Internet (Online)");
  WaitFor(u"Latest BIOS file:");
  Press(kEnter);
  WaitFor(u"File not found!");
  EXPECT_TRUE(Shows(u"The BIOS is only partly written."));
  EXPECT_FALSE(FindText(u"Write it again before the machine is restarted.")->clipped);
}

TEST_F(InternetUpdateTest, PppoeTakesTheTypedAccount) {
  net.files[kIndexPath] = IndexOf(1100, "/rom.zip");
  ChooseInternet();
  const auto dialIn = [this] {
    ClickTwice(u"PPPoE");
    Type(u"reader");
    Press(kTab);
    Type(u"open-sesame");
    SaveScreenPicture("internet_pppoe");
    EXPECT_TRUE(DoesNotShow(u"sesame"));
    Click(u"OK");
  };
  dialIn();
  WaitFor(u"Connection Failed.");
  Click(u"OK");

  const Concentrator concentrator(net.adapter, Concentrator::Login::kChap);
  Click(u"Internet (Offline)");
  dialIn();
  WaitFor(u"BIOS version is already up to date!");
  net.adapter.onFrame = nullptr;
}

// Keys that come faster than the screen is drawn are all taken; only a held key's repeats are not.
TEST_F(InternetUpdateTest, AnAccountTypedFasterThanTheScreenIsDrawnIsTakenWhole) {
  net.files[kIndexPath] = IndexOf(1100, "/rom.zip");
  const Concentrator concentrator(net.adapter, Concentrator::Login::kChap);
  ChooseInternet();
  ClickTwice(u"PPPoE");
  for (const char16_t key : std::u16string_view(u"reader\topen-sesame")) sim::QueueKey(key);
  ASSERT_TRUE(machine.RunUntil([] { return !sim::HasQueuedKeys(); }));
  machine.RunFor(efi::Seconds(1));
  Click(u"OK");
  WaitFor(u"BIOS version is already up to date!");
  net.adapter.onFrame = nullptr;
}

}  // namespace
}  // namespace zentor
