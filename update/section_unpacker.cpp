#include "update/section_unpacker.h"

#include <lzma.h>

#include <algorithm>

#include "base/byte_reader.h"
#include "efi/handles.h"
#include "efi/library_guard.h"
#include "efi/pool.h"
#include "efi/protocols/decompress.h"

namespace zentor {
namespace {

// Any other value is LZMA.
enum class Compression : uint8_t { kStored = 0, kStandard = 1 };

struct [[gnu::packed]] LzmaHeader {
  uint8_t properties;
  uint32_t dictionarySize;
  uint64_t outputSize;
};
static_assert(sizeof(LzmaHeader) == 13);

lzma_ret Feed(lzma_stream& stream, ByteSpan input, lzma_action action) {
  stream.next_in = reinterpret_cast<const uint8_t*>(input.data());
  stream.avail_in = input.size();
  return lzma_code(&stream, action);
}

bool DecodeLzma(LzmaHeader header, ByteSpan packed, MutableByteSpan output) {
  // No match reaches back further than the output is long, whatever size of dictionary the header asks for.
  header.dictionarySize = static_cast<uint32_t>(std::min<uint64_t>(header.dictionarySize, output.size()));
  const efi::LibraryGuard guard;
  lzma_stream stream = LZMA_STREAM_INIT;
  stream.next_out = reinterpret_cast<uint8_t*>(output.data());
  stream.avail_out = output.size();
  const bool complete = lzma_alone_decoder(&stream, UINT64_MAX) == LZMA_OK &&
                        Feed(stream, BytesOf(header), LZMA_RUN) == LZMA_OK &&
                        Feed(stream, packed, LZMA_FINISH) == LZMA_STREAM_END && stream.avail_out == 0;
  lzma_end(&stream);
  return complete;
}

}  // namespace

std::optional<Bytes> SectionUnpacker::Allocate(uint64_t size) {
  Bytes buffer;
  if (size > allowance_ || !efi::TryResize(buffer, size)) return std::nullopt;
  allowance_ -= size;
  return buffer;
}

std::optional<Bytes> SectionUnpacker::Copy(ByteSpan content) {
  std::optional<Bytes> copy = Allocate(content.size());
  if (copy) std::copy(content.begin(), content.end(), copy->begin());
  return copy;
}

std::optional<Bytes> SectionUnpacker::UnpackStandard(ByteSpan packed) {
  // The firmware's decoder is not relied on to check the stream's own size.
  ByteReader in(packed);
  const uint32_t streamSize = in.U32();
  if (!in.Skip(sizeof(uint32_t)).Skip(streamSize).ok()) return std::nullopt;

  auto* decoder = efi::Locate<efi::Decompress>();
  const auto packedSize = static_cast<uint32_t>(packed.size());
  uint32_t size = 0;
  uint32_t scratchSize = 0;
  if (Failed(decoder->GetInfo(decoder, packed.data(), packedSize, &size, &scratchSize))) return std::nullopt;
  std::optional<Bytes> output = Allocate(size);
  std::optional<Bytes> scratch = Allocate(scratchSize);
  if (!output || !scratch ||
      Failed(decoder->Unpack(decoder, packed.data(), packedSize, output->data(), size, scratch->data(),
                             scratchSize))) {
    return std::nullopt;
  }
  return output;
}

std::optional<Bytes> SectionUnpacker::UnpackLzma(ByteSpan packed) {
  ByteReader in(packed);
  const auto header = in.Read<LzmaHeader>();
  std::optional<Bytes> output = in.ok() ? Allocate(header.outputSize) : std::nullopt;
  if (!output || !DecodeLzma(header, in.Rest(), *output)) return std::nullopt;
  return output;
}

std::optional<Bytes> SectionUnpacker::ExtractCompressedSection(ByteSpan body) {
  ByteReader in(body);
  const auto compression = in.Skip(sizeof(uint32_t)).Read<Compression>();  // after the unpacked size
  if (!in.ok() || !efi::Locate<efi::Decompress>()) return std::nullopt;
  if (compression == Compression::kStored) return Copy(in.Rest());
  return compression == Compression::kStandard ? UnpackStandard(in.Rest()) : UnpackLzma(in.Rest());
}

std::optional<Bytes> SectionUnpacker::ExtractGuidedSection(ByteSpan whole, ByteSpan body) {
  ByteReader in(body);
  const auto encoding = in.Read<Guid>();
  const uint16_t dataOffset = in.U16();
  in.Skip(sizeof(uint16_t));  // attributes
  if (!in.ok() || dataOffset > whole.size()) return std::nullopt;

  auto* extractor = static_cast<efi::GuidedSectionExtraction*>(efi::LocateInterface(encoding));
  efi::PoolPtr<std::byte[]> output;
  size_t size = 0;
  uint32_t authentication = 0;
  if (!extractor || Failed(extractor->ExtractSection(extractor, whole.data(), efi::Receive(output), &size,
                                                     &authentication))) {
    return std::nullopt;
  }
  return Copy(BytesAt(output.get(), output ? size : 0));
}

}  // namespace zentor
