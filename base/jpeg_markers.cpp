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
constexpr uint8_t kSamplePrecision = 8;

enum TableId : uint8_t { kLuma = 0x00, kChroma = 0x01, kLumaAc = 0x10, kChromaAc = 0x11 };

// The tables that each component must name, Y first: the decoder uses these whatever a file says, so a file
// that names others is refused rather than decoded in wrong colours. A scan names a DC table and an AC table
// in one byte.
constexpr std::array<uint8_t, kComponentCount> kQuantizationTableOf = {kLuma, kChroma, kChroma};
constexpr std::array<uint8_t, kComponentCount> kHuffmanTablesOf = {kLuma << 4 | kLuma, kChroma << 4 | kChroma,
                                                                   kChroma << 4 | kChroma};

struct Segments {
  Bytes frame;
  Bytes scan;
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
      segments.scan = segment;
      file.scan = in.Rest();
      return segment.size() == kScanHeaderSize;
    }
    if (!TakeSegment(marker, segment, segments, file)) return false;
  }
  return false;
}

bool ReadFrame(Bytes frame, JpegFile& file) {
  ByteReader in(frame);
  const uint8_t precision = in.U8();
  file.height = in.U16Be();
  file.width = in.U16Be();
  if (precision != kSamplePrecision || in.U8() != kComponentCount) return false;
  std::array<uint8_t, kComponentCount> sampling;
  bool fixedTables = true;
  for (size_t i = 0; i < kComponentCount; ++i) {
    in.Skip(1);  // component id
    sampling[i] = in.U8();
    fixedTables &= in.U8() == kQuantizationTableOf[i];
  }
  file.subsampled = sampling[0] == kDoubleSampling;
  return in.ok() && fixedTables && file.width != 0 && file.height != 0 &&
         (file.subsampled || sampling[0] == kFullSampling) && sampling[1] == kFullSampling &&
         sampling[2] == kFullSampling;
}

bool ScanNamesFixedTables(Bytes scan) {
  ByteReader in(scan);
  if (in.U8() != kComponentCount) return false;
  bool fixedTables = true;
  for (const uint8_t tables : kHuffmanTablesOf) {
    in.Skip(1);  // component id
    fixedTables &= in.U8() == tables;
  }
  return in.ok() && fixedTables;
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

// A block takes at least two bits, a DC code and an end-of-block code, and every block of every unit is
// coded. This keeps a small file from claiming a huge buffer.
bool ScanCanCoverImage(const JpegFile& file) {
  constexpr uint64_t kMostBlocksPerByte = 4;
  const uint64_t side = file.subsampled ? 2 * kJpegBlockSide : kJpegBlockSide;
  const uint64_t units = (file.width + side - 1) / side * ((file.height + side - 1) / side);
  const uint64_t blocksPerUnit = file.subsampled ? 6 : 3;
  return units * blocksPerUnit <= file.scan.size() * kMostBlocksPerByte;
}

}  // namespace

std::optional<JpegFile> JpegParseMarkers(std::span<const std::byte> data) {
  JpegFile file;
  Segments segments;
  const bool sound =
      WalkSegments(data, segments, file) && ReadFrame(segments.frame, file) &&
      ScanNamesFixedTables(segments.scan) &&
      JpegLoadTables(segments.quantization, kQuantizationTableCount, ReadQuantizationTable, file) &&
      JpegLoadTables(segments.huffman, kHuffmanTableCount, ReadHuffmanTable, file) && IsComplete(file.luma) &&
      IsComplete(file.chroma) && ScanCanCoverImage(file);
  if (!sound) return std::nullopt;
  return file;
}

}  // namespace zentor
