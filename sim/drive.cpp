/*
 * Simulates a disk with one FAT-like volume, held in memory, and offers it to the firmware through
 * UEFI protocols. A Drive installs its disk and volume handles when it is built; OpenVolume then
 * hands out OpenFile objects, which look up their entry in the drive's entries_ by upper-case
 * path. Calls made through Member pass CheckPresent and Answer, where a test can count them or
 * make them fail, and the firmware's changes pass BeginChange, where a power cut can strike.
 * Resolve first brings paths to one form. Block reads give zeros and show nothing of the files.
 */
#include "sim/drive.h"

#include <algorithm>
#include <list>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/text.h"
#include "sim/firmware.h"
#include "sim/handles.h"
#include "sim/pci_path.h"

namespace sim {
namespace {

using efi::File;
using efi::NodeKind;
using zentor::ByteWriter;

constexpr uint32_t kBlockSize = 512;

// A list, because the installed protocols and the media pointers refer to members of a Drive,
// which must not move when another is added.
std::list<Drive> gDrives;

// What FAT makes of a name in a path.
std::u16string_view Trimmed(std::u16string_view step) {
  if (step == u"." || step == u"..") return step;
  // Leading blanks and trailing dots and blanks go: " a.txt. " becomes "a.txt", and "..." becomes
  // empty.
  step.remove_prefix(std::min(step.find_first_not_of(u' '), step.size()));
  return step.substr(0, step.find_last_not_of(u". ") + 1);
}

// False when a name in the path has a character that FAT refuses, or is made of dots and blanks alone, but
// for "." and "..".
bool IsValidPath(std::u16string_view path) {
  const bool refused = path.find_first_of(u"\"*/:<>?|") != path.npos ||
                       std::ranges::any_of(path, [](char16_t c) { return c < u' '; });
  return !refused && std::ranges::none_of(zentor::Split(path, u'\\'), [](std::u16string_view step) {
    return !step.empty() && Trimmed(step).empty();
  });
}

// The path from the root, without "." and "..".
std::u16string Resolve(std::u16string_view folder, std::u16string_view name) {
  // A leading backslash starts at the root, whatever the folder. From "EFI\BOOT", "..\a.txt" gives
  // "EFI\a.txt".
  const std::u16string whole =
      name.starts_with(u'\\') ? std::u16string(name) : std::u16string(folder) + u'\\' + std::u16string(name);
  std::u16string path;
  for (const std::u16string_view part : zentor::Split(whole, u'\\')) {
    const std::u16string_view step = Trimmed(part);
    if (step == u"..") {
      // Drops the last step. A single step leaves the root, and above the root there is nothing,
      // so ".." stays there.
      path.resize(path.find(u'\\') == path.npos ? 0 : path.rfind(u'\\'));
    } else if (!step.empty() && step != u".") {
      path.append(path.empty() ? u"" : u"\\").append(step);
    }
  }
  return path;
}

std::u16string ParentOf(const std::u16string& path) { return Resolve(path, u".."); }

std::u16string LeafOf(const std::u16string& path) { return path.substr(path.rfind(u'\\') + 1); }

Bytes InfoOf(const std::u16string& name, const Drive::Entry& entry) {
  const efi::FileInfo info{.size = sizeof info + (name.size() + 1) * sizeof(char16_t),
                           .fileSize = entry.content.size(),
                           .physicalSize = entry.content.size(),
                           .modificationTime = {.year = 2024, .month = 3, .day = 1, .hour = 12},
                           .attributes = (entry.isFolder ? efi::kFileDirectory : efi::kFileArchive) |
                                         (entry.readOnly ? efi::kFileReadOnly : 0)};
  return ByteWriter().Write(info).Utf16z(name).Take();
}

Status EFIAPI ReadZeros(efi::BlockIo* self, uint32_t, uint64_t block, size_t size, void* buffer) {
  if (size % kBlockSize != 0) return EFI_BAD_BUFFER_SIZE;
  // The sum may reach the number of blocks. With lastBlock 2047, two blocks from 2046 pass and two
  // from 2047 do not.
  if (block + size / kBlockSize > self->media->lastBlock + 1) return EFI_INVALID_PARAMETER;
  std::memset(buffer, 0, size);
  return EFI_SUCCESS;
}

Status GiveRecord(ByteSpan record, void* data, uint32_t* size) {
  size_t room = *size;
  const Status status = CopyOut(record, &room, data);
  *size = room;
  return status;
}

// An ATA identify record: the model lies in words 27 to 46 with its bytes swapped, the size in words 100 to
// 103.
Bytes IdentifyRecord(const DriveOptions& options) {
  std::string model = options.model;
  model.resize(40, ' ');
  for (size_t i = 0; i < model.size(); i += 2) std::swap(model[i], model[i + 1]);
  // 54 bytes, 40 of model and 106 more make 200, which is word 100. The 8 bytes of size and 304
  // zeros fill the record to 512.
  return ByteWriter()
      .Zeros(27 * 2)
      .Ascii(model)
      .Zeros(53 * 2)
      .U64(options.capacity / kBlockSize)
      .Zeros(152 * 2)
      .Take();
}

// A SCSI inquiry record: vendor and product lie in bytes 8 to 31.
Bytes InquiryRecord(const DriveOptions& options) {
  std::string model = options.model;
  model.resize(24, ' ');
  return ByteWriter().Zeros(8).Ascii(model).Ascii("1.00").Take();
}

}  // namespace

class Drive::OpenFile : public File {
 public:
  // Fills in the protocol's table. Close and Delete do not go through Member, since they free the
  // object whatever state the drive is in.
  OpenFile(Drive& drive, std::u16string key, bool writable)
      : File{}, drive_(drive), key_(std::move(key)), writable_(writable) {
    Open = Member<Call::kOpen, &OpenFile::OpenChild>;
    Close = CloseFile;
    Delete = DeleteFile;
    Read = Member<Call::kRead, &OpenFile::ReadNext>;
    Write = Member<Call::kWrite, &OpenFile::WriteNext>;
    GetPosition = Member<Call::kPosition, &OpenFile::Tell>;
    SetPosition = Member<Call::kPosition, &OpenFile::Seek>;
    GetInfo = Member<Call::kGetInfo, &OpenFile::Describe>;
    SetInfo = Member<Call::kSetInfo, &OpenFile::Change>;
    Flush = Member<Call::kFlush, &OpenFile::CheckWritable>;
  }

