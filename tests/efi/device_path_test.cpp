#include "efi/device_path.h"

#include <gtest/gtest.h>

#include "base/byte_writer.h"

namespace zentor {
namespace {

using efi::DevicePath;
using efi::NodeKind;

// A node as it may lie in a variable: its length need not be true.
struct RawNode {
  uint8_t type, subType;
  uint16_t length;
  size_t dataSize = 0;
};

constexpr RawNode kEnd{0x7F, 0xFF, 4};

ByteWriter Raw(std::initializer_list<RawNode> nodes) {
  ByteWriter out;
  for (const RawNode& node : nodes) {
    out.U8(node.type).U8(node.subType).U16(node.length);
    for (size_t i = 0; i < node.dataSize; ++i) out.U8(0xA0 + i);
  }
  return out;
}

TEST(DevicePath, OnlyAPathWithTrueLengthsAndAnEndIsValid) {
  struct Case {
    const char* what;
    Bytes bytes;
    bool valid;
    size_t nodes;
  };
  const Case cases[] = {
      {"two nodes", Raw({{1, 1, 6, 2}, {4, 4, 8, 4}, kEnd}).Take(), true, 2},
      {"bytes behind the end", Raw({{1, 1, 6, 2}, kEnd}).U32(7).Take(), true, 1},
      {"an end alone", Raw({kEnd}).Take(), true, 0},
      {"no end", Raw({{1, 1, 6, 2}}).Take(), false, 0},
      {"a cut end", Raw({{1, 1, 6, 2}}).U16(0xFF7F).Take(), false, 0},
      {"a node shorter than its header", Raw({{1, 1, 3, 2}, kEnd}).Take(), false, 0},
      {"a node longer than the bytes", Raw({{1, 1, 40, 2}, kEnd}).Take(), false, 0},
      {"nothing", {}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DevicePath path = DevicePath::Parse(c.bytes);
    EXPECT_EQ(path.valid(), c.valid);
    EXPECT_EQ(path.Nodes().size(), c.nodes);
    EXPECT_EQ(path.get() != nullptr, c.valid);
  }
}

TEST(DevicePath, NodesPrefixesAndAppending) {
  const DevicePath pci = DevicePath::Parse(Raw({{2, 1, 12, 8}, {1, 1, 6, 2}, kEnd}).Take());
  ASSERT_TRUE(pci.valid());
  ASSERT_TRUE(pci.Find(NodeKind::kPci));
  EXPECT_EQ(pci.Find(NodeKind::kPci)->data.size(), 2u);
  EXPECT_FALSE(pci.Find(NodeKind::kFilePath));

  DevicePath file = pci;
  file.AppendFile(u"\\A.EFI");
  EXPECT_TRUE(file.StartsWith(pci));
  EXPECT_FALSE(pci.StartsWith(file));
  EXPECT_FALSE(file.StartsWith(DevicePath()));
  EXPECT_EQ(DevicePath::Parse(file.bytes()), file);
  EXPECT_EQ(file.Nodes().back().kind, NodeKind::kFilePath);
  EXPECT_EQ(file.Nodes().back().data.size(), sizeof(u"\\A.EFI"));

  DevicePath fresh;
  fresh.Append(pci);
  EXPECT_EQ(fresh, pci);
}

}  // namespace
}  // namespace zentor
