#include "engine/ifr/opcode.h"

#include <utility>

namespace zentor {
namespace {

using efi::IfrOp;

efi::IfrHeader HeaderAt(const IfrBytes& bytes, size_t offset) {
  return {static_cast<IfrOp>(bytes[offset]), static_cast<uint8_t>(bytes[offset + 1])};
}

// 0 when no whole opcode lies at the offset.
size_t LengthAt(const IfrBytes& bytes, size_t offset) {
  if (offset > bytes.size() || bytes.size() - offset < sizeof(efi::IfrHeader)) return 0;
  const size_t length = HeaderAt(bytes, offset).lengthAndScope & efi::kIfrLengthMask;
  return length >= sizeof(efi::IfrHeader) && length <= bytes.size() - offset ? length : 0;
}

}  // namespace

Opcode::Opcode(IfrBytesRef owner, size_t offset) {
  if (!owner || LengthAt(*owner, offset) == 0) return;
  owner_ = std::move(owner);
  offset_ = offset;
}

IfrOp Opcode::code() const { return owner_ ? HeaderAt(*owner_, offset_).code : IfrOp::kNone; }

bool Opcode::opensScope() const {
  return owner_ && !is(IfrOp::kEnd) && (HeaderAt(*owner_, offset_).lengthAndScope & efi::kIfrScopeBit);
}

std::span<const std::byte> Opcode::bytes() const {
  if (!owner_) return {};
  return {owner_->data() + offset_, LengthAt(*owner_, offset_)};
}

Opcode Opcode::next() const { return Opcode(owner_, offset_ + length()); }

Opcode Opcode::scopeEnd() const {
  if (!opensScope()) return *this;
  size_t depth = 0;
  for (size_t at = offset_; const size_t length = LengthAt(*owner_, at); at += length) {
    const efi::IfrHeader header = HeaderAt(*owner_, at);
    if (header.code == IfrOp::kEnd) {
      if (--depth == 0) return Opcode(owner_, at);
    } else if (header.lengthAndScope & efi::kIfrScopeBit) {
      ++depth;
    }
  }
  return {};
}

bool Opcode::encloses(const Opcode& other) const {
  if (!opensScope() || other.owner_ != owner_ || other.offset_ <= offset_) return false;
  const Opcode end = scopeEnd();
  return !end || other.offset_ < end.offset_;
}

OpcodeRange Opcode::descendants() const {
  return opensScope() ? OpcodeRange(next(), scopeEnd()) : OpcodeRange({}, {});
}

Opcode Opcode::find(IfrOp wanted) const {
  for (const Opcode& op : descendants()) {
    if (op.is(wanted)) return op;
  }
  return {};
}

}  // namespace zentor
