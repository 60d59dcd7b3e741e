// The boot flow's bitmap, which its driver hands over with no size of its own.
#include "base/byte_writer.h"
#include "efi/handles.h"
#include "include/protocols/post_images.h"
#include "platform/board/post_screen_hooks.h"
#include "sim/screen.h"
#include "tests/support/post_test.h"
#include "textui/logo_decoders.h"

namespace zentor {
namespace {

class BootFlowBitmap : public PostTest {
 protected:
  // The driver's bitmap, which it hands over as a bare pointer.
  static inline Bytes gFile;

  static Status EFIAPI Finish(BootFlowImageProtocol*) { return EFI_SUCCESS; }
  static Status EFIAPI GetImage(BootFlowImageProtocol*, size_t* x, size_t* y, const std::byte** image) {
    *x = 0;
    *y = 0;
    *image = gFile.data();
    return EFI_SUCCESS;
  }

  void SetUp() override {
    StartPost(Display::kLogo);
    static BootFlowImageProtocol source{Finish, GetImage};
    ASSERT_EQ(efi::Install(source), EFI_SUCCESS);
  }
};

// Its size field is the driver's to fill in, and may say anything: only what the header says of the pixels
// is read, and never more than a screen could show.
TEST_F(BootFlowBitmap, ItsLengthIsHeldToItsPixels) {
  constexpr uint32_t kGreen = 0x00FF00;
  const BmpHeader small{.fileSize = 0xFFFFFFFF, .width = 5, .height = 6};
  ByteWriter file;
  file.Write(small);
  for (int i = 0; i < 6 * 16; ++i) file.U8(i % 16 < 15 && i % 16 % 3 == 1 ? 0xFF : 0);
  gFile = file.Take();
  ASSERT_EQ(ShowBootFlowImage(), EFI_SUCCESS);
  EXPECT_EQ(AreaOf(kGreen), (sim::Area{0, 0, 5, 6}));

  // Nothing past the header's own bytes is there; a read of the rows it describes would go past them.
  const BmpHeader huge{.fileSize = 0xFFFFFFFF, .width = 8000, .height = 8000};
  gFile = ByteWriter().Write(huge).Zeros(64).Take();
  EXPECT_EQ(ShowBootFlowImage(), EFI_SUCCESS);
  EXPECT_EQ(AreaOf(kGreen), (sim::Area{0, 0, 5, 6})) << "nothing drawn over the earlier picture";
}

}  // namespace
}  // namespace zentor
