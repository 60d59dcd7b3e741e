// The quiet-boot screen: where logos go, the graphics mode, the hint, the progress bar and the boot-logo
// table.
#include <numeric>

#include "base/byte_reader.h"
#include "efi/handles.h"
#include "efi/pool.h"
#include "engine/post_keys.h"
#include "include/protocols/post_images.h"
#include "platform/board/post_screen_hooks.h"
#include "sim/platform.h"
#include "sim/volumes.h"
#include "tests/support/pictures.h"
#include "tests/support/post_test.h"
#include "textui/boot_logo_table.h"
#include "textui/logo.h"
#include "textui/logo_decoders.h"

namespace zentor {
namespace {

using sim::Area;

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kHintGrey = 0x989898;

class LogoScreenTest : public PostTest {
 protected:
  void UseLogo(Bytes file) {
    // The logo replaces a file of the board, so the board is installed first. StartPost draws the
    // logo and has to come after.
    machine.InstallBoard();
    sim::ReplaceRawFile(kQuietBootLogoFile, std::move(file));
  }

  static void UseMonitor(uint32_t width, uint32_t height) {
    // Static, since the installed protocol keeps pointing to the block; a later call changes the
    // same one.
    static std::array<std::byte, 128> block;
    static efi::EdidActive edid{block.size(), block.data()};
    block[24] = std::byte{0x02};
    // EDID keeps the low eight bits of a size in one byte and the upper four in the high half of
    // the byte two further on. 1920 is 0x780: 0x80 goes to 56 and 0x70 to 58.
    for (const auto& [offset, pixels] : {std::pair{56, width}, {59, height}}) {
      block[offset] = std::byte(pixels);
      block[offset + 2] = std::byte(pixels >> 8 << 4);
    }
    efi::Handle screen = sim::ScreenHandle();
    IgnoreError(efi::Install(screen, edid));
  }

