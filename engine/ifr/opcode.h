// A position in a run of IFR opcodes. It keeps the bytes alive and never reads outside them: a field
// that a short opcode lacks reads as zero, and a step past the end or onto damage gives the null opcode.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "efi/ifr.h"

namespace zentor {

using IfrBytes = std::vector<std::byte>;
using IfrBytesRef = std::shared_ptr<IfrBytes>;

class OpcodeRange;

class Opcode {
 public:
  Opcode() = default;
  // Null unless a whole opcode lies at that offset.
  Opcode(IfrBytesRef owner, size_t offset);

  explicit operator bool() const { return owner_ != nullptr; }
  bool operator==(const Opcode&) const = default;

  // kNone for the null opcode.
  efi::IfrOp code() const;
  bool is(efi::IfrOp wanted) const { return code() == wanted; }
  bool opensScope() const;
  size_t length() const { return bytes().size(); }
  std::span<const std::byte> bytes() const;

  // The opcode's fields: `op.as<efi::IfrQuestion>().questionId`.
  template <class Layout>
  Layout as() const {
    Layout fields{};
    if (*this) std::memcpy(&fields, bytes().data(), std::min(sizeof fields, length()));
    return fields;
  }

  // The bytes that follow the fixed fields.
  template <class Layout>
  std::span<const std::byte> tail() const {
    return bytes().subspan(std::min(sizeof(Layout), length()));
  }

  // Writes back fields that as() gave, as far as the opcode has room for them.
  template <class Layout>
  void store(const Layout& fields) const {
    if (*this) std::memcpy(owner_->data() + offset_, &fields, std::min(sizeof fields, length()));
  }

  Opcode next() const;
  // The END that closes this opcode's scope; the opcode itself when it opens none.
  Opcode scopeEnd() const;
  Opcode nextSibling() const { return scopeEnd().next(); }
  // Whether `other` lies inside this opcode's scope.
  bool encloses(const Opcode& other) const;
  // Every opcode inside the scope, at any depth, without the closing END.
  OpcodeRange descendants() const;
  // The first descendant with that code, or null.
  Opcode find(efi::IfrOp wanted) const;

  const IfrBytesRef& owner() const { return owner_; }
  size_t offset() const { return offset_; }

 private:
  IfrBytesRef owner_;
  size_t offset_ = 0;
};

// The opcodes from `first` up to, but without, `stop`.
class OpcodeRange {
 public:
  struct Iterator {
    const Opcode& operator*() const { return at; }
    void operator++() { at = at.next(); }
    bool operator!=(const Iterator& stop) const { return at && at != stop.at; }

    Opcode at;
  };

  OpcodeRange(Opcode first, Opcode stop) : first_(std::move(first)), stop_(std::move(stop)) {}
  Iterator begin() const { return {first_}; }
  Iterator end() const { return {stop_}; }

 private:
  Opcode first_;
  Opcode stop_;
};

}  // namespace zentor
