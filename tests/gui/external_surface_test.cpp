/*
 * Shows a picture supplied by a fake keyboard protocol in a framed window, and checks that window
 * and keyboard agree on the position while the frame is dragged. The item asks the protocol for
 * size, position and pixels and reports moves back to it. FetchFrame has to run, and the screen to
 * settle, before a pixel is compared.
 */
#include <algorithm>

#include "gui/external_surface_item.h"
#include "tests/support/gui_test.h"

namespace zentor {
namespace {

constexpr Argb kKeyColor = 0xFF3060C0;

// A keyboard of 600 x 200 pixels that notes where it is told to be.
struct Keyboard {
  // Static, as the protocol's functions have no object to keep state in. The position outlives a
  // test, so another test would start where the last one left the keyboard. 212 centres 600 pixels
  // on a screen 1024 wide.
  static inline uint32_t left = 212;
  static inline uint32_t top = 500;

  static OnScreenKeyboardProtocol& Protocol() {
    static OnScreenKeyboardProtocol keyboard = {
        .GetSize =
            [](OnScreenKeyboardProtocol*, uint32_t* width, uint32_t* height) EFIAPI {
              *width = 600;
              *height = 200;
              return EFI_SUCCESS;
            },
        .SetPosition =
            [](OnScreenKeyboardProtocol*, uint32_t, uint32_t newTop, uint32_t newLeft) EFIAPI {
              // The protocol passes the top before the left, here and in GetPosition.
              top = newTop;
              left = newLeft;
              return EFI_SUCCESS;
            },
        .GetPosition =
            [](OnScreenKeyboardProtocol*, uint32_t, uint32_t* oldTop, uint32_t* oldLeft) EFIAPI {
              *oldTop = top;
              *oldLeft = left;
              return EFI_SUCCESS;
            },
        .GetPixels =
            [](OnScreenKeyboardProtocol*, uint32_t** buffer) EFIAPI {
              // Writes into the buffer that the caller provides, which must have room for 600 x
              // 200 pixels.
              std::fill_n(*buffer, 600 * 200, kKeyColor);
              return EFI_SUCCESS;
            }};
    return keyboard;
  }
};

class ExternalSurfaceTest : public GuiTest {};

TEST_F(ExternalSurfaceTest, FitsAroundThePictureAndIsDraggedBackOntoTheScreenByItsFrame) {
  auto* item = Create<CExternalSurfaceItem>(Root(), &Keyboard::Protocol());
  item->FetchFrame();
  Settle();
  const CView* window = item->GetView();
  // A title strip of a fifth of the picture's height, and a border of 2 pixels.
  const GuiRect fitted = {210, 460, 814, 702};
  // Around the picture at 212, 500 this adds 2 pixels left, right and below, and 200 / 5 = 40
  // above.
  EXPECT_EQ(window->GetBounds(), fitted);
  EXPECT_EQ(item->GetContentView()->GetBounds(), GuiRect::At(212, 500, 600, 200));
  EXPECT_EQ(ColorAt(500, 600), kKeyColor & 0xFFFFFF);

  Drag(500, 600, 700, 650);
  EXPECT_EQ(window->GetBounds(), fitted) << "the picture is no handle";
  // Moves by 400 and -70. The left edge would come to 610, but a window 604 wide has to stop at
  // 420 to stay on the screen; the top becomes 390.
  Drag(500, 470, 900, 400);
  EXPECT_EQ(window->GetBounds(), GuiRect::At(1024 - 604, 390, 604, 242));
  // The keyboard is told the picture's corner, not the window's: 420 + 2 and 390 + 40.
  EXPECT_EQ(std::pair(Keyboard::left, Keyboard::top), std::pair(422u, 430u));
  item->FetchFrame();
  Settle();
  // The picture now spans x 422 to 1021, so this is its last column.
  EXPECT_EQ(ColorAt(1021, 600), kKeyColor & 0xFFFFFF);
}

}  // namespace
}  // namespace zentor
