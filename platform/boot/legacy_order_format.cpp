#include "platform/boot/legacy_order_format.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "platform/boot/option_order.h"

namespace zentor {

std::optional<LegacyDevOrderGroup> ParseLegacyGroup(ByteSpan order, size_t offset) {
  ByteReader in(order);
  LegacyDevOrderGroup group;
  group.type = in.Seek(offset).U32();
  const uint16_t length = in.U16();  // Counts itself.
  if (length < sizeof(length) || length % sizeof(uint16_t) != 0) return std::nullopt;
  group.entries = ParseOrder(in.Bytes(length - sizeof(length)));
  if (!in.ok()) return std::nullopt;
  return group;
}

LegacyDevOrder ParseLegacyDevOrder(ByteSpan order) {
  LegacyDevOrder parsed;
  size_t offset = 0;
  while (auto group = ParseLegacyGroup(order, offset)) {
    offset += group->ByteSize();
    parsed.groups.push_back(std::move(*group));
  }
  parsed.malformedTail = offset != order.size();
  return parsed;
}

size_t AppendLegacyGroup(Bytes& order, const LegacyDevOrderGroup& group) {
  const size_t offset = order.size();
  const auto length = static_cast<uint16_t>(group.ByteSize() - sizeof(group.type));
  order = ByteWriter().Append(order).U32(group.type).U16(length).Append(OrderBytes(group.entries)).Take();
  return offset;
}

}  // namespace zentor
