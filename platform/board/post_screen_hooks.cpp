#include "platform/board/post_screen_hooks.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>

#include "base/byte_reader.h"
#include "base/scoped_value.h"
#include "data/string_ids.h"
#include "efi/handles.h"
#include "efi/protocols/firmware_volume.h"
#include "efi/variables.h"
#include "engine/console.h"
#include "engine/post_state.h"
#include "include/passwords.h"
#include "include/protocols/post_images.h"
#include "include/setup_variables.h"
#include "include/string_lookup.h"
#include "textui/boot_logo_table.h"
#include "textui/logo.h"
#include "textui/logo_decoders.h"
#include "textui/screen_buffer.h"

namespace zentor {
namespace {

constexpr uint8_t kNativeResolutionDisplayMode = 2;
constexpr GraphicsSize kFallbackMode = {1024, 768};
constexpr GraphicsSize k4kScreen = {3840, 2160};

constexpr int64_t kHintLineMargin = 60;
constexpr efi::BltPixel kHintColor = {.blue = 0x98, .green = 0x98, .red = 0x98};

// By what is stored: an unsaved edit of the display mode does not count. A mode that cannot be read keeps
// the screen as it is.
bool WantsNativeResolution() {
  const efi::Stored<EngineSetupData> stored = efi::ReadStoredValue<EngineSetupData>(variables::kEngineSetup);
  return stored.found() && stored.value().displayMode == kNativeResolutionDisplayMode;
}

// The size of the EDID's first detailed timing, if that is the monitor's preferred one.
GraphicsSize PreferredResolution(const efi::EdidActive& monitor) {
  constexpr size_t kBaseBlockSize = 128;
  constexpr size_t kFeatures = 24;
  constexpr uint8_t kHasPreferredTiming = 0x02;
  constexpr size_t kActiveWidth = 56;
  constexpr size_t kActiveHeight = 59;
  if (!monitor.edid || monitor.size < kBaseBlockSize) return {};
  ByteReader in(BytesAt(monitor.edid, kBaseBlockSize));
  if (!(in.Seek(kFeatures).U8() & kHasPreferredTiming)) return {};
  const auto pixels = [&in](size_t offset) -> uint32_t {
    const uint8_t low = in.Seek(offset).U8();
    return (in.Skip(1).U8() & 0xF0) << 4 | low;
  };
  return {pixels(kActiveWidth), pixels(kActiveHeight)};
}

std::optional<uint32_t> ChooseMode(efi::GraphicsOutput& output, GraphicsSize native) {
  std::optional<uint32_t> exact;
  std::optional<uint32_t> sameAspect;
  std::optional<uint32_t> fallback;
  for (const efi::ScreenResolution& offer : efi::ListResolutions(output)) {
    const GraphicsSize size{offer.width, offer.height};
    if (size == kFallbackMode) fallback = offer.mode;
    if (native.empty()) continue;
    if (size == native) exact = offer.mode;
    if (uint64_t{size.width} * native.height == uint64_t{size.height} * native.width) sameAspect = offer.mode;
  }
  return exact ? exact : sameAspect ? sameAspect : fallback;
}

// Draws the images of the quiet-boot screen. Only the first of them may change the graphics mode.
class LogoScreen {
 public:
  void Draw(ByteSpan file, ImagePosition position, int64_t x = 0, int64_t y = 0) {
    failed_ |=
        Failed(DisplayLogoImage(file, position, x, y, std::exchange(modeChange_, ModeChange::kForbidden)));
  }

  bool failed() const { return failed_; }

