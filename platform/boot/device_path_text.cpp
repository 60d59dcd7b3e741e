/*
 * Turns a device path into one line of text by joining a short piece for each node in path order
 * and cutting the result to a fixed length. NodeText decodes a node's data by its kind and leaves
 * hard drive nodes to PartitionText; ACPI and end nodes add nothing.
 */
#include "platform/boot/device_path_text.h"

#include "base/byte_reader.h"
#include "base/format.h"
#include "platform/boot/boot_image.h"

namespace zentor {
namespace {

using efi::NodeKind;

constexpr size_t kMaxTextLength = 511;

std::u16string PartitionText(const HardDriveNode& node) {
  constexpr uint8_t kMbrSignature = 1;
  constexpr uint8_t kGuidSignature = 2;
  const uint32_t number = node.partitionNumber;
  const Guid signature = node.signature;
  switch (node.signatureType) {
    // An MBR signature fills only the first four bytes of the field, which are data1: partition 1
    // with 0x1234ABCD gives "HD(Part1,Sig1234ABCD)".
    case kMbrSignature: return Format(u"HD(Part%d,Sig%08X)", number, signature.data1);
    case kGuidSignature: return Format(u"HD(Part%d,Sig%g)", number, signature);
    default: return Format(u"HD(Part%d,MBRType=%02x,SigType=%02x)", number, node.mbrType, node.signatureType);
  }
}

std::u16string NodeText(const efi::DevicePath::Node& node) {
  constexpr efi::NodeType kEarlyEndType{0xFF};
  if (node.type() == efi::NodeType::kAcpi || node.type() == efi::NodeType::kEnd) return {};
  if (node.type() == kEarlyEndType) return u"|";

  ByteReader in(node.data);
  // Each call starts a fresh reader, so bytes can be printed in any order: PCI data 02 1F has the
  // function first and gives "PCI(1F|2)\".
  const auto byteAt = [&node](size_t offset) { return ByteReader(node.data).Seek(offset).U8(); };
  switch (node.kind) {
    case NodeKind::kPci: return Format(u"PCI(%X|%X)\\", byteAt(1), byteAt(0));
    case NodeKind::kPcCard: return Format(u"Pccard(Socket %x)\\", in.U8());
    case NodeKind::kHardwareVendor: return Format(u"VenHw(%g)\\", in.Read<Guid>());
    case NodeKind::kAtapi:
      return Format(u"ATA(%s,%s)\\", byteAt(0) ? u"Sec" : u"Pri", byteAt(1) ? u"Sl" : u"Ma");
    case NodeKind::kScsi: {
      // Read before the call, because C++ does not fix the order in which arguments are evaluated.
      const uint16_t target = in.U16();
      return Format(u"SCSI(%x,%x)\\", target, in.U16());
    }
    case NodeKind::kUsb: return Format(u"USB(%x,%x)\\", byteAt(0), byteAt(1));
    case NodeKind::kMessagingVendor: return Format(u"VenMsg(%g)\\", in.Read<Guid>());
    case NodeKind::kHardDrive: return PartitionText(in.Read<HardDriveNode>());
    case NodeKind::kCdRom: return Format(u"CDROM(Entry%x)\\", in.U32());
    case NodeKind::kMediaVendor: return Format(u"VenMedia(%g)\\", in.Read<Guid>());
    case NodeKind::kFilePath: return in.Utf16(node.data.size() / sizeof(char16_t)) + u"\\";
    default: return Format(u"DevicePath(Type %x, SubType %x)", node.type(), node.subType());
  }
}

}  // namespace

std::u16string DevicePathToString(const efi::DevicePath& path) {
  std::u16string text;
  for (const efi::DevicePath::Node& node : path.Nodes()) text += NodeText(node);
  // The limit applies to the joined text, so a long path loses its end, possibly in the middle of
  // a node.
  return text.substr(0, kMaxTextLength);
}

}  // namespace zentor
