// The network client as the internet update drives it, without the dialog.
#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "efi/handles.h"
#include "efi/protocols/ip4.h"
#include "efi/variables.h"
#include "sim/clock.h"
#include "sim/drive.h"
#include "sim/events.h"
#include "sim/platform.h"
#include "tests/support/folders.h"
#include "tests/support/machine.h"
#include "tests/support/pictures.h"
#include "tests/update/net/network_test.h"
#include "update/net/download.h"
#include "update/net/http.h"
#include "update/server_connection.h"

namespace zentor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Login = Concentrator::Login;

constexpr Ipv4Address kPublicResolver = {192, 0, 2, 53};

class ConnectionTest : public testing::Test {
 protected:
  bool Connect(const std::function<std::unique_ptr<ServerConnection>()>& connect) {
    machine.InstallBoard();
    gImageHandle = gST->consoleInHandle;  // No driver is loaded, and any handle will do as the agent.
    EXPECT_TRUE(machine.Call([&] { connection = connect(); }));
    return connection != nullptr;
  }
  bool DialIn(std::u16string_view password = u"open-sesame") {
    return Connect([password] { return ServerConnection::ByPppoe(u"reader", password); });
  }

  std::optional<BiosRelease> Newest() {
    std::optional<BiosRelease> release;
    EXPECT_TRUE(machine.Call([&] { release = connection->FindNewestRelease(); }));
    return release;
  }

  Bytes Download(sim::HttpReply reply) {
    net.files["/rom.zip"] = std::move(reply);
    Bytes rom;
    EXPECT_TRUE(machine.Call([&] { rom = ToBytes(connection->Download({.path = "/rom.zip"})); }));
    return rom;
  }

  void TearDown() override {
    connection.reset();
    EXPECT_EQ(net.adapter.instances, 0u);
    EXPECT_EQ(net.adapter.lentBuffers, 0u);
  }

  Machine machine;
  Internet net;
  std::unique_ptr<ServerConnection> connection;
};

TEST_F(ConnectionTest, DhcpLeadsToTheIndexOfThisBoard) {
  net.files[kIndexPath] = IndexOf(1202, "\\pub\\NEW.zip");
  ASSERT_TRUE(Connect(ServerConnection::ByDhcp));
  EXPECT_EQ(Newest().value().path, "/pub/NEW.zip");

  const sim::Datagram& query = net.adapter.datagrams.at(0);
  EXPECT_EQ(query.source, kStation);
  EXPECT_EQ(query.destination, kPublicResolver);
  EXPECT_EQ(query.gateway, kRouter);
  EXPECT_THAT(net.adapter.requests.at(0).headers,
              ElementsAre("HostIP: 203.0.113.9", "Accept: */*", "Connection: Keep-Alive",
                          "Host: preview.updates.example"));

  for (const std::string& path :
       {std::string("none"), std::string("/a\rX-Evil: 1"), "/" + std::string(130, 'a')}) {
    net.files[kIndexPath] = IndexOf(1202, path);
    EXPECT_FALSE(Newest()) << path;
  }
  net.files[kIndexPath] = {};
  EXPECT_FALSE(Newest());
  EXPECT_TRUE(machine.Call(
      [] { EXPECT_EQ(gHttpProtocol.Disconnect(&gHttpProtocol, gHttpProtocol.context), EFI_SUCCESS); }));
  EXPECT_EQ(net.adapter.instances, 0u);
}

