#include "update/net/ppp.h"

#include "base/format.h"
#include "tests/support/machine.h"
#include "tests/update/net/network_test.h"

namespace zentor {
namespace {

class PppTest : public testing::Test {
 protected:
  PppTest() { ppp.SetCarrier(true); }

  // All that is sent in answer, back to back.
  Bytes AnswerTo(std::string_view frame) {
    ppp.PPP_Interpret(Hex(frame));
    return sent.Take();
  }

  void OpenLink(std::string_view request = "c021 01 01 0004") {
    AnswerTo(request);
    AnswerTo("c021 02 01 0004");
  }

  Machine machine;
  ByteWriter sent;
  PPPService ppp{{}, [this](ByteSpan frame) { sent.Append(frame); }};
};

TEST_F(PppTest, AnswersLinkRequests) {
  const std::pair<const char*, const char*> cases[] = {
      {"c021 01 07 000c 010405d4 0304c023 ffff", "c021 02 07 000c 010405d4 0304c023"},
      {"c021 01 08 000b 010405d4 0d0306", "c021 04 08 0007 0d0306"},
      {"c021 01 09 000b 0304c227 0d0306", "c021 03 09 0008 0304c023"},
      {"c021 05 0a 0005 aa", "c021 06 0a 0005 aa"},
      {"c021 0e 0b 0004", "c021 07 0b 0008 0e0b0004"},
      {"80fd 01 0c 0004", "c021 08 0c 000a 80fd 010c0004"},
      {"0021 4500", ""},
      {"2145 00", ""},
      {"8021 01 01 0004", ""},  // Not before the link is open.
  };
  for (const auto& [received, answer] : cases) EXPECT_EQ(AnswerTo(received), Hex(answer)) << received;
}

TEST_F(PppTest, DropsPacketsWhoseLengthsLie) {
  OpenLink();
  for (const char* frame :
       {"c021 09 01 0400 01020304", "c021 09 01 0006 0102", "c021 01 01 0002", "c021 01 01 0006 0100",
        "c021 01 01 0006 0502", "c021 01 01 0007 010405", "c223 01 01 0007 ff0102", "8021 01 01 0006 0700",
        "8021 03 01 0008 03040102", "c0"}) {
    EXPECT_EQ(AnswerTo(frame), Bytes()) << frame;
  }
}

TEST_F(PppTest, EchoesWithItsOwnMagicNumberAndRefusesThatFromThePeer) {
  const Bytes reply = AnswerTo("c021 09 05 000a 01020304 beef");
  ASSERT_EQ(reply.size(), 12u);
  const ByteSpan magic = ByteSpan(reply).subspan(6, 4);
  EXPECT_EQ(reply, ByteWriter().Append(Hex("c021 0a 05 000a")).Append(magic).Append(Hex("beef")).Take());

  const Bytes answer =
      AnswerTo(Format("c021 01 06 000a 0506 %02x%02x%02x%02x", magic[0], magic[1], magic[2], magic[3]));
  EXPECT_EQ(ToBytes(ByteSpan(answer).first(8)), Hex("c021 03 06 000a 0506"));
}

TEST_F(PppTest, NegotiatesAddresses) {
  OpenLink();
  EXPECT_EQ(AnswerTo("8021 01 01 0010 0206002d0f01 810600000000"),
            Hex("8021 04 01 0010 0206002d0f01 810600000000"));
  EXPECT_EQ(AnswerTo("8021 04 01 000a 830600000000"), Bytes());
  EXPECT_EQ(AnswerTo("8021 03 01 0010 03060a000002 81060a000035"),
            Hex("8021 01 01 0010 03060a000002 81060a000035"));

  AnswerTo("8021 04 01 000a 03060a000002");
  EXPECT_EQ(AnswerTo("c021 09 05 0008 01020304"), Bytes()) << "without an address the link has stopped";
}

TEST_F(PppTest, OnlyAnAuthenticatorAnswersALogin) {
  PppSender sender([this](ByteSpan frame) { sent.Append(frame); });
  PppLogin login(sender, "", "");
  const auto verdictOn = [&](std::string_view request) {
    login.PPP_PAP_Interpret(ParsePppPacket(PppProtocol::kPap, Hex(request)).value());
    return sent.Take();
  };
  EXPECT_EQ(verdictOn("01 07 0008 0161 0162"), Bytes());
  login.ActAsAuthenticator("");
  EXPECT_EQ(verdictOn("01 06 0006 00 00"), Hex("c023 03 06 0005 00"));
  login.ActAsAuthenticator("x:y,a:b");
  EXPECT_EQ(verdictOn("01 07 0008 0161 0162"), Hex("c023 02 07 0005 00"));
  EXPECT_EQ(verdictOn("01 08 0007 0161 00"), Hex("c023 03 08 0005 00"));
}

}  // namespace
}  // namespace zentor
