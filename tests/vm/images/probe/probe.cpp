#include "tests/vm/images/probe/probe.h"

#include <lzma.h>
#include <uthash.h>
#include <zlib.h>

#include "SkBlurMaskFilter.h"
#include "SkCanvas.h"
#include "SkCodec.h"
#include "SkData.h"
#include "SkGradientShader.h"
#include "SkGraphics.h"
#include "SkStream.h"
#include "SkTypeface.h"
#include "base/byte_reader.h"
#include "base/format.h"
#include "board/board.h"
#include "efi/device_path.h"
#include "efi/event.h"
#include "efi/handles.h"
#include "efi/library_guard.h"
#include "efi/protocols/console.h"
#include "efi/protocols/firmware_volume.h"
#include "efi/protocols/hii.h"
#include "efi/protocols/loaded_image.h"
#include "include/protocols/pointer_device.h"
#include "tests/probe_ids.h"

namespace probe {
namespace {

using efi::Bytes;
using efi::Status;

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kEnduranceFrames = 2000;

// The driver's file has three freeform sections.
enum Section : size_t { kFontSection, kPictureSection, kPackedSection };

Bytes ReadOwnSection(efi::Handle image, Section section) {
  const auto* loaded = efi::Open<efi::LoadedImage>(image);
  const auto path = efi::DevicePath::Copy(loaded->filePath);
  const auto file = zentor::ByteReader(path.Find(efi::NodeKind::kFirmwareFile)->data).Read<efi::Guid>();
  Bytes content;
  IgnoreError(efi::ReadSection(*efi::Open<efi::FirmwareVolume2>(loaded->deviceHandle), file,
                               efi::SectionType::kFreeformSubtypeGuid, section, content));
  return zentor::ToBytes(zentor::ByteReader(content).Skip(sizeof(efi::Guid)).Rest());
}

std::u16string ReadOwnString(efi::Handle image, StringId id) {
  auto* database = efi::Locate<efi::HiiDatabase>();
  auto* strings = efi::Locate<efi::HiiString>();
  efi::HiiHandle handle = nullptr;
  char16_t text[128] = u"no string";
  size_t size = sizeof text;
  IgnoreError(database->NewPackageList(database, efi::Open<efi::HiiPackageList>(image), nullptr, &handle));
  IgnoreError(strings->GetString(strings, "en-US", handle, static_cast<uint16_t>(id), text, &size, nullptr));
  return text;
}

std::string Unpack(const Bytes& packed) {
  const efi::LibraryGuard guard;
  std::string text(256, 0);
  uint64_t memoryLimit = UINT64_MAX;
  size_t read = 0, written = 0;
  const lzma_ret result = lzma_stream_buffer_decode(
      &memoryLimit, 0, nullptr, reinterpret_cast<const uint8_t*>(packed.data()), &read, packed.size(),
      reinterpret_cast<uint8_t*>(text.data()), &written, text.size());
  text.resize(result == LZMA_OK ? written : 0);
  return text;
}

class Painter {
 public:
  explicit Painter(efi::Handle image)
      : font_(ReadOwnSection(image, kFontSection)),
        picture_(ReadOwnSection(image, kPictureSection)),
        greeting_(ReadOwnString(image, StringId::kGreeting)) {
    const efi::LibraryGuard guard;
    typeface_.reset(SkTypeface::CreateFromStream(new SkMemoryStream(font_.data(), font_.size())));
  }

  ~Painter() {
    const efi::LibraryGuard guard;
    typeface_.reset();
    SkGraphics::PurgeFontCache();
  }

  void DrawScreen(SkBitmap& screen, char16_t key, SkPoint pointer) const {
    const efi::LibraryGuard guard;
    SkCanvas canvas(screen);
    const SkColor glow[] = {0xFF14566A, 0xFF0A1017};
    SkPaint paint;
    paint.setShader(
        SkGradientShader::MakeRadial({512, 384}, 600, glow, nullptr, 2, SkShader::kClamp_TileMode));
    canvas.drawPaint(paint);
    paint.reset();
    paint.setMaskFilter(SkBlurMaskFilter::Make(kNormal_SkBlurStyle, 6));
    canvas.drawRoundRect(SkRect::MakeXYWH(60, 60, 904, 300), 16, 16, paint);
    DrawSample(canvas, {100, 100}, greeting_ + u' ' + key, 28);
    paint.reset();
    paint.setColor(0xFFF2B700);
    canvas.drawRect(SkRect::MakeXYWH(pointer.x() - 8, pointer.y() - 8, 16, 16), paint);
  }