 private:
  // Calls a member function, provided that the file is still there and the call is not to fail.
  template <Call kind, auto function, typename... Arguments>
  static Status EFIAPI Member(File* self, Arguments... arguments) {
    RequireFirmwareMode();
    auto& file = *static_cast<OpenFile*>(self);
    // Presence comes first, so a call on a file that is gone is neither counted nor used up for a
    // planned failure.
    if (const Status status = file.CheckPresent(); Failed(status)) return status;
    if (const Status status = file.drive_.Answer(kind); Failed(status)) return status;
    return (file.*function)(arguments...);
  }

  Status CheckPresent() const {
    if (!drive_.volumeHandle_) return EFI_NO_MEDIA;
    return drive_.entries_.contains(key_) ? EFI_SUCCESS : EFI_DEVICE_ERROR;
  }

  static Status EFIAPI CloseFile(File* self) {
    delete static_cast<OpenFile*>(self);
    return EFI_SUCCESS;
  }

  static Status EFIAPI DeleteFile(File* self) {
    RequireFirmwareMode();
    // Takes ownership at once: the handle is closed on every way out, as UEFI asks of Delete even
    // when the file stays.
    const std::unique_ptr<OpenFile> file(static_cast<OpenFile*>(self));
    // BeginChange is last, so a delete refused for another reason uses up no planned change. A
    // folder must be empty.
    if (Failed(file->CheckPresent()) || Failed(file->drive_.Answer(Call::kDelete)) ||
        Failed(file->CheckWritable()) || !file->Children().empty() || Failed(file->drive_.BeginChange()))
      return EFI_WARN_DELETE_FAILURE;
    // Kept for WriteNext, which can show these bytes as the stale content of a new file.
    file->drive_.freed_ = std::move(file->entry().content);
    file->drive_.entries_.erase(file->key_);
    return EFI_SUCCESS;
  }

