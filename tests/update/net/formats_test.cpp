// The readers of what comes from the update server and the resolver.
#include "base/format.h"
#include "base/ipv4_text.h"
#include "tests/support/machine.h"
#include "tests/update/net/network_test.h"
#include "update/net/dns_message.h"
#include "update/net/update_index.h"
#include "update/net/zip_archive.h"

namespace zentor {
namespace {

class FormatsTest : public testing::Test {
  Machine machine_;
};

Bytes WithByte(Bytes bytes, size_t offset, uint8_t value) {
  bytes.at(offset) = std::byte{value};
  return bytes;
}

TEST_F(FormatsTest, AddressTexts) {
  EXPECT_EQ(ParseIpv4(u" 10.0.0.1\r"), (Ipv4Address{10, 0, 0, 1}));
  for (const auto* text : {u"256.1.1.1", u"1.2.3", u"1..2.3.4", u"1.2.3.4x", u"1.2.3.4.5", u""}) {
    EXPECT_FALSE(ParseIpv4(text));
  }
}

TEST_F(FormatsTest, DnsQueries) {
  EXPECT_EQ(DNS_BuildQuery(0x1234, "a.bc"), Hex("1234 0100 0001 0000 0000 0000 0161 026263 00 0001 0001"));
  const std::string label(31, 'x');
  EXPECT_TRUE(DNS_BuildQuery(1, label));
  for (const std::string& name :
       {label + "x", Format("%a.%a.%a.%a", label, label, label, label), std::string("a..b")}) {
    EXPECT_FALSE(DNS_BuildQuery(1, name)) << name;
  }
}

TEST_F(FormatsTest, DnsReplies) {
  const Bytes query = *DNS_BuildQuery(0x1234, "a.bc");
  const Bytes alias = Hex("c00c 0005 0001 0000003c 0004 0178c00e");
  const Bytes tooLong = Hex("0178 00 0001 0001 0000003c 0005 0102030405");
  EXPECT_EQ(DNS_CheckResponse(
                query, DnsReply(query, {alias, tooLong, AddressRecord(kServer), AddressRecord(kRouter)})),
            kServer);

  const Bytes good = DnsReply(query, {AddressRecord(kServer)});
  const std::pair<const char*, Bytes> refused[] = {
      {"another exchange", WithByte(good, 1, 0x35)},
      {"no response", WithByte(good, 2, 0x01)},
      {"no recursion", WithByte(good, 3, 0x00)},
      {"two questions", WithByte(good, 5, 2)},
      {"another name", WithByte(good, 13, 'z')},
      {"another type", WithByte(good, 19, 28)},
      {"another class in the answer", WithByte(good, 27, 3)},
      {"no answer", DnsReply(query, {})},
  };
  for (const auto& [why, reply] : refused) EXPECT_FALSE(DNS_CheckResponse(query, reply)) << why;
  for (size_t size = 0; size < good.size(); ++size)
    EXPECT_FALSE(DNS_CheckResponse(query, ByteSpan(good).first(size)));
}

TEST_F(FormatsTest, TheFirstIndexRecordNamesTheNewestArchive) {
  const auto records = AnalyzeIdx(
      "<version>\t0604\r\n<release-date> 05/11/2018\r\n<path> /a/OLD.zip\r\nremarks\r\n"
      "<version> 0812\n<release-date> 7\n<path> at \\x\\y\\NEW.zip\n"
      "<version> 0999\n<release-date> 1/2/2020\n<path> none\n"
      "<version> 0700\n<release-date> 1/2/2020\n<path> /LAST.zip\n"
      "<version> 2000\n<release-date> 1/2/2020\n");
  ASSERT_EQ(records.size(), 4u);
  const auto describe = [](const IdxRecord& r) {
    return Format("%d %d-%d-%d %a %a", r.version, r.year, r.month, r.day, r.romPath, r.name);
  };
  EXPECT_EQ(describe(records[0]), "812 18-11-5 \\x\\y NEW.zip");
  EXPECT_EQ(describe(records[1]), "812 0-0-0 \\x\\y NEW.zip");
  EXPECT_EQ(describe(records[3]), "700 20-2-1  LAST.zip");

  std::string many;
  for (int i = 0; i < 25; ++i) many += "<version>1<release-date><path>/a\n";
  EXPECT_EQ(AnalyzeIdx(many).size(), 20u);
  EXPECT_TRUE(AnalyzeIdx("<html>").empty());
}

TEST_F(FormatsTest, AnArchiveMustKeepItsHeadersPromises) {
  const Bytes content = Text(std::string(5000, 'r') + "end");
  const Bytes archive = MakeZip("A long name for a ROM.CAP", content);
  ZipMember member;
  ASSERT_EQ(UnzipRom(archive, member), EFI_SUCCESS);
  EXPECT_EQ(member.name, "A long name for a ROM.CAP");
  EXPECT_EQ(member.content, content);

  const std::pair<const char*, Bytes> damaged[] = {
      {"CRC", WithByte(archive, 14, 0)},
      {"data past the end", WithByte(archive, 20, 1)},
      {"data cut", WithByte(archive, 18, 5)},
      {"more than promised", WithByte(archive, 23, 1)},
      {"huge", WithByte(archive, 25, 0x7F)},
      {"name past the end", WithByte(archive, 27, 0x7F)},
      {"no header", ToBytes(ByteSpan(archive).first(29))},
  };
  for (const auto& [why, bytes] : damaged) EXPECT_EQ(UnzipRom(bytes, member), EFI_CRC_ERROR) << why;
}

}  // namespace
}  // namespace zentor