  // Rasterises every glyph and decodes the picture anew, so that each frame runs the prebuilt archives.
  uint32_t DrawEnduranceFrame(SkBitmap& frame) const {
    const efi::LibraryGuard guard;
    SkGraphics::PurgeFontCache();
    SkCanvas canvas(frame);
    canvas.clear(SK_ColorBLACK);
    DrawSample(canvas, {0, 0}, greeting_.substr(0, 24), 12);
    return crc32_z(0, static_cast<const Bytef*>(frame.getPixels()), frame.getSize());
  }

 private:
  void DrawSample(SkCanvas& canvas, SkPoint at, const std::u16string& text, float size) const {
    SkPaint paint;
    paint.setAntiAlias(true);
    paint.setColor(SK_ColorWHITE);
    paint.setTypeface(typeface_);
    paint.setTextSize(size);
    paint.setTextEncoding(SkPaint::kUTF16_TextEncoding);
    canvas.drawText(text.data(), text.size() * sizeof(char16_t), at.x(), at.y() + size, paint);

    const std::unique_ptr<SkCodec> codec(
        SkCodec::NewFromStream(new SkMemoryStream(picture_.data(), picture_.size())));
    SkBitmap picture;
    picture.allocN32Pixels(codec->getInfo().width(), codec->getInfo().height());
    codec->getPixels(picture.info(), picture.getPixels(), picture.rowBytes());
    canvas.drawBitmap(picture, at.x(), at.y() + 1.5f * size);
  }

  Bytes font_;
  Bytes picture_;
  std::u16string greeting_;
  sk_sp<SkTypeface> typeface_;
};

struct Frame {
  uint32_t checksum;
  UT_hash_handle hh;
};

// Without the guard, an interrupt now and then spoils a frame.
void RunEndurance(const Painter& painter) {
  int ticks = 0;
  const auto timer = efi::Event::Timer(
      efi::TimerDelay::kPeriodic, efi::Milliseconds(1),
      [](efi::EventHandle, void* count) EFIAPI { ++*static_cast<int*>(count); }, &ticks);
  SkBitmap frame;
  frame.allocN32Pixels(160, 50);
  std::vector<Frame> frames(kEnduranceFrames);
  Frame* byChecksum = nullptr;
  for (Frame& entry : frames) {
    entry.checksum = painter.DrawEnduranceFrame(frame);
    Frame* known = nullptr;
    HASH_FIND_INT(byChecksum, &entry.checksum, known);
    if (!known) HASH_ADD_INT(byChecksum, checksum, &entry);
  }
  board::Log(zentor::Format("probe: %d frames, %d different, %d ticks", frames.size(), HASH_COUNT(byChecksum),
                            ticks));
  HASH_CLEAR(hh, byChecksum);
}

efi::GraphicsOutput& OpenScreen() {
  auto& output = *efi::Locate<efi::GraphicsOutput>();
  for (const auto [mode, width, height] : efi::ListResolutions(output)) {
    if (width != kWidth) continue;
    IgnoreError(output.SetMode(&output, mode));
    break;
  }
  return output;
}

SkPoint ReadPointer() {
  auto* device = efi::Locate<zentor::PointerDeviceProtocol>();
  uint32_t x = 0, y = 0, z = 0;
  IgnoreError(device->Refresh(device));
  IgnoreError(device->GetPosition(device, &x, &y, &z));
  return SkPoint::Make(x, y);
}

}  // namespace

Status Run(efi::Handle image) {
  board::Log("probe: unpacked " + Unpack(ReadOwnSection(image, kPackedSection)));
  const Painter painter(image);
  efi::GraphicsOutput& output = OpenScreen();
  SkBitmap screen;
  screen.allocN32Pixels(kWidth, kHeight);

  char16_t letter = u' ';
  SkPoint shownPointer = {-1, -1};
  for (efi::InputKey key{}; key.scanCode != efi::ScanCode::kEscape;) {
    const bool pressed = Succeeded(gST->conIn->ReadKeyStroke(gST->conIn, &key));
    if (pressed && key.scanCode == efi::ScanCode::kF1) RunEndurance(painter);
    if (pressed && key.character) letter = key.character;
    const SkPoint pointer = ReadPointer();
    if (!pressed && pointer == shownPointer) continue;
    shownPointer = pointer;
    painter.DrawScreen(screen, letter, pointer);
    IgnoreError(output.Blt(&output, static_cast<efi::BltPixel*>(screen.getPixels()),
                           efi::BltOperation::kBufferToVideo, 0, 0, 0, 0, kWidth, kHeight, 0));
    board::Log("probe: drawn");
  }
  return EFI_SUCCESS;
}

}  // namespace probe