  Entry& entry() const { return drive_.entries_.at(key_); }

  Status CheckWritable() const {
    if (drive_.powerCut_) return EFI_NO_MEDIA;
    if (drive_.options.readOnly) return EFI_WRITE_PROTECTED;
    return writable_ ? EFI_SUCCESS : EFI_ACCESS_DENIED;
  }

  std::vector<Bytes> Children() const {
    std::vector<Bytes> children;
    for (const auto& [key, child] : drive_.entries_) {
      // The root is its own parent, so without the first test it would be listed in itself.
      if (!key.empty() && ParentOf(key) == key_) children.push_back(InfoOf(LeafOf(child.name), child));
    }
    return children;
  }

  Status OpenChild(File** opened, const char16_t* name, uint64_t mode, uint64_t attributes) {
    if (!IsValidPath(name)) return EFI_INVALID_PARAMETER;
    if ((mode & efi::kFileWrite) && drive_.options.readOnly) return EFI_WRITE_PROTECTED;
    // The path keeps the letters as given, and the key is its upper-case form, so names that
    // differ only in case are one file.
    const std::u16string path = Resolve(entry().name, name);
    const std::u16string key = zentor::ToUpper(path);
    if (!drive_.entries_.contains(key)) {
      // Only the last step is created; its folder must be there already.
      if (!(mode & efi::kFileCreate) || !drive_.entries_.contains(ParentOf(key))) return EFI_NOT_FOUND;
      if (const Status status = drive_.BeginChange(); Failed(status)) return status;
      drive_.entries_[key] = {path, (attributes & efi::kFileDirectory) != 0};
    } else if ((mode & efi::kFileWrite) && drive_.entries_.at(key).readOnly) {
      return EFI_ACCESS_DENIED;
    }
    *opened = new OpenFile(drive_, key, mode & efi::kFileWrite);
    return EFI_SUCCESS;
  }

  Status ReadFolderEntry(size_t* size, void* buffer) {
    // The listing is made anew for each call, and position_ is an index into it. Past its end an
    // empty record gives size 0, the sign that the folder is finished.
    std::vector<Bytes> listing = Children();
    if (!key_.empty()) listing.insert(listing.begin(), {InfoOf(u".", entry()), InfoOf(u"..", entry())});
    const Status status = CopyOut(position_ < listing.size() ? listing[position_] : Bytes(), size, buffer);
    if (Succeeded(status) && *size != 0) ++position_;
    return status;
  }

  Status ReadNext(size_t* size, void* buffer) {
    if (entry().isFolder) return ReadFolderEntry(size, buffer);
    if (drive_.options.readErrors) return EFI_DEVICE_ERROR;
    const ByteSpan content = entry().content;
    // Exactly at the end is no error and reads 0 bytes. In a file of 100 bytes, a read of 50 at
    // position 80 gives 20 and moves to 100.
    if (position_ > content.size()) return EFI_DEVICE_ERROR;
    const ByteSpan part = content.subspan(position_, std::min(*size, content.size() - position_));
    position_ += part.size();
    return CopyOut(part, size, buffer);
  }

  Status Resize(size_t size) {
    // FreeSpace counts this file's own bytes as used, so they are added back. With 200 free and
    // 300 in the file, it can grow to 500.
    if (size > entry().content.size() + drive_.FreeSpace()) return EFI_VOLUME_FULL;
    entry().content.resize(size);
    return EFI_SUCCESS;
  }

