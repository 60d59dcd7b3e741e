#include "engine/nvar_store.h"

#include "base/byte_writer.h"
#include "tests/support/engine_test.h"

namespace zentor {
namespace {

constexpr efi::VariableName kName{u"V", variables::kBoardGuid};
constexpr uint32_t kLast = 0xFFFFFF;

Bytes Record(uint8_t flags, ByteSpan body, uint32_t next = kLast) {
  return ByteWriter().Ascii("NVAR").U16(10 + body.size()).U32(flags << 24 | next).Append(body).Take();
}

Bytes Named(uint8_t value, uint32_t next = kLast, uint8_t flags = 0x86) {
  return Record(flags, ByteWriter().Write(kName.vendor).Asciiz("V").U8(value).bytes(), next);
}
constexpr uint32_t kNamedSize = 29;

Bytes Checksummed(uint8_t value, uint8_t error) {
  Bytes record =
      Record(0x96, ByteWriter().Write(kName.vendor).Asciiz("V").U8(value).U8(1).U8(0).U16(4).bytes());
  uint8_t sum = 0x96 + record.size();
  for (std::byte each : ByteSpan(record).subspan(10)) sum += static_cast<uint8_t>(each);
  record[record.size() - 3] = static_cast<std::byte>(error - sum);
  return record;
}

TEST(NvarStore, FindsTheNewestSoundVersion) {
  const Bytes erased(12, std::byte{0xFF});
  const struct {
    const char* what;
    std::vector<Bytes> records;
    std::optional<uint8_t> expected;
  } cases[] = {
      {"a chain", {Named(1, kNamedSize), Record(0x88, MakeBytes({2}), 11), Record(0x88, MakeBytes({3}))}, 3},
      {"a chain that ends in erased space", {Named(1, kNamedSize), erased}, 1},
      {"a deleted record", {Named(1, kLast, 0x06), Named(2)}, 2},
      {"a link back into itself", {Named(1, 0), Named(2)}, 2},
      {"a checksum", {Checksummed(1, 0), Named(2)}, 1},
      {"a wrong checksum", {Checksummed(1, 1), Named(2)}, 2},
      {"an extended header longer than its record", {Named(0xFF, kLast, 0x96), Named(2)}, 2},
      {"the GUID table",
       {Record(0x80, ByteWriter().U8(1).Utf16z(u"V").U8(4).bytes()), ToBytes(BytesOf(kName.vendor)),
        Bytes(16)},
       4},
      {"a GUID index outside the store", {Record(0x82, ByteWriter().U8(9).Asciiz("V").U8(4).bytes())}, {}},
      {"a size that cannot be trusted", {erased, Named(2)}, {}},
  };
  for (const auto& [what, records, expected] : cases) {
    ByteWriter store;
    for (const Bytes& record : records) store.Append(record);
    const auto value = GetNvarVariable(store.bytes(), kName);
    EXPECT_EQ(value ? ToBytes(*value) : Bytes(), expected ? MakeBytes({*expected}) : Bytes()) << what;
  }
}

}  // namespace
}  // namespace zentor
