// The text format of HII configuration: "GUID=...&NAME=...&PATH=...&OFFSET=0&WIDTH=2&VALUE=1234".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"

namespace zentor {

// "GUID=...&NAME=...&PATH=...", and its start without "&PATH=".
std::u16string BuildConfigHeader(const Guid& guid, std::u16string_view name, ByteSpan devicePath);
std::u16string BuildConfigStoreName(const Guid& guid, std::u16string_view name);
// "&OFFSET=...&WIDTH=..."
std::u16string BuildConfigRange(size_t offset, size_t width);

// A block is one little-endian number: its last byte comes first. Parsing gives exactly `width` bytes.
std::u16string EncodeConfigBlock(ByteSpan bytes);
std::optional<Bytes> DecodeConfigBlock(std::u16string_view digits, size_t width);

// A name/value store's value is such a number up to 8 bytes, and a UTF-16 text when it is longer.
std::u16string EncodeNamedValue(ByteSpan bytes);
std::optional<Bytes> DecodeNamedValue(std::u16string_view digits, size_t width);
// The same, refusing digits that say more than `width` bytes hold and a text cut inside a character.
std::optional<Bytes> DecodeWholeNamedValue(std::u16string_view digits, size_t width);

// A number as a driver may answer it: with leading zeros beyond its width, which say nothing. Nothing when it
// has more digits than that.
std::optional<Bytes> DecodeAnsweredNumber(std::u16string_view digits, size_t width);

// What follows the first "&key=", up to the next '&'.
std::optional<std::u16string_view> FindConfigValue(std::u16string_view config, std::u16string_view key);

// Whether a response has the header's keys and, unless it is of a name/value store, a block's, in order.
bool CheckConfigResponse(std::u16string_view response, bool nameValue);

struct ConfigBlock {
  size_t offset = 0;
  size_t width = 0;
  std::optional<Bytes> value;  // A request has none.
};

// The blocks of one variable, with or without its header; nothing when one is malformed or lies beyond
// the 64 KiB that a variable can have.
std::optional<std::vector<ConfigBlock>> ParseConfigBlocks(std::u16string_view config);

// The blocks of a response, with or without its header (and the '&' that follows it):
// "OFFSET=..&WIDTH=..&VALUE=..", one or more and nothing else. Nothing when a key is out of its place or a
// value has more digits than its width holds.
std::optional<std::vector<ConfigBlock>> ParseConfigResponse(std::u16string_view config);

// The text after "key=" in an answer for a name/value store, taken only under a header of the store: one of
// its GUID, as such a header names none of the values, and not one of a set of defaults ("ALTCFG"). Nothing
// when the answer does not open with a header, or the store's own sections do not hold the key.
std::optional<std::u16string_view> FindStoreNamedValue(std::u16string_view response, const Guid& guid,
                                                       std::u16string_view key);

// The bytes [offset, offset + width) of the store named by `guid` and `name`, from an answer to a request for
// them: each block in its place, in any order, under the answer's header or a header of its own, and cut to
// the range. Blocks of another store, and sets of defaults ("ALTCFG"), play no part. Nothing when the answer
// does not open with a header, a block of the store is malformed, or the blocks leave a byte of the range
// out.
std::optional<Bytes> ReadConfigRange(std::u16string_view response, const Guid& guid, std::u16string_view name,
                                     size_t offset, size_t width);

}  // namespace zentor