  Status WriteNext(size_t* size, const void* buffer) {
    const size_t count = std::exchange(*size, 0);
    Status status = entry().isFolder ? EFI_UNSUPPORTED : CheckWritable();
    if (Succeeded(status)) status = drive_.BeginChange();
    // A power cut during the first write can leave a file that has its length but holds what was
    // deleted before. The call still fails with EFI_NO_MEDIA.
    if (status == EFI_NO_MEDIA && drive_.options.staleClusters && entry().content.empty()) {
      entry().content = drive_.freed_;
      entry().content.resize(position_ + count);
    }
    // A write inside the file does not shorten it: with 100 bytes, 20 at position 90 make 110, and
    // 20 at position 10 leave 100.
    if (Succeeded(status)) status = Resize(std::max(entry().content.size(), position_ + count));
    if (Failed(status)) return status;
    std::copy_n(static_cast<const std::byte*>(buffer), count, entry().content.begin() + position_);
    position_ += * size = count;
    return EFI_SUCCESS;
  }

  Status Tell(uint64_t* position) const {
    *position = position_;
    return entry().isFolder ? EFI_UNSUPPORTED : EFI_SUCCESS;
  }

  Status Seek(uint64_t position) {
    if (entry().isFolder && position != 0) return EFI_UNSUPPORTED;
    // The largest value means the end of the file. A position past the end is accepted; a read
    // there fails and a write fills the gap.
    position_ = position == UINT64_MAX ? entry().content.size() : position;
    return EFI_SUCCESS;
  }

  Status Describe(const Guid* type, size_t* size, void* buffer) const {
    if (*type == efi::FileInfo::kGuid) return CopyOut(InfoOf(LeafOf(entry().name), entry()), size, buffer);
    const Bytes label = ByteWriter().Utf16z(drive_.options.label).Take();
    if (*type == efi::kVolumeLabelGuid) return CopyOut(label, size, buffer);
    if (*type != efi::FileSystemInfo::kGuid) return EFI_UNSUPPORTED;
    const efi::FileSystemInfo info{.size = sizeof info + label.size(),
                                   .readOnly = drive_.options.readOnly,
                                   .volumeSize = drive_.options.capacity,
                                   .freeSpace = drive_.FreeSpace(),
                                   .blockSize = kBlockSize};
    return CopyOut(ByteWriter().Write(info).Append(label).bytes(), size, buffer);
  }

  // A file's size and name can be changed.
  Status Change(const Guid* type, size_t size, const void* buffer) {
    if (*type != efi::FileInfo::kGuid || entry().isFolder) return EFI_UNSUPPORTED;
    zentor::ByteReader in(zentor::BytesAt(buffer, size));
    const auto info = in.Read<efi::FileInfo>();
    const std::u16string name = in.Utf16z();
    if (!in.ok()) return EFI_BAD_BUFFER_SIZE;
    // As an open would refuse it.
    if (!IsValidPath(name)) return EFI_INVALID_PARAMETER;
    const std::u16string path = Resolve(ParentOf(entry().name), name);
    const std::u16string key = zentor::ToUpper(path);
    if (key != key_ && drive_.entries_.contains(key)) return EFI_ACCESS_DENIED;
    // Counted before CheckWritable, so the rename that brings the count to 0 is itself the one
    // that fails: with 2, the first passes and the second meets the power cut.
    if (key != key_ && drive_.renamesBeforePowerCut_ > 0 && --drive_.renamesBeforePowerCut_ == 0)
      drive_.powerCut_ = true;
    Status status = CheckWritable();
    if (Succeeded(status)) status = drive_.BeginChange();
    if (Succeeded(status)) status = Resize(info.fileSize);
    if (Failed(status)) return status;
    // Moving the node takes content and flags along without a copy. It is looked up by the old
    // key, so key_ changes only afterwards.
    auto moved = drive_.entries_.extract(key_);
    moved.mapped().name = path;
    moved.key() = key_ = key;
    drive_.entries_.insert(std::move(moved));
    return EFI_SUCCESS;
  }

