#include "engine/nvar_store.h"

#include "base/byte_reader.h"
#include "base/text.h"

namespace zentor {
namespace {

constexpr uint32_t kSignature = 0x5241564E;  // "NVAR"
constexpr size_t kHeaderSize = 10;
constexpr uint16_t kErasedSize = 0xFFFF;
constexpr uint32_t kNoNextVersion = 0xFFFFFF;

constexpr uint8_t kAsciiName = 0x02;
constexpr uint8_t kGuidInRecord = 0x04;
constexpr uint8_t kDataOnly = 0x08;
constexpr uint8_t kExtendedHeader = 0x10;
constexpr uint8_t kLive = 0x80;
constexpr uint8_t kErasedFlags = 0xFF;
constexpr uint8_t kExtendedHasChecksum = 0x01;

struct Nvar {
  size_t offset = 0;
  size_t size = 0;
  uint32_t nextVersion = kNoNextVersion;
  uint8_t flags = 0;
  bool valid = false;
  ByteSpan content;  // Between the header and the extended header.
};

bool ChecksumHolds(const Nvar& record, ByteSpan body) {
  size_t sum = record.flags + (record.size & 0xFF) + (record.size >> 8);
  for (std::byte value : body) sum += static_cast<uint8_t>(value);
  return sum % 256 == 0;
}

// Nothing when the record's size cannot be trusted, so that it cannot even be stepped over.
std::optional<Nvar> ReadNvar(ByteSpan store, size_t offset) {
  ByteReader in(store);
  const bool isSigned = in.Seek(offset).U32() == kSignature;
  Nvar record{.offset = offset, .size = in.U16(), .nextVersion = in.U24(), .flags = in.U8(), .content = {}};
  if (record.size == kErasedSize || record.size <= kHeaderSize) return std::nullopt;
  const ByteSpan body = in.Bytes(record.size - kHeaderSize);
  if (!in.ok()) return std::nullopt;

  const bool nextIsSound = record.nextVersion == kNoNextVersion ||
                           (record.nextVersion >= record.size && offset + record.nextVersion < store.size());
  record.valid = isSigned && record.flags != kErasedFlags && nextIsSound;
  record.content = body;
  if (record.flags & kExtendedHeader) {
    const size_t extendedSize =
        body.size() < sizeof(uint16_t) ? 0 : LoadLittleEndian(body.last(sizeof(uint16_t)));
    if (extendedSize == 0 || extendedSize > body.size()) {
      record.valid = false;
      return record;
    }
    record.content = body.first(body.size() - extendedSize);
    const bool hasChecksum = static_cast<uint8_t>(body[record.content.size()]) & kExtendedHasChecksum;
    if ((record.flags & kLive) && hasChecksum && !ChecksumHolds(record, body)) record.valid = false;
  }
  return record;
}

// The table of GUIDs grows down from the end of the store.
std::optional<Guid> GuidFromTable(ByteSpan store, size_t index) {
  const size_t depth = (index + 1) * sizeof(Guid);
  if (depth > store.size()) return std::nullopt;
  return ByteReader(store.last(depth)).Read<Guid>();
}

struct NamedData {
  std::optional<Guid> guid;
  std::u16string name;
  ByteSpan data;
};

std::optional<NamedData> ReadContent(ByteSpan store, const Nvar& record) {
  ByteReader in(record.content);
  NamedData content;
  if (!(record.flags & kDataOnly)) {
    content.guid = record.flags & kGuidInRecord ? in.Read<Guid>() : GuidFromTable(store, in.U8());
    content.name = record.flags & kAsciiName ? Widen(in.Asciiz()) : in.Utf16z();
  }
  content.data = in.Rest();
  if (!in.ok()) return std::nullopt;
  return content;
}

Nvar NewestVersion(ByteSpan store, Nvar record) {
  while (record.nextVersion != kNoNextVersion) {
    const auto next = ReadNvar(store, record.offset + record.nextVersion);
    if (!next || !next->valid) break;
    record = *next;
  }
  return record;
}

}  // namespace

std::optional<ByteSpan> GetNvarVariable(ByteSpan store, const efi::VariableName& variable) {
  for (auto record = ReadNvar(store, 0); record; record = ReadNvar(store, record->offset + record->size)) {
    if (!record->valid || !(record->flags & kLive)) continue;
    const auto first = ReadContent(store, *record);
    if (!first || first->guid != variable.vendor || first->name != variable.name) continue;
    if (const auto newest = ReadContent(store, NewestVersion(store, *record))) return newest->data;
  }
  return std::nullopt;
}

}  // namespace zentor
