// Device paths: a checked, owning copy with node-wise access, so that no caller walks raw node lengths.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "efi/types.h"

namespace efi {

// The header of a node; also the Device Path protocol's interface.
struct [[gnu::packed]] DevicePathNode {
  static constexpr Guid kGuid = "09576E91-6D3F-11D2-8E39-00A0C969723B"_guid;
  uint8_t type;
  uint8_t subType;
  uint16_t length;
};
static_assert(sizeof(DevicePathNode) == 4);

enum class NodeType : uint8_t { kHardware = 1, kAcpi = 2, kMessaging = 3, kMedia = 4, kBbs = 5, kEnd = 0x7F };

// Type in the high byte, subtype in the low one.
enum class NodeKind : uint16_t {
  kPci = 0x0101,
  kPcCard = 0x0102,
  kMemoryMapped = 0x0103,
  kHardwareVendor = 0x0104,
  kController = 0x0105,
  kAcpi = 0x0201,
  kAtapi = 0x0301,
  kScsi = 0x0302,
  kFibreChannel = 0x0303,
  kFireWire = 0x0304,
  kUsb = 0x0305,
  kI2o = 0x0306,
  kInfiniBand = 0x0309,
  kMessagingVendor = 0x030A,
  kMac = 0x030B,
  kIpv4 = 0x030C,
  kIpv6 = 0x030D,
  kUart = 0x030E,
  kUsbClass = 0x030F,
  kUsbWwid = 0x0310,
  kLogicalUnit = 0x0311,
  kSata = 0x0312,
  kIscsi = 0x0313,
  kNvme = 0x0317,
  kUri = 0x0318,
  kHardDrive = 0x0401,
  kCdRom = 0x0402,
  kMediaVendor = 0x0403,
  kFilePath = 0x0404,
  kFirmwareFile = 0x0406,
  kFirmwareVolume = 0x0407,
  kBbs = 0x0501,
  kBiosDrive = 0x0509,  // a drive reached through the Legacy BIOS's disk service
  kEndInstance = 0x7F01,
  kEnd = 0x7FFF,
};

class DevicePath {
 public:
  // A view into the path that it came from.
  struct Node {
    NodeKind kind;
    ByteSpan data;  // what follows the header; it may be shorter than its kind promises

    NodeType type() const { return static_cast<NodeType>(static_cast<uint16_t>(kind) >> 8); }
    uint8_t subType() const { return static_cast<uint8_t>(kind); }
  };

  // Invalid, with no nodes.
  DevicePath() = default;

  // Up to the first end node; invalid when a length is wrong or there is no end node.
  static DevicePath Parse(ByteSpan bytes);
  // A path that the firmware or a driver vouches for. Null gives an invalid one.
  static DevicePath Copy(const DevicePathNode* first);
  static DevicePath Of(Handle handle);

  bool valid() const { return !bytes_.empty(); }
  // With the end node.
  ByteSpan bytes() const { return bytes_; }
  // For firmware calls; null when invalid.
  const DevicePathNode* get() const {
    return valid() ? reinterpret_cast<const DevicePathNode*>(bytes_.data()) : nullptr;
  }

  // Without the end node.
  std::vector<Node> Nodes() const;
  std::optional<Node> Find(NodeKind kind) const;
  bool StartsWith(const DevicePath& prefix) const;

  // Appending to an invalid path starts a new one.
  DevicePath& Append(NodeKind kind, ByteSpan data);
  DevicePath& Append(const DevicePath& tail);
  DevicePath& AppendFile(std::u16string_view path);

  // The handle with `protocol` whose path is the longest start of this one, or null; `rest` gets what follows
  // it.
  Handle Locate(const Guid& protocol, DevicePath* rest = nullptr) const;

  friend bool operator==(const DevicePath&, const DevicePath&) = default;

 private:
  Bytes bytes_;
};

}  // namespace efi
