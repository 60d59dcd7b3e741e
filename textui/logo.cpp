#include "textui/logo.h"

#include <algorithm>
#include <utility>

#include "engine/console.h"
#include "textui/logo_decoders.h"

namespace zentor {

bool gScaledLogoMode = true;
LogoPlacementOverride gLogoPlacementOverride;

namespace {

bool gInLogoScope = false;
GraphicsRect gLogoBox;

struct Point {
  int64_t x;
  int64_t y;
};

// One axis of a copy from an image to the screen.
struct Stretch {
  int64_t screen;
  int64_t image;
  int64_t length;

  void Clip(int64_t screenLength, int64_t imageLength) {
    if (screen < 0) image -= std::exchange(screen, 0);
    length = std::min({length, screenLength - screen, imageLength - image});
  }
};

// A logo takes up to 40 % of each side of the screen, and its middle is at the golden section of the height.
int64_t LogoShare(int64_t screenLength) { return screenLength * 4 / 10; }
int64_t GoldenTop(int64_t screenHeight, int64_t height) { return screenHeight * 382 / 1000 - height / 2; }

Point Place(ImagePosition position, GraphicsSize image, GraphicsSize screen, Point offset) {
  const Point spare = {int64_t{screen.width} - image.width, int64_t{screen.height} - image.height};
  const Point centre = {spare.x / 2, spare.y / 2};
  const Point far = {spare.x - offset.x, spare.y - offset.y};
  switch (position) {
    case ImagePosition::kCentreTop: return {centre.x, offset.y};
    case ImagePosition::kRightTop: return {far.x, offset.y};
    case ImagePosition::kCentreRight: return {far.x, centre.y};
    case ImagePosition::kRightBottom: return far;
    case ImagePosition::kCentreBottom: return {centre.x, far.y};
    case ImagePosition::kLeftBottom: return {offset.x, far.y};
    case ImagePosition::kCentreLeft: return {offset.x, centre.y};
    case ImagePosition::kCentre: {
      const bool small = image.width <= LogoShare(screen.width) && image.height <= LogoShare(screen.height);
      return {centre.x, small ? GoldenTop(screen.height, image.height) : centre.y};
    }
    default: return offset;
  }
}

// The UI provider shows a part of the image only, and may move it.
void ApplyOverride(ImagePosition position, Stretch& across, Stretch& down) {
  const LogoPlacementOverride& part = gLogoPlacementOverride;
  if (position == ImagePosition::kLeftTop) across.screen = down.screen = 0;
  const bool moves = position == ImagePosition::kLeftTop || position == ImagePosition::kCentre;
  across = {.screen = across.screen + (moves ? part.x : 0), .image = part.x, .length = part.width};
  down = {.screen = down.screen + (moves ? part.y : 0), .image = part.y, .length = part.height};
}

void ExtendLogoBox(const GraphicsRect& area) {
  const GraphicsRect box = gLogoBox.width == 0 ? area : gLogoBox;
  gLogoBox.x = std::min(box.x, area.x);
  gLogoBox.y = std::min(box.y, area.y);
  gLogoBox.width = std::max(box.x + box.width, area.x + area.width) - gLogoBox.x;
  gLogoBox.height = std::max(box.y + box.height, area.y + area.height) - gLogoBox.y;
}

GraphicsSize SizeOf(const PixelBuffer& image) { return {image.width(), image.height()}; }

bool FitsScreen(const PixelBuffer& image) {
  const GraphicsSize screen = GetGraphicsResolution();
  return image.width() <= screen.width && image.height() <= screen.height;
}

// Empty when memory is short, or when a side would vanish.
PixelBuffer ScaleToLogoShare(const PixelBuffer& image, GraphicsSize screen) {
  int64_t width = LogoShare(screen.width);
  int64_t height = LogoShare(screen.height);
  if (image.width() * height < image.height() * width) {
    width = LogoShare(int64_t{screen.height} * image.width()) / image.height();
  } else {
    height = LogoShare(int64_t{screen.width} * image.height()) / image.width();
  }
  PixelBuffer scaled(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
  ScaleImageBilinear(image, scaled);
  return scaled;
}

}  // namespace

LogoScope::LogoScope() {
  gInLogoScope = true;
  gLogoBox = {};
}

LogoScope::~LogoScope() { gInLogoScope = false; }

GraphicsRect LogoBoundingBox() { return gLogoBox; }

void DrawImageAtPosition(const efi::BltPixel* pixels, ImagePosition position, GraphicsSize size, int64_t x,
                         int64_t y, uint32_t rowLength) {
  const GraphicsSize screen = GetGraphicsResolution();
  const auto bounded = [](int64_t offset) { return std::clamp<int64_t>(offset, INT32_MIN, INT32_MAX); };
  const Point corner = Place(position, size, screen, {bounded(x), bounded(y)});
  Stretch across = {.screen = corner.x, .image = 0, .length = size.width};
  Stretch down = {.screen = corner.y, .image = 0, .length = size.height};
  if (gLogoPlacementOverride.enabled) ApplyOverride(position, across, down);
  across.Clip(screen.width, size.width);
  down.Clip(screen.height, size.height);
  if (across.length <= 0 || down.length <= 0) return;

  const GraphicsRect area = {static_cast<uint64_t>(across.screen), static_cast<uint64_t>(down.screen),
                             static_cast<uint64_t>(across.length), static_cast<uint64_t>(down.length)};
  IgnoreError(gGraphicsOutput->Blt(gGraphicsOutput, const_cast<efi::BltPixel*>(pixels),
                                   efi::BltOperation::kBufferToVideo, across.image, down.image, area.x,
                                   area.y, area.width, area.height,
                                   (rowLength ? rowLength : size.width) * sizeof(*pixels)));
  if (gInLogoScope) ExtendLogoBox(area);
}

Status DisplayLogoImage(ByteSpan file, ImagePosition position, int64_t x, int64_t y, ModeChange modeChange,
                        GraphicsSize* size) {
  if (size) *size = {};
  LocateConsoleGraphicsOutput();
  if (!gGraphicsOutput) return EFI_UNSUPPORTED;
  PixelBuffer image;
  if (const Status status = DecodeLogo(file, image); Failed(status)) return status;
  const GraphicsSize decoded = SizeOf(image);

  if (modeChange == ModeChange::kAllowed && !gScaledLogoMode && !FitsScreen(image))
    SetClosestGraphicsMode(decoded);
  if (gInLogoScope && gScaledLogoMode) {
    const GraphicsSize screen = GetGraphicsResolution();
    if (PixelBuffer scaled = ScaleToLogoShare(image, screen); !scaled.empty()) {
      image = std::move(scaled);
      if (position == ImagePosition::kCentreTop) y = GoldenTop(screen.height, image.height());
    }
  }
  if (!FitsScreen(image)) return EFI_SUCCESS;
  DrawImageAtPosition(image.data(), position, SizeOf(image), x, y);
  if (size) *size = decoded;
  return EFI_SUCCESS;
}

void ScaleImageBilinear(const PixelBuffer& source, PixelBuffer& target) {
  if (source.empty() || target.empty()) return;
  constexpr uint32_t kOne = 256;
  const uint64_t stepX = uint64_t{source.width()} * kOne / target.width();
  const uint64_t stepY = uint64_t{source.height()} * kOne / target.height();
  for (uint32_t row = 0; row < target.height(); ++row) {
    const auto y = static_cast<uint32_t>(row * stepY / kOne);
    const auto lowerShare = static_cast<uint32_t>(row * stepY % kOne);
    const auto upper = source.row(y);
    const auto lower = source.row(std::min(y + 1, source.height() - 1));
    for (uint32_t column = 0; column < target.width(); ++column) {
      const auto left = static_cast<uint32_t>(column * stepX / kOne);
      const auto rightShare = static_cast<uint32_t>(column * stepX % kOne);
      const uint32_t right = std::min(left + 1, source.width() - 1);
      const auto blend = [&](uint8_t efi::BltPixel::*channel) {
        const uint32_t top = upper[left].*channel * (kOne - rightShare) + upper[right].*channel * rightShare;
        const uint32_t bottom =
            lower[left].*channel * (kOne - rightShare) + lower[right].*channel * rightShare;
        return static_cast<uint8_t>((top * (kOne - lowerShare) + bottom * lowerShare) / (kOne * kOne));
      };
      target.row(row)[column] = {blend(&efi::BltPixel::blue), blend(&efi::BltPixel::green),
                                 blend(&efi::BltPixel::red)};
    }
  }
}

}  // namespace zentor
