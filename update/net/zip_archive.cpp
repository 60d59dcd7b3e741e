#include "update/net/zip_archive.h"

#define ZLIB_CONST
#include <zlib.h>

#include "base/byte_reader.h"
#include "efi/library_guard.h"
#include "efi/pool.h"
#include "update/net/net_log.h"

namespace zentor {
namespace {

constexpr size_t kMaxRomSize = 64 << 20;
// Every deflate symbol takes at least one bit. A literal gives one byte; a match gives at most 258 and takes
// a length and a distance symbol, so each bit gives at most 129 bytes, and each byte 1032. Stored blocks give
// less than they take.
constexpr uint64_t kMaxInflationRatio = 1032;

struct [[gnu::packed]] LocalFileHeader {
  uint32_t signature;
  uint16_t versionNeeded;
  uint16_t flags;
  uint16_t method;
  uint16_t time;
  uint16_t date;
  uint32_t crc;
  uint32_t compressedSize;
  uint32_t size;
  uint16_t nameLength;
  uint16_t extraLength;
};
static_assert(sizeof(LocalFileHeader) == 30);

// Cuts `output` to what was produced; false when the data is damaged or does not fit.
bool InflateRaw(ByteSpan input, Bytes& output) {
  z_stream stream{};
  stream.next_in = reinterpret_cast<const Bytef*>(input.data());
  stream.avail_in = static_cast<uInt>(input.size());
  stream.next_out = reinterpret_cast<Bytef*>(output.data());
  stream.avail_out = static_cast<uInt>(output.size());

  const efi::LibraryGuard guard;
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
  const int result = inflate(&stream, Z_FINISH);
  inflateEnd(&stream);
  output.resize(stream.total_out);
  return result == Z_STREAM_END;
}

}  // namespace

Status UnzipRom(ByteSpan archive, ZipMember& member) {
  ByteReader in(archive);
  const auto header = in.Read<LocalFileHeader>();
  std::string name = in.Ascii(header.nameLength);
  const ByteSpan deflated = in.Skip(header.extraLength).Bytes(header.compressedSize);
  if (!in.ok() || header.size == 0 || header.size > kMaxRomSize ||
      header.size > kMaxInflationRatio * deflated.size())
    return EFI_CRC_ERROR;
  NetLog(" read Zip File C8outFileName = %a\n", name);

  Bytes content;
  if (!efi::TryResize(content, header.size)) return EFI_OUT_OF_RESOURCES;
  uint32_t crc = 0;
  const bool inflated = InflateRaw(deflated, content);
  const bool checked = Succeeded(gBS->CalculateCrc32(content.data(), content.size(), &crc));
  // Data that stops short of the size in the header is damaged, even when the check value of what there is
  // was made to match.
  if (!inflated || !checked || content.size() != header.size || crc != header.crc) {
    NetLog("Check CRC32 error: %x != %x\n", uint32_t{header.crc}, crc);
    return EFI_CRC_ERROR;
  }
  NetLog("Check CRC32 ok!!\n");
  member = {std::move(name), std::move(content)};
  return EFI_SUCCESS;
}

}  // namespace zentor
