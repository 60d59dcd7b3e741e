/*
 * Builds small view trees, lets them settle and checks the simulated screen in two ways: by the
 * pixels it ends up with and by the rectangles copied to it. EqualsFullRepaint is the general
 * check: what partial updates have left on the screen must match a repaint of the whole tree, byte
 * for byte. SettledBlits returns the copies made since the last take, so tests call it once after
 * their setup to drop what that cost.
 */
#include <SkBitmap.h>

#include <cstring>
#include <random>

#include "data/image_ids.h"
#include "gui/frame_buffer.h"
#include "gui/image_cache.h"
#include "gui/offscreen_surface.h"
#include "gui/screen_manager.h"
#include "gui/separator_shape.h"
#include "gui/text_element.h"
#include "tests/support/gui_test.h"

namespace zentor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

constexpr Argb kRed = 0xFFFF0000;
constexpr Argb kBlue = 0xFF0000FF;
constexpr GuiRect kWholeScreen = {0, 0, 1024, 768};

class ScreenTest : public GuiTest {
 protected:
  static CView* Patch(const GuiRect& area, Argb color, CView* parent = Root()) {
    CView* view = parent->CreateChild();
    view->SetPosition(area.left, area.top);
    view->SetSize(area.Width(), area.Height());
    view->SetBackgroundColor(color);
    return view;
  }

  static void RepaintEverything(CView* view) {
    view->RequestRedraw();
    view->Invalidate();
    for (CView* child : view->GetChildren()) RepaintEverything(child);
  }

  static bool EqualsFullRepaint() {
    Settle();
    // A copy, because the repaint below writes to the same screen buffer.
    const std::vector<efi::BltPixel> before = sim::GetScreen().pixels;
    RepaintEverything(Root());
    Settle();
    return std::memcmp(before.data(), sim::GetScreen().pixels.data(), before.size() * sizeof(before[0])) == 0;
  }

  static std::vector<GuiRect> SettledBlits() {
    Settle();
    return TakeBlits();
  }
};

TEST_F(ScreenTest, MovingCopiesTheOldAndTheNewAreaAndHidingClearsIt) {
  CView* view = Patch(GuiRect::At(100, 100, 50, 20), kRed);
  view->SetShadow(true);
  view->SetShadowSize(6);
  SettledBlits();
  EXPECT_THAT(SettledBlits(), IsEmpty());

  view->SetX(300);
  // The shadow adds 6 pixels on each side of the 50 by 20 patch: x 100 to 150 becomes 94 to 156,
  // and y 100 to 120 becomes 94 to 126. The old and the new place are copied separately, without
  // the strip between them.
  EXPECT_THAT(SettledBlits(), UnorderedElementsAre(GuiRect{94, 94, 156, 126}, GuiRect{294, 94, 356, 126}));
  EXPECT_EQ(ColorAt(110, 110), 0u);
  EXPECT_EQ(ColorAt(310, 110), 0xFF0000u);
  EXPECT_TRUE(EqualsFullRepaint());

  view->SetVisible(false);
  Settle();
  EXPECT_EQ(ColorAt(310, 110), 0u);
  EXPECT_TRUE(EqualsFullRepaint());
}

TEST_F(ScreenTest, DirtyAreasMergeUntilDisjointAndCollapseBeyondForty) {
  CScreenManager& screen = CScreenManager::GetInstance();
  // The last one touches only the second, and their union then reaches the first.
  for (const GuiRect area : {GuiRect{-5, 0, 10, 10}, {20, 0, 30, 30}, {500, 0, 510, 10}, {5, 20, 25, 30}})
    screen.AddDirtyArea(area);
  // The second and the last join to {5, 0, 30, 30}, which overlaps the first from x 5 to 10. The
  // part left of the screen, from -5 to 0, is cut off.
  EXPECT_THAT(SettledBlits(), UnorderedElementsAre(GuiRect{0, 0, 30, 30}, GuiRect{500, 0, 510, 10}));

  // Ten pixels wide at a pitch of 20, these areas stay apart and do not merge. Forty are copied
  // one by one; with one more, the whole screen goes out as a single copy.
  for (int i = 0; i < 40; ++i) screen.AddDirtyArea(GuiRect::At(20 * i, 0, 10, 10));
  EXPECT_EQ(SettledBlits().size(), 40u);
  for (int i = 0; i < 41; ++i) screen.AddDirtyArea(GuiRect::At(20 * i, 0, 10, 10));
  EXPECT_THAT(SettledBlits(), ElementsAre(kWholeScreen));
}