 private:
  LogoScope scope_;
  ModeChange modeChange_ = ModeChange::kAllowed;
  bool failed_ = false;
};

void DrawBadges(OemBadgingProtocol& badging, LogoScreen& screen) {
  for (uint32_t instance = 0;;) {
    efi::PoolPtr<std::byte[]> image;
    uint32_t format = 0;
    uint32_t position = 0;
    size_t size = 0;
    size_t x = 0;
    size_t y = 0;
    if (Failed(badging.GetImage(&badging, &instance, &format, efi::Receive(image), &size, &position, &x, &y)))
      return;
    screen.Draw(BytesAt(image.get(), image ? size : 0), static_cast<ImagePosition>(position),
                static_cast<int64_t>(x), static_cast<int64_t>(y));
    // A UI provider that places the logos goes on using their files.
    if (gLogoPlacementOverride.enabled) static_cast<void>(image.release());
  }
}

bool DrawLogos() {
  LogoScreen screen;
  if (Bytes logo; Succeeded(efi::ReadRawSection(kQuietBootLogoFile, logo))) {
    gScaledLogoMode = WantsNativeResolution();
    if (gScaledLogoMode) SelectPostGraphicsMode();
    screen.Draw(logo, gScaledLogoMode ? ImagePosition::kCentreTop : ImagePosition::kCentre);
  }
  for (const efi::Handle handle : efi::HandlesWith<OemBadgingProtocol>()) {
    if (auto* badging = efi::Open<OemBadgingProtocol>(handle)) DrawBadges(*badging, screen);
  }
  return !screen.failed();
}

void PublishLogoArea() {
  const GraphicsRect area = LogoBoundingBox();
  if (auto bmp = CaptureLogoAsBmp()) {
    InstallBgrtTable(std::move(bmp), static_cast<uint32_t>(area.x), static_cast<uint32_t>(area.y));
  }
}

void ShowViolationBox() {
  SetTextModeForScreen();
  ClearScreenBuffer();
  const auto ok = static_cast<uint16_t>(StringId::kOk);
  uint8_t selection = 0;
  IgnoreError(gPostManager.ShowMessageBox(GetHiiString(StringId::kSecureBootViolation).c_str(),
                                          GetHiiString(StringId::kUnauthorizedChangesFound).c_str(), nullptr,
                                          kMsgBoxStyleError, MsgBoxType::kCustom, &ok, 1, nullptr, 0,
                                          &selection, nullptr));
}

// The protocol gives no size, so the file's own header has to say where it ends: no further than its
// pixels reach, however large a size it states, and never past what a screen could show.
ByteSpan BmpFileAt(const std::byte* image) {
  constexpr uint64_t kMaxFileSize = 64 << 20;
  if (!image || ByteReader(BytesAt(image, sizeof(BmpHeader::signature))).U16() != BmpHeader::kSignature)
    return {};
  const auto header = ByteReader(BytesAt(image, sizeof(BmpHeader))).Read<BmpHeader>();
  uint64_t length = std::min(uint64_t{header.fileSize}, kMaxFileSize);
  if (header.height != 0 && header.RowSize() <= length / header.height)
    length = std::min(length, header.pixelOffset + header.RowSize() * header.height);
  return BytesAt(image, length);
}

}  // namespace

bool UsesHotKeyHintImage(GraphicsSize screen) {
  return screen.width >= k4kScreen.width || screen.height >= k4kScreen.height;
}

void DrawHotKeyHintLine(const char16_t* text) {
  IgnoreError(gPostManager.DisplayQuietBootMessage(text, 0, kHintLineMargin, ImagePosition::kCentreBottom,
                                                   kHintColor, {}));
}

void DrawHotKeyHintImage(std::span<const std::byte> image) {
  gScaledLogoMode = false;
  LogoScreen().Draw(image, ImagePosition::kCentreBottom);
}

void ShowPostHotKeyHint() {
  if (DrawLogos()) {
    if (gScaledLogoMode) PublishLogoArea();
    if (gGraphicsOutput && !UsesHotKeyHintImage(GetGraphicsResolution())) {
      DrawHotKeyHintLine(u"Please press DEL or F2 to enter UEFI BIOS setting");
    }
  }
  if (gGraphicsOutput) gRememberedGraphicsMode = GetGraphicsResolution();
}

void ShowPostHotKeyHintImage() {
  if (!UsesHotKeyHintImage(GetGraphicsResolution())) return;
  if (Bytes image; Succeeded(efi::ReadRawSection(kHotKeyHintImageFile, image))) DrawHotKeyHintImage(image);
}

void SelectPostGraphicsMode() {
  const efi::Handle device = FindGraphicsDevice();
  if (!device) return;
  GraphicsSize native;
  if (const auto* monitor = efi::Open<efi::EdidActive>(device)) {
    if (!WantsNativeResolution()) return ClearGraphicsScreen();
    native = PreferredResolution(*monitor);
  }
  auto* output = efi::Open<efi::GraphicsOutput>(device);
  const std::optional<uint32_t> mode = ChooseMode(*output, native);
  if (!mode) return;
  IgnoreError(output->SetMode(output, *mode));
  ClearGraphicsScreen();
}

void ReportSecureBootViolation(Status status) {
  if (status == EFI_SECURITY_VIOLATION) ShowViolationBox();
}

void ReportImageLoadViolation(Status status) {
  if (status != EFI_SECURITY_VIOLATION && status != EFI_ACCESS_DENIED) return;
  // In this state the box takes itself off the screen.
  const ScopedValue state(gPostStatus, PostStatus::kGraphicalSetup);
  ShowViolationBox();
  ClearBgrtDisplayedStatus();
}

Status ShowBootFlowImage() {
  auto* source = efi::Locate<BootFlowImageProtocol>();
  if (!source) return EFI_NOT_FOUND;
  size_t x = 0;
  size_t y = 0;
  const std::byte* file = nullptr;
  if (const Status status = source->GetImage(source, &x, &y, &file); Failed(status)) return status;
  if (PixelBuffer image; Succeeded(DecodeLogo(BmpFileAt(file), image))) {
    DrawImageAtPosition(image.data(), ImagePosition::kCustom, {image.width(), image.height()},
                        static_cast<int64_t>(x), static_cast<int64_t>(y));
  }
  return source->Finish(source);
}

}  // namespace zentor