TEST_F(ConnectionTest, TheFlagChoosesTheOtherServerAndFolder) {
  ASSERT_EQ(efi::WriteValue({u"FTMActiveFlag", "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid}, efi::kNvBs,
                            uint8_t{0}),
            EFI_SUCCESS);
  net.files["/pub/Zentor/mb/idx/Z2/Q610M-ORIOLE.idx"] = IndexOf(1, "/a");
  ASSERT_TRUE(Connect(ServerConnection::ByDhcp));
  EXPECT_TRUE(Newest());
  EXPECT_EQ(net.adapter.requests.at(0).headers.back(), "Host: download.updates.example");
}

TEST_F(ConnectionTest, AGetIntoTheCallersBufferTellsTheBodysSize) {
  ASSERT_TRUE(Connect(ServerConnection::ByDhcp));
  net.files["/long"] = {efi::HttpStatus::kOk, Text("too long")};
  net.files["/gone"] = {efi::HttpStatus::kNotFound, Text("gone")};
  EXPECT_TRUE(machine.Call([] {
    Bytes buffer = Text("----");
    size_t size = 0;
    EXPECT_EQ(HttpsGet("a.b", "/long", false, buffer, size), EFI_BUFFER_TOO_SMALL);
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(buffer, Text("----"));
    EXPECT_EQ(HttpsGet("a.b", "/gone", false, buffer, size), EFI_NOT_FOUND);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(buffer, Text("gone"));
  }));
}

TEST_F(ConnectionTest, EveryStepCanFail) {
  sim::Adapter& adapter = net.adapter;
  adapter.webServer.reset();
  EXPECT_FALSE(Connect(ServerConnection::ByDhcp));

  // A reply without an address must not lead to the address of the last one.
  adapter.webServer = kServer;
  adapter.answerDatagram = [](const sim::Datagram& query) { return DnsReply(query.data, {}); };
  EXPECT_FALSE(Connect(ServerConnection::ByDhcp));

  adapter.datagrams.clear();
  adapter.lease.reset();
  EXPECT_FALSE(Connect(ServerConnection::ByDhcp));
  adapter.dhcpGivesUp = true;
  EXPECT_FALSE(Connect(ServerConnection::ByDhcp));
  EXPECT_THAT(adapter.datagrams, IsEmpty());
}

TEST_F(ConnectionTest, ASilentResolverIsAskedOnceAndThePublicOneTwice) {
  net.adapter.answerDatagram = nullptr;
  const uint64_t start = sim::Now();
  EXPECT_FALSE(Connect([] {
    return ServerConnection::ByFixedIp({kStation, {255, 255, 255, 0}, {}, kRouter});
  }));
  EXPECT_EQ((sim::Now() - start) / efi::Seconds(1), 30u);

  std::vector<Ipv4Address> asked;
  for (const sim::Datagram& query : net.adapter.datagrams) asked.push_back(query.destination);
  EXPECT_THAT(asked, ElementsAre(kRouter, kPublicResolver, kPublicResolver));
  EXPECT_FALSE(net.adapter.datagrams[0].gateway);
}

TEST_F(ConnectionTest, AFixedAddressNeedsAnAdapterThatTakesIt) {
  EXPECT_FALSE(Connect([] {
    for (const efi::Handle adapter : efi::HandlesWith<efi::Ip4Config>())
      EXPECT_EQ(efi::Uninstall(adapter, *efi::Open<efi::Ip4Config>(adapter)), EFI_SUCCESS);
    return ServerConnection::ByFixedIp({kStation, {255, 255, 255, 0}, kRouter, kRouter});
  }));
  EXPECT_THAT(net.adapter.datagrams, IsEmpty());
}

TEST_F(ConnectionTest, TheSecondOfTwoAdaptersIsTriedInEveryMode) {
  net.adapter.lease.reset();
  net.adapter.answerDatagram = nullptr;
  net.adapter.webServer.reset();
  Internet second;
  const Concentrator concentrator(second.adapter, Login::kPap);

  EXPECT_TRUE(Connect(ServerConnection::ByDhcp));
  EXPECT_TRUE(Connect([] {
    return ServerConnection::ByFixedIp({kStation, {255, 0, 0, 0}, kRouter, kRouter});
  }));
  const size_t timers = sim::RunningTimerCount();
  EXPECT_TRUE(DialIn());
  EXPECT_EQ(sim::RunningTimerCount(), timers) << "a standing session needs none";
  connection.reset();
}

TEST_F(ConnectionTest, TheRomReplacesItsNamesakeOnEveryUsbDrive) {
  const Bytes rom = Text(std::string(3000, 'r'));
  sim::Drive& full = sim::AddDrive({.readOnly = true});
  sim::Drive& used = sim::AddDrive();
  sim::Drive& blank = sim::AddDrive();
  sim::Drive& disk = sim::AddDrive({.bus = sim::Bus::kSata});
  used.PutFile(u"UPDATE01.CAP", Bytes(9000));
  ASSERT_TRUE(Connect(ServerConnection::ByDhcp));

  EXPECT_EQ(Download({.body = MakeZip("UPDATE01.CAP", rom)}), rom);
  EXPECT_EQ(net.adapter.requests.back().headers.at(2), "Accept-Encoding: gzip, deflate");
  for (const sim::Drive* drive : {&used, &blank}) {
    ASSERT_THAT(drive->FilePaths(), ElementsAre(u"UPDATE01.CAP"));
    EXPECT_EQ(*drive->FindFile(u"UPDATE01.CAP"), rom);
  }
  EXPECT_THAT(full.FilePaths(), IsEmpty());
  EXPECT_THAT(disk.FilePaths(), IsEmpty());
}

TEST_F(ConnectionTest, AnArchiveThatIsNotUnpackedIsCopiedAsItIs) {
  sim::Drive& stick = sim::AddDrive();
  net.files["/rom.zip"] = {efi::HttpStatus::kAccepted, Text("packed")};
  ASSERT_TRUE(Connect(ServerConnection::ByDhcp));
  EXPECT_TRUE(machine.Call([] {
    EXPECT_EQ(
        gDownloadProtocol.Download_File(&gDownloadProtocol, "a.b", "/rom.zip", false, true, nullptr, nullptr),
        EFI_SUCCESS);
  }));
  EXPECT_THAT(stick.FilePaths(), ElementsAre(u"Download.zip"));
}

TEST_F(ConnectionTest, BadDownloadsLeaveTheSticksUnchanged) {
  const Bytes rom = Text(std::string(3000, 'r'));
  const Bytes archive = MakeZip("UPDATE01.CAP", rom);
  sim::Drive& stick = sim::AddDrive();
  stick.PutFile(u"EFI\\BOOT\\loader", rom);
  ASSERT_TRUE(Connect(ServerConnection::ByDhcp));

  using enum sim::HttpReply::Ending;
  EXPECT_THAT(Download({.body = archive, .ending = kStallsHalfway}), IsEmpty());
  EXPECT_THAT(Download({.body = archive, .ending = kClosesHalfway}), IsEmpty());
  EXPECT_THAT(Download({.body = archive, .ending = kRunsDryHalfway}), IsEmpty());
  EXPECT_THAT(Download({.status = efi::HttpStatus::kNotFound, .body = archive}), IsEmpty());
  for (const char* name : {"../EFI/BOOT/BOOTX64.EFI", "\\EFI\\BOOT\\BOOTX64.EFI", "\\A", "..", "EFI"}) {
    Download({.body = MakeZip(name, rom)});
  }
  // The names of the files that a replacement makes on the way, as a FAT drive takes them: in any case, with
  // blanks before and dots and blanks after. The name is refused before any drive is looked at.
  for (const char* name : {"~ZENTOR.JOB", "~Zentor.New", "~zentor.OLD", "~zentor.job.", "~zentor.old ",
                           " ~zentor.new", "~Zentor.Job. ."}) {
    sim::GetPlatform().statusCodes.clear();
    Download({.body = MakeZip(name, rom)});
    std::string log;
    for (const sim::ReportedCode& code : sim::GetPlatform().statusCodes) log += code.text;
    EXPECT_THAT(log, testing::HasSubstr("CopyFileToUSB: not a plain file name")) << name;
  }
  EXPECT_THAT(stick.FilePaths(), ElementsAre(u"EFI\\BOOT\\loader"));
}

// A replacement that a power cut stopped on the stick, and a device error when the download's copy opens its
// record: the copy leaves both versions of the file alone.
TEST_F(ConnectionTest, AFailedOpenOfARecordKeepsBothVersions) {
  const Bytes old = Text("the old file");
  const Bytes unfinished = Text("the new file");
  const Bytes record = ByteWriter().Utf16z(u"a.CMO").Take();
  sim::Drive& stick = sim::AddDrive();
  stick.PutFile(u"~zentor.new", unfinished);
  stick.PutFile(u"~zentor.old", old);
  stick.PutFile(u"~zentor.job", record);
  ASSERT_TRUE(Connect(ServerConnection::ByDhcp));
  stick.FailCall(sim::Drive::Call::kOpen, 1);
  EXPECT_EQ(Download({.body = MakeZip("UPDATE01.CAP", Text("rom"))}), Text("rom"));
  EXPECT_THAT(stick.FilePaths(), ElementsAre(u"~zentor.job", u"~zentor.new", u"~zentor.old"));
  EXPECT_EQ(*stick.FindFile(u"~zentor.new"), unfinished);
  EXPECT_EQ(*stick.FindFile(u"~zentor.old"), old);
  EXPECT_EQ(*stick.FindFile(u"~zentor.job"), record);
}

// What tshark makes of the frames, a line for each.
std::string Dissect(const std::vector<Bytes>& frames) {
  ByteWriter capture;
  capture.U32(0xA1B2C3D4).U16(2).U16(4).U64(0).U32(0xFFFF).U32(1);
  for (const Bytes& frame : frames) capture.U64(0).U32(frame.size()).U32(frame.size()).Append(frame);
  WriteHostFile(ScratchPath("sent.pcap"), capture.bytes());
  const Bytes lines = OutputOf("tshark -T fields -e _ws.col.Info -e _ws.expert.message -r '" +
                               ScratchPath("sent.pcap") + "'");
  return ByteReader(lines).Ascii(lines.size());
}

class PppoeTest : public ConnectionTest, public testing::WithParamInterface<Login> {};

TEST_P(PppoeTest, ASessionIsPublishedUntilItIsStopped) {
  Concentrator concentrator(net.adapter, GetParam());
  if (GetParam() != Login::kNone) {
    EXPECT_FALSE(DialIn(u"wrong"));
    EXPECT_TRUE(concentrator.terminated);
  }
  ASSERT_TRUE(DialIn());
  EXPECT_EQ(net.adapter.datagrams.at(0).source, Concentrator::kAssignedAddress);
  EXPECT_EQ(net.adapter.datagrams.at(0).destination, Concentrator::kAssignedDns);
  const auto* session = efi::Locate<ZentorPppoeData>();
  EXPECT_EQ(ToBytes(BytesOf(*session)), Hex("01 525400123456 0200000000ac 00 6488 11 00 1234 2100"));

  concentrator.SendPpp(Hex("c021 09 05 0008 01020304"));
  machine.RunFor(efi::Seconds(1));
  connection.reset();
  EXPECT_FALSE(session->valid);
  EXPECT_TRUE(concentrator.terminated);

  std::string log;
  for (const sim::ReportedCode& code : sim::GetPlatform().statusCodes) log += code.text;
  EXPECT_THAT(log, testing::HasSubstr("PPPOE_Send_Frame"));
  EXPECT_THAT(log, testing::Not(testing::ContainsRegex("reader|open-sesame")));

  const std::string dissected = Dissect(net.adapter.frames);
  EXPECT_THAT(dissected, testing::HasSubstr("Echo Reply"));
  EXPECT_THAT(dissected, testing::Not(testing::ContainsRegex("Malformed|\t[^\n]")));
}

INSTANTIATE_TEST_SUITE_P(Logins, PppoeTest, testing::Values(Login::kNone, Login::kPap, Login::kChap));

TEST_F(ConnectionTest, ALoginIsCutToFortyCharactersButNoShorter) {
  Concentrator concentrator(net.adapter, Login::kPap);
  concentrator.papName = std::string(40, 'n');
  concentrator.papPassword = std::string(40, 'p');
  EXPECT_TRUE(
      Connect([] { return ServerConnection::ByPppoe(std::u16string(45, u'n'), std::u16string(41, u'p')); }));
}

TEST_F(ConnectionTest, PppoeGivesUpOnAPeerThatDoesNotPlayItsPart) {
  const auto framesUntilFailure = [this] {
    net.adapter.frames.clear();
    EXPECT_FALSE(DialIn());
    return net.adapter.frames.size();
  };
  EXPECT_EQ(framesUntilFailure(), 6u) << "six PADIs for nobody";

  Concentrator concentrator(net.adapter, Login::kPap);
  concentrator.serviceName = "other";
  EXPECT_EQ(framesUntilFailure(), 6u);

  concentrator.serviceName = "BIOS";
  concentrator.confirmFrom = "02 00 00 00 00 ee";
  EXPECT_EQ(framesUntilFailure(), 7u) << "a PADI and six PADRs";

  concentrator.confirmFrom = Concentrator::kAddress;
  concentrator.speaksPpp = false;
  EXPECT_EQ(framesUntilFailure(), 4u) << "PADI, PADR, the link request and PADT";

  concentrator.hangsUp = true;
  const uint64_t start = sim::Now();
  EXPECT_EQ(framesUntilFailure(), 3u) << "no PADT for a session that the concentrator has ended";
  EXPECT_LT(sim::Now() - start, efi::Seconds(1));
  concentrator.hangUpFrom = "02 00 00 00 00 ee";
  EXPECT_EQ(framesUntilFailure(), 4u) << "a PADT from another concentrator";
  EXPECT_FALSE(efi::Locate<ZentorPppoeData>());
}

}  // namespace
}  // namespace zentor
