// Allocations that fail for want of memory: what was on the screen stays right, and comes back with the
// memory.
#include <new>

#include "gui/controls/text_label.h"
#include "tests/gui/controls/controls_test.h"
#include "tests/support/post_test.h"
#include "textui/screen_buffer.h"

// tests/support routes Skia's blocks through a wrapper, which refuses this size.
extern size_t gRefusedSkiaBlockSize;

namespace {

size_t gRefusedBlockSize = 0;

}  // namespace

// The program's `new (std::nothrow)`, so that the test can refuse one size.
extern "C" void* __real__ZnwmRKSt9nothrow_t(size_t size, const std::nothrow_t&) noexcept;
extern "C" void* __wrap__ZnwmRKSt9nothrow_t(size_t size, const std::nothrow_t& tag) noexcept {
  return size == gRefusedBlockSize ? nullptr : __real__ZnwmRKSt9nothrow_t(size, tag);
}

namespace zentor {
namespace {

using ScarceSurfaceTest = ControlsTest;

// Pixels of the box that differ from the panel under it.
int PaintedPixels(int left, int top, int width, int height) {
  int painted = 0;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x)
      painted += sim::GetScreen().ColorAt(x, y) != (theme::kPanelColor & 0xFFFFFF);
  }
  return painted;
}

TEST_F(ScarceSurfaceTest, AViewWithoutMemoryIsDrawnOnceMemoryIsThere) {
  auto* other = Make<CTextLabel>(theme::kText.Box(300, 10, 120, 30));
  gRefusedSkiaBlockSize = 123 * 45 * 4;
  auto* label = Make<CTextLabel>(theme::kText.Box(10, 10, 123, 45));
  label->GetView()->SetBackgroundColor(0xFF203080);
  Give(label, GUI_VALUE_TEXT, u"Scarce");
  EXPECT_EQ(PaintedPixels(10, 10, 123, 45), 0);

  gRefusedSkiaBlockSize = 0;
  Give(other, GUI_VALUE_TEXT, u"Elsewhere");
  EXPECT_GT(PaintedPixels(10, 10, 123, 45), 0) << "the next pass did not try again";
  EXPECT_TRUE(ShowsText(u"Scarce"));
}

class ScarceScreenTest : public PostTest {};

TEST_F(ScarceScreenTest, MessagesMoveBelowTheLogoWithoutAScreenToSpare) {
  StartPost(Display::kLogo);
  EXPECT_EQ(gPostManager.DisplayPostMessage(u"Memory is fine"), EFI_SUCCESS);
  EXPECT_EQ(gPostManager.DisplayPostMessage(u"Drives are fine"), EFI_SUCCESS);

  gRefusedBlockSize = sizeof(ScreenBuffer);
  EXPECT_EQ(gPostManager.SwitchToPostScreen(), EFI_SUCCESS);
  EXPECT_EQ(gPostManager.DisplayPostMessage(u"Then this"), EFI_SUCCESS);
  gRefusedBlockSize = 0;
  const auto first = Find(u"Memory is fine");
  ASSERT_TRUE(first);
  EXPECT_EQ(Find(u"Drives are fine"), (TextPlace{0, first->row + 1}));
  EXPECT_EQ(Find(u"Then this"), (TextPlace{0, first->row + 2}));
}

}  // namespace
}  // namespace zentor
