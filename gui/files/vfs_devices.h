// Files on the firmware's devices, by a path that starts with the device's name:
//   fs2:\dir\file         a file-system volume, by number
//   LABEL:\dir\file       the same by the start of its label
//   fv0:name[:section]    a firmware volume's file, by GUID or name; without a name, the whole volume
//   A:address[:size]      memory
//   L0:                   a load-file device
//   B0:offset[:size]      a block device
// A device's number is its place among the handles of its protocol; all other numbers are hexadecimal.
#pragma once

#include "efi/protocols/firmware_volume.h"
#include "gui/files/vfs.h"

namespace zentor {

std::unique_ptr<VfsFile> VfsOpenDevice(std::string_view path, uint64_t mode = efi::kFileRead,
                                       efi::SectionType defaultSection = efi::SectionType::kAll);

}  // namespace zentor