  Drive& drive_;
  // Upper-case path from the root, and empty for the root itself.
  std::u16string key_;
  bool writable_;
  // A byte offset in a file, an index into the listing in a folder.
  uint64_t position_ = 0;
};

Drive::Drive(const DriveOptions& options, uint8_t port) : SimpleFileSystem{}, options(options) {
  entries_[u""].isFolder = true;
  OpenVolume = [](SimpleFileSystem* self, File** root) EFIAPI {
    auto& drive = *static_cast<Drive*>(self);
    if (!drive.volumeHandle_) return EFI_NO_MEDIA;
    if (const Status status = drive.Answer(Call::kOpenVolume); Failed(status)) return status;
    *root = new OpenFile(drive, u"", true);
    return EFI_SUCCESS;
  };
  InstallDisk(port);
  InstallVolume(port);
}

void Drive::InstallDisk(uint8_t port) {
  const bool usb = options.bus == Bus::kUsb;
  diskPath_ =
      usb ? PciPath(0x03, 0).Append(NodeKind::kUsb, ByteWriter().U8(port).U8(0).bytes())
          : PciPath(0x1F, 2).Append(NodeKind::kSata, ByteWriter().U16(port).U16(0xFFFF).U16(0).bytes());
  diskMedia_ = {.removable = usb,
                .present = true,
                .readOnly = options.readOnly,
                .blockSize = kBlockSize,
                .lastBlock = options.capacity / kBlockSize - 1};
  diskBlocks_ = {.media = &diskMedia_, .ReadBlocks = ReadZeros};

  identity_.drive = this;
  identity_.port = port;
  identity_.interface = usb ? efi::DiskInfo::kUsbInterface : efi::DiskInfo::kAhciInterface;
  identity_.Inquiry = [](efi::DiskInfo* self, void* data, uint32_t* size) EFIAPI {
    const DriveOptions& drive = static_cast<Identity*>(self)->drive->options;
    // USB drives answer only Inquiry and SATA drives only Identify.
    return drive.bus == Bus::kUsb ? GiveRecord(InquiryRecord(drive), data, size) : EFI_NOT_FOUND;
  };
  identity_.Identify = [](efi::DiskInfo* self, void* data, uint32_t* size) EFIAPI {
    const DriveOptions& drive = static_cast<Identity*>(self)->drive->options;
    return drive.bus == Bus::kSata ? GiveRecord(IdentifyRecord(drive), data, size) : EFI_NOT_FOUND;
  };
  identity_.WhichIde = [](efi::DiskInfo* self, uint32_t* channel, uint32_t* device) EFIAPI {
    *channel = static_cast<Identity*>(self)->port;
    *device = 0;
    return self->interface == efi::DiskInfo::kAhciInterface ? EFI_SUCCESS : EFI_UNSUPPORTED;
  };

  MustInstall(diskHandle_, efi::DevicePathNode::kGuid, const_cast<efi::DevicePathNode*>(diskPath_.get()));
  MustInstall(diskHandle_, efi::BlockIo::kGuid, &diskBlocks_);
  MustInstall(diskHandle_, efi::DiskInfo::kGuid, &identity_);
}

void Drive::InstallVolume(uint8_t port) {
  constexpr uint8_t kMbr = 1;
  // Tells the volumes apart by bus and port: a bus of value 1 and port 2 give 0x5A000102.
  const uint32_t signature = 0x5A000000 | static_cast<uint32_t>(options.bus) << 8 | port;
  ByteWriter partition;
  partition.U32(1).U64(1).U64(diskMedia_.lastBlock).U32(signature).Zeros(12).U8(kMbr).U8(kMbr);
  volumePath_ = efi::DevicePath(diskPath_).Append(NodeKind::kHardDrive, partition.bytes());
  volumeMedia_ = diskMedia_;
  volumeMedia_.logicalPartition = true;
  volumeBlocks_ = {.media = &volumeMedia_, .ReadBlocks = ReadZeros};

  MustInstall(volumeHandle_, efi::DevicePathNode::kGuid, const_cast<efi::DevicePathNode*>(volumePath_.get()));
  MustInstall(volumeHandle_, efi::BlockIo::kGuid, &volumeBlocks_);
  MustInstall(volumeHandle_, SimpleFileSystem::kGuid, static_cast<SimpleFileSystem*>(this));
}

// Writes past the simulation: no call is counted, no planned change is used up and the capacity is
// not checked.
void Drive::PutFile(std::u16string_view name, ByteSpan content) {
  const std::u16string path = Resolve(u"", name);
  entries_[zentor::ToUpper(path)] = {path, false, zentor::ToBytes(content)};
  for (auto folder = ParentOf(path); !folder.empty(); folder = ParentOf(folder)) {
    entries_.try_emplace(zentor::ToUpper(folder), Entry{folder, true});
  }
}

void Drive::MakeReadOnly(std::u16string_view path) {
  entries_.at(zentor::ToUpper(Resolve(u"", path))).readOnly = true;
}

const Bytes* Drive::FindFile(std::u16string_view path) const {
  const auto found = entries_.find(zentor::ToUpper(Resolve(u"", path)));
  return found == entries_.end() || found->second.isFolder ? nullptr : &found->second.content;
}

std::vector<std::u16string> Drive::FilePaths() const {
  std::vector<std::u16string> paths;
  for (const auto& [key, entry] : entries_) {
    if (!entry.isFolder) paths.push_back(entry.name);
  }
  return paths;
}

void Drive::Unplug() {
  // The handle is null before RemoveHandle runs, so a read or write during or after the removal
  // gets EFI_NO_MEDIA.
  RemoveHandle(std::exchange(volumeHandle_, nullptr));
  RemoveHandle(std::exchange(diskHandle_, nullptr));
}

void Drive::Erase() {
  entries_.clear();
  entries_[u""].isFolder = true;
}

Status Drive::BeginChange() {
  // A count of 2 lets two changes pass and cuts the power at the third; a negative one plans no
  // cut.
  if (changesBeforePowerCut_ == 0) powerCut_ = true;
  if (powerCut_) return EFI_NO_MEDIA;
  if (changesBeforePowerCut_ > 0) --changesBeforePowerCut_;
  // Here a count of 2 lets one change pass and fails the second, once.
  if (changesBeforeFailure_ > 0 && --changesBeforeFailure_ == 0) return EFI_DEVICE_ERROR;
  ++changes_;
  return EFI_SUCCESS;
}

Status Drive::Answer(Call kind) {
  ++calls_[static_cast<size_t>(kind)];
  if (onCall) onCall(kind);
  // Only calls of the planned kind count down. With remaining at 3, two pass and the third fails;
  // forGood puts the count back to 1, so the next one fails too.
  if (callFailure_.kind != kind || callFailure_.remaining <= 0 || --callFailure_.remaining > 0)
    return EFI_SUCCESS;
  if (callFailure_.forGood) callFailure_.remaining = 1;
  return callFailure_.status;
}

uint64_t Drive::FreeSpace() const {
  uint64_t used = 0;
  for (const auto& [key, entry] : entries_) used += entry.content.size();
  // PutFile can store more than the capacity; the minimum keeps the result at 0 then.
  return options.capacity - std::min(used, options.capacity);
}

Drive& AddDrive(const DriveOptions& options) {
  // The port is the number of drives already on the same bus, so each bus counts from 0.
  const auto port = std::count_if(gDrives.begin(), gDrives.end(),
                                  [&](const Drive& drive) { return drive.options.bus == options.bus; });
  return gDrives.emplace_back(options, port);
}

Drive* FindDrive(Handle volumeHandle) {
  const auto found = std::find_if(gDrives.begin(), gDrives.end(),
                                  [&](const Drive& drive) { return drive.volumeHandle() == volumeHandle; });
  return found == gDrives.end() ? nullptr : &*found;
}

}  // namespace sim