TEST_F(ScreenTest, WhatCannotBeSeenCostsNoCopy) {
  CView* window = Patch({0, 0, 200, 100}, kBlue);
  window->SetClipChildren(true);
  // Starts at y 150 in a window that clips at 100.
  CView* scrolledOut = Patch({0, 150, 200, 180}, kRed, window);
  CView* hiddenPage = Patch(kWholeScreen, kBlue);
  CView* onHiddenPage = Patch({0, 0, 50, 50}, kRed, hiddenPage);
  hiddenPage->SetVisible(false);
  CControl* container = Add({{GUI_PROP_WIDTH, 1024}, {GUI_PROP_HEIGHT, 768}});
  SettledBlits();

  scrolledOut->SetBackgroundColor(kBlue);
  onHiddenPage->SetX(20);
  // The same colour as before, so nothing changes.
  window->SetBackgroundColor(kBlue);
  container->GetView()->RequestRedraw();
  EXPECT_THAT(SettledBlits(), IsEmpty());
}

TEST_F(ScreenTest, OpacityMultipliesDownTheTreeAlsoThroughASnapshot) {
  CView* parent = Patch({0, 0, 100, 100}, 0);
  CView* child = Patch({0, 0, 50, 50}, 0xFFFFFFFF, parent);
  parent->SetAlpha(128);
  child->SetAlpha(128);
  // 128 * 128 / 255 is 64.25, cut to 64. White at that opacity over black gives about 64 in each
  // channel, whether the tree is drawn directly or from the parent's snapshot.
  EXPECT_EQ(child->GetEffectiveAlpha(), 64);
  for (const bool snapshot : {false, true}) {
    parent->SetCacheAsSnapshot(snapshot);
    Settle();
    EXPECT_NEAR(ColorAt(10, 10) & 0xFF, 64, 1);
  }
}

TEST_F(ScreenTest, OnlyViewsOnTheScreenHoldPixels) {
  CView* view = Patch(GuiRect::At(-50, 0, 60, 32), kRed);
  view->ShowImage({.id = ImageId::kPlaceholder});
  Settle();
  // Ten columns, x 0 to 10, are still on the screen. At a width of 40 the view ends at -10 and has
  // to give up its surface.
  EXPECT_TRUE(view->GetSurface());
  view->SetWidth(40);
  Settle();
  EXPECT_FALSE(view->GetSurface());
  view->SetX(0);
  Settle();
  EXPECT_NE(ColorAt(20, 4), 0u);
}

// A decoded picture that fills its view is shown from the cache; drawing into the view leaves the cache
// alone.
TEST_F(ScreenTest, APictureThatFitsItsViewIsShownWithoutACopy) {
  const SkBitmap* picture = CImageCache::GetInstance().Get({.id = ImageId::kPlaceholder});
  ASSERT_TRUE(picture && picture->width() == 32 && picture->height() == 32);
  const auto showPicture = [](int x) {
    CView* view = Root()->CreateChild();
    view->SetPosition(x, 0);
    view->SetSize(32, 32);
    view->ShowImage({.id = ImageId::kPlaceholder});
    return view;
  };
  CView* shared = showPicture(0);
  Settle();
  ASSERT_TRUE(shared->GetSurface());
  EXPECT_EQ(shared->GetSurface()->GetPixels().data(), picture->getPixels());
  const Argb middle = ColorAt(16, 16);

  // Asking for a surface to write to has to give the view memory of its own; otherwise the red
  // would also show in the next view with this picture, which the last check would catch.
  std::span<Argb> own = shared->EnsureSurface();
  std::fill(own.begin(), own.end(), kRed);
  EXPECT_NE(own.data(), picture->getPixels());
  showPicture(40);
  Settle();
  EXPECT_EQ(ColorAt(56, 16), middle);
}

TEST_F(ScreenTest, ColorMatrixAndBlurApplyWhileComposing) {
  CView* swapped = Patch({0, 0, 100, 100}, kRed);
  // Rows of five give red, green, blue and alpha from the four channels plus a constant. Here red
  // takes the blue input and blue the red one, so 0xFF0000 turns into 0x0000FF.
  swapped->SetColorMatrix({0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0});
  swapped->SetApplyColorMatrix(true);
  Patch({300, 0, 301, 768}, 0xFFFFFFFF);
  CView* dialog = Patch({500, 500, 600, 600}, kRed);
  dialog->SetBlurBackground(true);
  Settle();
  EXPECT_EQ(ColorAt(50, 50), 0x0000FFu);
  // The white line is one pixel wide, at x 300. The values fit an even blur over 10 pixels to
  // either side: 255 / 21 columns is 12, or 0x0C, and x 311 is out of reach. The dialog's own red
  // stays sharp up to its corner.
  EXPECT_EQ(ColorAt(290, 300), 0x0C0C0Cu);
  EXPECT_EQ(ColorAt(311, 300), 0u);
  EXPECT_EQ(ColorAt(500, 500), 0xFF0000u);

  dialog->SetX(520);
  EXPECT_TRUE(EqualsFullRepaint());
  dialog->RemoveFromParent();
  Settle();
  EXPECT_EQ(ColorAt(300, 300), 0xFFFFFFu);
}