  // Of which there must be one, with a sound checksum.
  static BootLogoTable PublishedTable() {
    const auto& tables = sim::GetPlatform().acpiTables;
    EXPECT_EQ(tables.size(), 1u);
    const Bytes bytes = tables.empty() ? Bytes() : tables.begin()->second;
    EXPECT_EQ(bytes.size(), 56u);
    EXPECT_EQ(
        std::accumulate(bytes.begin(), bytes.end(), 0, [](int sum, std::byte b) { return sum + int(b); }) %
            256,
        0);
    return ByteReader(bytes).Read<BootLogoTable>();
  }
};

class LogoFormatTest : public LogoScreenTest, public testing::WithParamInterface<const char*> {};

TEST_P(LogoFormatTest, ASmallLogoSitsAtTheGoldenSectionAboveTheHint) {
  sim::SetScreenModes({{1920, 1080}});
  UseLogo(SolidPicture(300, 200, 0x808080, GetParam()));
  StartPost(Display::kLogo);
  // The logo's middle is at 0.382 of the height, 412 of 1080, so its 200 rows start at 312. The
  // colour is taken from the screen, as JPEG may change it a little.
  EXPECT_EQ(AreaOf(sim::GetScreen().ColorAt(960, 400)), (Area{810, 312, 300, 200}));
  EXPECT_NEAR(AreaOf(kHintGrey).y, 1080 - 60 - 19, 6);
  EXPECT_TRUE(sim::GetPlatform().acpiTables.empty());
  EXPECT_EQ(gRememberedGraphicsMode, (GraphicsSize{1920, 1080}));
}

INSTANTIATE_TEST_SUITE_P(, LogoFormatTest, testing::Values("BMP", "JPEG"));

TEST_F(LogoScreenTest, TheBarGrowsAndTabBringsTheEarlierMessages) {
  StartPost(Display::kLogo);
  EXPECT_EQ(gPostManager.DisplayPostMessage(u"Memory is fine"), EFI_SUCCESS);
  EXPECT_FALSE(Find(u"Memory is fine"));

  // 403 pixels over four steps make 100 each, and the 3 left over are dropped: two steps end at
  // 200 and 300, and the bar is 400 wide.
  IgnoreError(gPostManager.InitProgressBar(100, 600, 403, 20, 4));
  gProgressBar.screenReady = true;  // as if the console had arrived after this
  for (const size_t end : {200, 300}) {
    IgnoreError(gPostManager.AdvanceProgressBar());
    EXPECT_EQ(sim::GetScreen().ColorAt(end - 1, 610), 0xC0C0C0u);
    EXPECT_EQ(sim::GetScreen().ColorAt(end, 610), 0u);
  }
  EXPECT_EQ(AreaOf(0xC0C0C0), (Area{100, 600, 400, 20}));

  sim::QueueKey(sim::kTab);
  StartPostKeyTimer();
  machine.RunFor(efi::Seconds(1));
  EXPECT_EQ(Find(u"Memory is fine"), (TextPlace{0, 5}));
  EXPECT_EQ(AreaOf(kHintGrey), Area{});
}

TEST_F(LogoScreenTest, PositionCodesPlaceAndClip) {
  StartPost(Display::kLogo);
  using enum ImagePosition;
  const std::vector<efi::BltPixel> red(600 * 50, {.red = 0xFF});
  const struct {
    ImagePosition position;
    int64_t x;
    Area expected;
  } cases[] = {
      {kLeftTop, 10, {10, 20, 600, 50}},       {kCentreTop, 10, {212, 20, 600, 50}},
      {kRightTop, 10, {414, 20, 600, 50}},     {kCentreRight, 10, {414, 359, 600, 50}},
      {kRightBottom, 10, {414, 698, 600, 50}}, {kCentreBottom, 10, {212, 698, 600, 50}},
      {kLeftBottom, 10, {10, 698, 600, 50}},   {kCentreLeft, 10, {10, 359, 600, 50}},
      {kCentre, 10, {212, 359, 600, 50}},      {kRightTop, 1000, {0, 20, 24, 50}},
      {kCustom, 1000, {1000, 20, 24, 50}},     {kRightTop, INT64_MIN, {}},
  };
  // On 1024 by 768, right is 1024 - 600 - 10 = 414 and bottom is 768 - 50 - 20 = 698, while a
  // centred axis ignores its offset. At 1000 from the right the image starts at -576, which leaves
  // 24 columns. With INT64_MIN the subtraction goes beyond 64 bits, and nothing may be drawn.
  for (const auto& [position, x, expected] : cases) {
    ClearGraphicsScreen();
    DrawImageAtPosition(red.data(), position, {600, 50}, x, 20);
    EXPECT_EQ(AreaOf(kRed), expected) << int(position) << " at " << x;
  }
  ClearGraphicsScreen();
  // From x 590 a 600-wide image has 10 columns left, so the width of 100 is cut to 10, while all
  // 10 rows from y 5 fit.
  gLogoPlacementOverride = {.enabled = 1, .x = 590, .y = 5, .width = 100, .height = 10};
  DrawImageAtPosition(red.data(), kLeftTop, {600, 50}, 0, 0);
  EXPECT_EQ(AreaOf(kRed), (Area{590, 5, 10, 10}));
}

TEST_F(LogoScreenTest, ALargeLogoChangesTheModeOrIsLeftOut) {
  UseLogo(SolidPicture(1800, 1000, kRed));
  StartPost(Display::kLogo);
  // The mode has become 1920 by 1080. The golden section would start 1000 rows at 412 - 500, above
  // the screen, so the logo is centred: (1080 - 1000) / 2 = 40.
  EXPECT_EQ(AreaOf(kRed), (Area{60, 40, 1800, 1000}));
  // Wider than the screen and with no change of mode allowed, the image is skipped, which still
  // counts as success.
  EXPECT_EQ(
      DisplayLogoImage(SolidPicture(2000, 10, kGreen), ImagePosition::kCentre, 0, 0, ModeChange::kForbidden),
      EFI_SUCCESS);
  EXPECT_EQ(AreaOf(kGreen), Area{});
}

TEST_F(LogoScreenTest, ABadLogoOnlyMeansNoLogo) {
  UseLogo(ToBytes(BytesOf(BmpHeader{})));
  StartPost(Display::kNativeLogo);
  EXPECT_EQ(AreaOf(kHintGrey), Area{});
  EXPECT_TRUE(sim::GetPlatform().acpiTables.empty());
  EXPECT_EQ(gPostManager.SwitchToPostScreen(), EFI_SUCCESS);
}

TEST_F(LogoScreenTest, NativeModePublishesTheLogosAsTheScreenShowsThem) {
  static const Bytes badge = SolidPicture(20, 100, kGreen);
  static OemBadgingProtocol badging{[](OemBadgingProtocol*, uint32_t* instance, uint32_t*, std::byte** image,
                                       size_t* size, uint32_t* position, size_t* x, size_t* y) EFIAPI {
    // The instance is counted up through the caller's variable: 0 gives the image, 1 ends the
    // search.
    if ((*instance)++ > 0) return EFI_NOT_FOUND;
    *image = static_cast<std::byte*>(efi::PoolCopy(badge));
    *size = badge.size();
    *position = uint32_t(ImagePosition::kCustom);
    *x = 101;
    *y = 500;
    return EFI_SUCCESS;
  }};
  ASSERT_EQ(efi::Install(badging), EFI_SUCCESS);
  UseMonitor(1920, 1080);
  UseLogo(SolidPicture(300, 100, kRed));
  StartPost(Display::kNativeLogo);
  // Native mode scales a logo to fit 40 percent of the screen, 768 by 432. Here the width decides,
  // 768 / 300 = 2.56; for the badge the height does, 432 / 100 = 4.32, and its 20 columns become
  // 86. The badge's position is not scaled.
  EXPECT_EQ(AreaOf(kRed), (Area{576, 284, 768, 256}));
  EXPECT_EQ(AreaOf(kGreen), (Area{101, 500, 86, 432}));

  const BootLogoTable table = PublishedTable();
  EXPECT_EQ(std::string(table.header.oemId, 6), "VESMOR");
  EXPECT_EQ(table.status, 1);
  PixelBuffer capture;
  ASSERT_EQ(DecodeLogo(BytesAt(reinterpret_cast<void*>(table.imageAddress), 4 << 20), capture), EFI_SUCCESS);
  // The capture is the smallest area around both logos: 101 to 576 + 768 = 1344 across, and 284 to
  // 500 + 432 = 932 down.
  ASSERT_EQ((Area{table.x, table.y, capture.width(), capture.height()}), (Area{101, 284, 1243, 648}));
  for (uint32_t y = 0; y < capture.height(); ++y) {
    const auto row = capture.row(y);
    ASSERT_TRUE(std::equal(row.begin(), row.end(), &sim::GetScreen().pixels[(284 + y) * 1920 + 101])) << y;
  }

  ClearBgrtDisplayedStatus();
  // A second call must change nothing more. PublishedTable sums the bytes again, so the new status
  // has to be balanced in the checksum.
  ClearBgrtDisplayedStatus();
  EXPECT_EQ(PublishedTable().status, 0);
  RemoveBgrtTable();
  EXPECT_TRUE(sim::GetPlatform().acpiTables.empty());
}

TEST_F(LogoScreenTest, TheModeFollowsTheMonitor) {
  StartPost(Display::kNativeLogo);
  const auto chosenOf = [](std::vector<sim::ScreenSize> modes) {
    sim::SetScreenModes(std::move(modes));
    SelectPostGraphicsMode();
    return sim::GetScreen().width;
  };
  // 1024 wins without an EDID although 1920 is there. Once a monitor of 2560 is known, the widest
  // mode is taken, wherever it stands in the list.
  EXPECT_EQ(chosenOf({{800, 600}, {1024, 768}, {1920, 1080}}), 1024u) << "without an EDID";
  UseMonitor(2560, 1440);
  EXPECT_EQ(chosenOf({{1024, 768}, {2560, 1440}, {1920, 1080}}), 2560u);
  EXPECT_EQ(chosenOf({{1024, 768}, {1280, 720}, {1920, 1080}}), 1920u);
  EXPECT_EQ(chosenOf({{800, 600}, {1024, 768}}), 1024u);
  EXPECT_EQ(chosenOf({{800, 600}, {640, 480}}), 800u);
}

TEST_F(LogoScreenTest, A4kScreenGetsTheHintAsAnImage) {
  sim::SetScreenModes({{3840, 1080}});
  StartPost(Display::kLogo);
  EXPECT_GT(AreaOf(kHintGrey).width, 900u);
}

TEST_F(LogoScreenTest, ScalingInterpolatesAndRepeatsTheEdge) {
  PixelBuffer source(2, 2), target(4, 4);
  source.row(0)[0].red = 10;
  source.row(0)[1].red = 21;
  source.row(1)[1].red = 101;
  ScaleImageBilinear(source, target);
  // Target pixel i reads the source at i / 2. Row 1, column 1 lies between all four pixels: (10 +
  // 21 + 0 + 101) / 4 = 33. Fractions are dropped, 15.5 to 15, and place 1.5 has no further
  // neighbour, so the last pixel repeats.
  const int expected[4][4] = {{10, 15, 21, 21}, {5, 33, 61, 61}, {0, 50, 101, 101}, {0, 50, 101, 101}};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(target.data()[i].red, expected[i / 4][i % 4]) << i;
}

TEST_F(LogoScreenTest, TheQuietScreenComesBackInItsOwnMode) {
  UseLogo(SolidPicture(30, 20, kRed));
  StartPost(Display::kLogo);
  const Area logo = AreaOf(kRed);
  PixelBuffer saved = SaveGraphicsScreen();
  SetClosestGraphicsMode({720, 540});
  // 800 by 600 and 640 by 480 are both 80 columns and 60 rows away.
  EXPECT_EQ(sim::GetScreen().width, 640u) << "of two modes equally near, the later";
  RestoreGraphicsScreen(std::move(saved));
  EXPECT_EQ(AreaOf(kRed), logo);
}

TEST_F(LogoScreenTest, TheBootFlowsImageIsDrawnWhereItsDriverSays) {
  StartPost(Display::kLogo);
  EXPECT_EQ(ShowBootFlowImage(), EFI_NOT_FOUND);
  static const Bytes picture = SolidPicture(5, 6, kGreen);
  static BootFlowImageProtocol source{
      [](BootFlowImageProtocol*) EFIAPI { return EFI_NOT_STARTED; },
      [](BootFlowImageProtocol*, size_t* x, size_t* y, const std::byte** image) EFIAPI {
        *x = 7;
        *y = 8;
        *image = picture.data();
        return EFI_SUCCESS;
      }};
  ASSERT_EQ(efi::Install(source), EFI_SUCCESS);
  // The driver's own status comes back, and the image is drawn all the same.
  EXPECT_EQ(ShowBootFlowImage(), EFI_NOT_STARTED);
  EXPECT_EQ(AreaOf(kGreen), (Area{7, 8, 5, 6}));
}

TEST_F(LogoScreenTest, OnlyARefusedImageBringsTheViolationBox) {
  StartPost(Display::kNativeLogo);
  gPostStatus = PostStatus::kBooting;
  ReportImageLoadViolation(EFI_NOT_FOUND);
  ReportSecureBootViolation(EFI_ACCESS_DENIED);
  // The box waits for Enter, so this call is started beside the test; the two above bring no box
  // and can run in the test itself.
  const auto ended = machine.Start([] { ReportImageLoadViolation(EFI_ACCESS_DENIED); });
  machine.RunFor(efi::Seconds(1));
  EXPECT_EQ(AttributeOf(u"Secure Boot Violation"), 0x4F);
  machine.Press(sim::kEnter);
  EXPECT_TRUE(*ended && !Find(u"Violation"));
  EXPECT_EQ(gPostStatus, PostStatus::kBooting);
  // The box has covered the logo, so the table no longer reports it as being on the screen.
  EXPECT_EQ(PublishedTable().status, 0);
}

}  // namespace
}  // namespace zentor
