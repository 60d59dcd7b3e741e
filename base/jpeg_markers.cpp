// The segment walk of the JPEG decoder.
#include <algorithm>
#include <vector>

#include "base/byte_reader.h"
#include "base/jpeg.h"
#include "base/jpeg_entropy.h"

namespace zentor {
namespace {

using Bytes = std::span<const std::byte>;

constexpr size_t kQuantizationTableCount = 2;
constexpr size_t kHuffmanTableCount = 4;
constexpr uint8_t kComponentCount = 3;
constexpr size_t kScanHeaderSize = 10;  // of three components
constexpr uint8_t kFullSampling = 0x11;
constexpr uint8_t kDoubleSampling = 0x22;

enum TableId : uint8_t { kLuma = 0x00, kChroma = 0x01, kLumaAc = 0x10, kChromaAc = 0x11 };

struct Segments {
  Bytes frame;
  std::vector<Bytes> quantization;
  std::vector<Bytes> huffman;
};

bool IsJfifHeader(Bytes segment) {
  static constexpr char kTag[] = "JFIF";
  const Bytes tag = std::as_bytes(std::span(kTag));
  return segment.size() >= tag.size() && std::equal(tag.begin(), tag.end(), segment.begin());
}

// False for a segment that this decoder must not ignore and cannot honour.
bool TakeSegment(uint8_t marker, Bytes segment, Segments& segments, JpegFile& file) {
  switch (marker) {
    case kJpegBaselineFrame: segments.frame = segment; return true;
    case kJpegHuffmanTables:
      segments.huffman.push_back(segment);
      return segments.huffman.size() <= kHuffmanTableCount;
    case kJpegQuantizationTables:
      segments.quantization.push_back(segment);
      return segments.quantization.size() <= kQuantizationTableCount;
    case kJpegRestartInterval: {
      ByteReader in(segment);
      file.restartInterval = in.U16Be();
      return in.ok();
    }
    case kJpegFirstApplication: file.hasJfifHeader |= IsJfifHeader(segment); return true;
    default:
      return IsJpegRestartMarker(marker) || (marker > kJpegFirstApplication && marker != kJpegMarkerPrefix);
  }
}

bool WalkSegments(Bytes data, Segments& segments, JpegFile& file) {
  ByteReader in(data);
  if (in.U8() != kJpegMarkerPrefix || in.U8() != kJpegStartOfImage) return false;
  while (in.U8() == kJpegMarkerPrefix) {
    const uint8_t marker = in.U8();
    const uint16_t length = in.U16Be();
    if (length < sizeof(length)) return false;
    const Bytes segment = in.Bytes(length - sizeof(length));
    if (!in.ok()) return false;
    if (marker == kJpegStartOfScan) {
      file.scan = in.Rest();
      return segment.size() == kScanHeaderSize;
    }
    if (!TakeSegment(marker, segment, segments, file)) return false;
  }
  return false;
}

bool ReadFrame(Bytes frame, JpegFile& file) {
  ByteReader in(frame);
  in.Skip(1);  // precision
  file.height = in.U16Be();
  file.width = in.U16Be();
  if (in.U8() != kComponentCount) return false;
  std::array<uint8_t, kComponentCount> sampling;
  for (uint8_t& factors : sampling) {
    in.Skip(1);  // component id
    factors = in.U8();
    in.Skip(1);  // table selector
  }
  file.subsampled = sampling[0] == kDoubleSampling;
  return in.ok() && file.width != 0 && file.height != 0 &&
         (file.subsampled || sampling[0] == kFullSampling) && sampling[1] == kFullSampling &&
         sampling[2] == kFullSampling;
}

void ReadQuantizationTable(ByteReader& in, JpegFile& file) {
  const uint8_t id = in.U8();
  const Bytes values = in.Bytes(kJpegBlockSize);
  if (id == kLuma) file.luma.quantization = values;
  if (id == kChroma) file.chroma.quantization = values;
}

void ReadHuffmanTable(ByteReader& in, JpegFile& file) {
  const uint8_t id = in.U8();
  ByteReader counts = in;
  size_t size = kJpegMaxCodeLength;
  for (int length = 0; length < kJpegMaxCodeLength; ++length) size += counts.U8();
  const Bytes table = in.Bytes(size);
  if (id == kLuma) file.luma.dcCodes = table;
  if (id == kChroma) file.chroma.dcCodes = table;
  if (id == kLumaAc) file.luma.acCodes = table;
  if (id == kChromaAc) file.chroma.acCodes = table;
}

// The tables come either all in one segment or each in its own.
bool JpegLoadTables(const std::vector<Bytes>& segments, size_t count, void (*read)(ByteReader&, JpegFile&),
                    JpegFile& file) {
  if (segments.size() != 1 && segments.size() != count) return false;
  for (const Bytes segment : segments) {
    ByteReader in(segment);
    for (size_t i = 0; i < count / segments.size(); ++i) read(in, file);
    if (!in.ok()) return false;
  }
  return true;
}

bool IsComplete(const JpegTables& tables) {
  return !tables.quantization.empty() && !tables.dcCodes.empty() && !tables.acCodes.empty();
}

// A block takes at least two bits. This keeps a tiny file from claiming a huge buffer.
bool ScanCanCoverImage(const JpegFile& file) {
  constexpr uint64_t kMostPixelsPerByte = 4 * kJpegBlockSize;
  return uint64_t{file.width} * file.height <= file.scan.size() * kMostPixelsPerByte;
}

}  // namespace

std::optional<JpegFile> JpegParseMarkers(std::span<const std::byte> data) {
  JpegFile file;
  Segments segments;
  const bool sound =
      WalkSegments(data, segments, file) && ReadFrame(segments.frame, file) &&
      JpegLoadTables(segments.quantization, kQuantizationTableCount, ReadQuantizationTable, file) &&
      JpegLoadTables(segments.huffman, kHuffmanTableCount, ReadHuffmanTable, file) && IsComplete(file.luma) &&
      IsComplete(file.chroma) && ScanCanCoverImage(file);
  if (!sound) return std::nullopt;
  return file;
}

}  // namespace zentor
