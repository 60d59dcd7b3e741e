// Drives with one FAT-like volume each, whose files live in memory.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "efi/device_path.h"
#include "efi/protocols/block_io.h"
#include "efi/protocols/file_system.h"

namespace sim {

enum class Bus { kUsb, kSata };

struct DriveOptions {
  Bus bus = Bus::kUsb;
  std::string model = "Simulated Drive";
  std::u16string label = u"STICK";
  uint64_t capacity = uint64_t{64} << 20;
  bool readOnly = false;
  bool readErrors = false;  // reading a file's content fails with a device error
  // As FAT may write a file's size before its data: a power cut during the first write to an empty file
  // leaves it at the size written, holding what the file deleted last held there.
  bool staleClusters = false;
};

// Paths are separated by '\', start at the root and ignore case. As on FAT, a name means the same without its
// leading blanks and trailing dots and blanks, and a name of dots and blanks alone (but "." and ".."), or one
// with a control character or one of " * / : < > ? |, is refused by an open and a rename alike.
class Drive : public efi::SimpleFileSystem {
 public:
  struct Entry {
    std::u16string name;
    bool isFolder = false;
    efi::Bytes content;
    bool readOnly = false;  // an open for writing is denied
  };

  Drive(const DriveOptions& options, uint8_t port);
  Drive(const Drive&) = delete;

  // Makes the folders on the way.
  void PutFile(std::u16string_view path, efi::ByteSpan content);
  // As a file whose read-only attribute is set: an open for writing answers EFI_ACCESS_DENIED.
  void MakeReadOnly(std::u16string_view path);
  // Null when there is no such file.
  const efi::Bytes* FindFile(std::u16string_view path) const;
  // The paths of all files, like "EFI\BOOT\BOOTX64.EFI".
  std::vector<std::u16string> FilePaths() const;

  // The handles vanish, and files that are still open answer EFI_NO_MEDIA.
  void Unplug();

  // The drive loses its power just before the `renames`th rename from now, 1 being the next, and from then
  // on changes nothing until RestorePower: it holds what a power cut at that moment would leave.
  void CutPowerBeforeRename(int renames) { renamesBeforePowerCut_ = renames; }
  void RestorePower() { renamesBeforePowerCut_ = 0, changesBeforePowerCut_ = -1, powerCut_ = false; }
  // A change is the creation of a file, a write, a new size or name, or a delete. The drive loses its power
  // once `changes` more changes are made, as above.
  void CutPowerAfter(int changes) { changesBeforePowerCut_ = changes; }
  // The `change`th change from now, 1 being the next, fails with a device error and changes nothing; the
  // drive goes on working.
  void FailChange(int change) { changesBeforeFailure_ = change; }
  // How many changes the drive has made.
  int changes() const { return changes_; }

  // The calls that a volume and its files answer; kPosition is GetPosition and SetPosition, kSetInfo a new
  // name or size.
  enum class Call { kOpenVolume, kOpen, kGetInfo, kSetInfo, kPosition, kRead, kWrite, kFlush, kDelete };
  static constexpr Call kCalls[] = {Call::kOpenVolume, Call::kOpen,     Call::kGetInfo,
                                    Call::kSetInfo,    Call::kPosition, Call::kRead,
                                    Call::kWrite,      Call::kFlush,    Call::kDelete};
  // The `count`th call of `kind` from now, 1 being the next, fails with `status` and does nothing; the drive
  // goes on working. With `forGood`, so does every later call of that kind, until the next FailCall. A Delete
  // that fails so closes the file all the same and answers EFI_WARN_DELETE_FAILURE, as Delete must.
  void FailCall(Call kind, int count, efi::Status status = EFI_DEVICE_ERROR, bool forGood = false) {
    callFailure_ = {.kind = kind, .remaining = count, .status = status, .forGood = forGood};
  }
  // How many calls of `kind` the drive has answered, failed ones included.
  int calls(Call kind) const { return calls_[static_cast<size_t>(kind)]; }
  // Runs as each call comes, while the caller waits for the drive: where a user's key may come.
  std::function<void(Call)> onCall;

  // Removes every file and folder.
  void Erase();

  efi::Handle diskHandle() const { return diskHandle_; }
  efi::Handle volumeHandle() const { return volumeHandle_; }
  const efi::DevicePath& volumePath() const { return volumePath_; }

  // May be changed at any time, to make the drive full or read-only.
  DriveOptions options;

 private:
  class OpenFile;
  struct Identity : efi::DiskInfo {
    const Drive* drive;
    uint8_t port;
  };

  void InstallDisk(uint8_t port);
  void InstallVolume(uint8_t port);
  uint64_t FreeSpace() const;
  efi::Status BeginChange();
  // EFI_SUCCESS, or the failure that FailCall asked for.
  efi::Status Answer(Call kind);

  std::map<std::u16string, Entry> entries_;  // by upper-case path, the root's being empty
  efi::Bytes freed_;                         // the content of the file deleted last
  int renamesBeforePowerCut_ = 0;
  bool powerCut_ = false;
  int changesBeforePowerCut_ = -1;  // none
  int changesBeforeFailure_ = 0;    // none
  int changes_ = 0;
  struct {
    Call kind = Call::kOpen;
    int remaining = 0;  // none
    efi::Status status = EFI_SUCCESS;
    bool forGood = false;
  } callFailure_;
  int calls_[std::size(kCalls)] = {};
  efi::DevicePath diskPath_, volumePath_;
  efi::Handle diskHandle_ = nullptr, volumeHandle_ = nullptr;
  efi::BlockMedia diskMedia_{}, volumeMedia_{};
  efi::BlockIo diskBlocks_{}, volumeBlocks_{};
  Identity identity_{};
};

// On the next free port of its bus.
Drive& AddDrive(const DriveOptions& options = {});
Drive* FindDrive(efi::Handle volumeHandle);

}  // namespace sim