TEST_F(ScreenTest, SavedScreenComesBack) {
  Patch({0, 0, 10, 10}, kRed);
  Settle();
  CFrameBuffer::GetInstance().SaveScreen();
  // Painted past the views, straight into the screen, so that the old pixels can come back only by
  // the restore.
  sim::GetScreen().Fill({0, 0, 1024, 768}, {.green = 255});
  CFrameBuffer::GetInstance().RestoreScreen();
  EXPECT_EQ(ColorAt(5, 5), 0xFF0000u);
  EXPECT_EQ(ColorAt(1023, 767), 0u);
}

TEST_F(ScreenTest, FramesSeparatorsAndPointersLookRight) {
  Patch({0, 0, 420, 150}, 0xFF2C4057);
  CView* widget = Create<CWidget>(Root())->GetView();
  widget->SetSize(140, 80);
  widget->SetDrawShadow(true);
  Add({{GUI_PROP_X, 150},
       {GUI_PROP_Y, 20},
       {GUI_PROP_WIDTH, 100},
       {GUI_PROP_HEIGHT, 40},
       {GUI_PROP_DRAW_FILL, true}})
      ->UpdateStateVisuals();
  int x = 270;
  for (const ImageId image : {ImageId::kPointerArrow, ImageId::kPointerHand, ImageId::kPlaceholder}) {
    Patch(GuiRect::At(std::exchange(x, x + 48), 24, 32, 32), 0)->ShowImage({.id = image});
  }
  int y = 90;
  using enum SeparatorStyle;
  for (const SeparatorStyle style : {kHairline, kSolid, kFadeLeft, kFadeRight, kFadeBoth}) {
    auto* shape = Create<CSeparatorShape>(Root());
    shape->style = style;
    shape->GetView()->SetPosition(10, std::exchange(y, y + 10));
    shape->GetView()->SetSize(400, 4);
    shape->GetView()->SetForegroundColor(0xFFF2B700);
  }
  Settle();
  EXPECT_TRUE(MatchesReference("gui/shapes", GuiRect{0, 0, 420, 150}));
}

TEST_F(ScreenTest, DirtyRectanglesAlwaysAddUpToAFullRepaint) {
  // The fixed seed gives the same stream of numbers in each run, so a failing step can be
  // reproduced with the same build.
  std::mt19937 random(4);
  const auto between = [&](int low, int high) { return low + static_cast<int>(random() % (high - low + 1)); };
  const auto color = [&] { return static_cast<Argb>(random() | (between(0, 1) ? 0xFF000000 : 0)); };
  std::vector<WeakView> views;
  const auto add = [&](CView* parent) {
    CView* view = parent->CreateChild();
    if (between(0, 2) == 0) view = Create<CWidget>(parent)->GetView();
    if (between(0, 2) == 0) view = Create<CTextElement>(parent)->GetView();
    view->SetPosition(between(-60, 200), between(-60, 200));
    view->SetSize(between(0, 250), between(0, 250));
    view->SetForegroundColor(color());
    if (between(0, 1)) view->SetBackgroundColor(color());
    views.emplace_back(view);
  };

  for (int step = 0; step < 400; ++step) {
    // The list holds views weakly, so removed ones leave null entries. They go before the refill
    // to 12, where views.empty() keeps the modulo from dividing by zero.
    std::erase(views, nullptr);
    while (views.size() < 12)
      add(views.empty() || between(0, 1) ? Root() : views[random() % views.size()].get());
    for (int changes = between(1, 3); changes > 0; --changes) {
      CView* view = views[random() % views.size()];
      // An earlier change in this step may have removed this view, or a parent of it.
      if (!view) continue;
      CTextElement* text = view->GetHandler() ? view->GetHandler()->AsTextElement() : nullptr;
      switch (between(0, 14)) {
        case 0: view->SetX(between(-300, 200)); break;
        case 1: view->SetY(between(-300, 200)); break;
        case 2: view->SetWidth(between(0, 3) * 90); break;
        case 3: view->SetHeight(between(0, 250)); break;
        // False for one value in four, so more views are shown than hidden.
        case 4: view->SetVisible(between(0, 3)); break;
        case 5: view->SetAlpha(between(0, 1) ? 255 : between(0, 255)); break;
        case 6: view->SetBackgroundColor(between(0, 1) ? color() : 0); break;
        // At other angles the library rounds an edge differently for each clip.
        case 7: view->SetRotation(between(0, 1) * between(1, 3) * 90); break;
        case 8: view->SetClipChildren(between(0, 1)); break;
        case 9: between(0, 1) ? view->BringToFront() : view->SendToBack(); break;
        case 10: view->SetCacheAsSnapshot(between(0, 2) == 0); break;
        case 11: view->SetDrawShadow(between(0, 1)); break;
        case 12: view->ShowImage({.id = between(0, 1) ? ImageId::kPlaceholder : kNoImageId}); break;
        case 13: view->RemoveFromParent(); break;
        default:
          if (text) text->SetText(std::u16string(between(0, 40), u'g'));
          break;
      }
    }
    // Checked after each step, since a later change could paint over a wrong pixel.
    ASSERT_TRUE(EqualsFullRepaint()) << "after step " << step;
  }
}

}  // namespace
}  // namespace zentor
