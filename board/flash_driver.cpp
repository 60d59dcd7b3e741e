#include "board/flash_driver.h"

#include <sha2.h>

#include <algorithm>
#include <array>
#include <forward_list>
#include <optional>

#include "base/byte_reader.h"
#include "board/flash_chip.h"
#include "board/identity.h"
#include "efi/handles.h"
#include "efi/library_guard.h"
#include "include/protocols/bios_flash.h"

namespace board {
namespace {

using efi::ByteSpan;
using zentor::BiosCapsuleHeader;
using zentor::BiosFlashProtocol;
using zentor::ByteReader;
using zentor::BytesAt;

using Digest = std::array<uint8_t, SHA256_DIGEST_LENGTH>;

// An image is one firmware volume, whose first file holds its identity and then its digest.
constexpr size_t kVolumeHeaderSize = 72;
constexpr size_t kVolumeLengthOffset = 32;
constexpr size_t kIdentityOffset = kVolumeHeaderSize + 24;
constexpr size_t kTextSize = 16;

constexpr uint32_t kAccepted = 0;
constexpr uint32_t kRefused = 1;

struct Identity {
  std::string model = kModel;
  std::string major = kBiosMajor;
  std::string minor = kBiosMinor;
  std::string date = kBiosDate;
};

struct Image {
  ByteSpan volume;
  Identity identity;
};

// The file comes without a size. The caller vouches for its first header and for the length that this
// declares.
std::optional<ByteSpan> VolumeOf(const std::byte* file) {
  ByteSpan start = BytesAt(file, kVolumeHeaderSize);
  const auto capsule = ByteReader(start).Read<BiosCapsuleHeader>();
  const bool wrapped = efi::Guid(capsule.guid) == BiosCapsuleHeader::kGuid;
  if (wrapped) start = ByteReader(BytesAt(file, capsule.fileSize)).Seek(capsule.imageOffset).Rest();
  ByteReader in(start);
  const uint64_t length = in.Seek(kVolumeLengthOffset).U64();
  if (in.Ascii(4) != "_FVH" || (wrapped && length != start.size())) return std::nullopt;
  return BytesAt(start.data(), length);
}

// Of everything from the start of the file to the end of the volume but the digest itself.
Digest DigestOf(ByteSpan before, ByteSpan after) {
  const efi::LibraryGuard guard;
  SHA2_CTX context;
  SHA256Init(&context);
  for (const ByteSpan part : {before, after}) {
    SHA256Update(&context, reinterpret_cast<const uint8_t*>(part.data()), part.size());
  }
  Digest digest;
  SHA256Final(digest.data(), &context);
  return digest;
}

std::optional<Image> CheckImage(const void* start) {
  const auto* file = static_cast<const std::byte*>(start);
  const std::optional<ByteSpan> volume = VolumeOf(file);
  if (!volume) return std::nullopt;
  ByteReader in(*volume);
  in.Seek(kIdentityOffset);
  const Identity identity{in.Ascii(kTextSize), in.Ascii(kTextSize), in.Ascii(kTextSize), in.Ascii(kTextSize)};
  const ByteSpan before(file, volume->data() + in.position());
  const auto digest = in.Read<Digest>();
  if (!in.ok() || identity.model != kModel || digest != DigestOf(before, in.Rest())) return std::nullopt;
  // The chip is written in whole blocks, so a volume that ends inside one would lose its tail.
  if (volume->size() % FlashChip::kBlockSize != 0) return std::nullopt;
  return Image{*volume, identity};
}

class FlashDriver : public BiosFlashProtocol {
 public:
  FlashDriver() : BiosFlashProtocol{.data = &data_, .Flash = OnFlash, .Verify = OnVerify} { Describe({}); }
  FlashDriver(const FlashDriver&) = delete;

 private:
  static uint32_t EFIAPI OnVerify(void* file, ProgressCallback, size_t, BiosFlashProtocol* self) {
    const std::optional<Image> image = CheckImage(file);
    if (!image) return kRefused;
    auto& driver = static_cast<FlashDriver&>(*self);
    driver.Describe(image->identity);
    driver.blocksLeft_ = static_cast<uint32_t>(image->volume.size() / FlashChip::kBlockSize);
    return kAccepted;
  }

  // This entry is not told whose it is, but only the installed driver is ever asked to flash.
  static uint32_t EFIAPI OnFlash(void* file, ProgressCallback progress, size_t) {
    auto& driver = static_cast<FlashDriver&>(*efi::Locate<BiosFlashProtocol>());
    driver.data_.errorText = driver.Write(file, progress);
    return driver.data_.errorText ? kRefused : kAccepted;
  }

  void Describe(Identity identity) {
    identity_ = std::move(identity);
    data_.model = identity_.model.c_str();
    data_.major = identity_.major.c_str();
    data_.minor = identity_.minor.c_str();
    data_.date = identity_.date.c_str();
  }

  // Null, or what went wrong.
  const char* Write(const void* file, ProgressCallback progress) {
    const std::optional<Image> image = CheckImage(file);
    auto* chip = efi::Locate<FlashChip>();
    if (!image || flags_ != kUpdateFlags) return "The image was not verified.";
    if (!chip) return "No flash chip was found.";
    if (image->volume.size() > FlashChip::kSize) return "The image is larger than the flash chip.";
    std::array<std::byte, FlashChip::kBlockSize> stored;
    for (size_t block = 0; block < image->volume.size() / stored.size(); ++block) {
      const std::byte* content = &image->volume[block * stored.size()];
      if (Failed(chip->Write(block, content)) || Failed(chip->Read(block, stored.data())) ||
          !std::equal(stored.begin(), stored.end(), content)) {
        return "The flash chip did not take the image.";
      }
      --blocksLeft_;
      progress();
    }
    return nullptr;
  }

  Identity identity_;
  uint32_t flags_ = 0;
  uint32_t blocksLeft_ = 0;
  zentor::BiosFlashData data_{.flags = &flags_, .progress = &blocksLeft_};
};

// A driver outlives its protocol: the setup goes on asking the resident one.
std::forward_list<FlashDriver> gDrivers;

}  // namespace

void InstallFlashDriver() { IgnoreError(efi::Install<BiosFlashProtocol>(gDrivers.emplace_front())); }

}  // namespace board
