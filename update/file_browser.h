// The part of a page on which the user walks through drives and folders to a file. The flash utility and the
// user-profile page are built around it; only one of them is open at a time.
#pragma once

#include <string>
#include <string_view>

#include "frontend/file_systems.h"
#include "frontend/page_rows.h"
#include "update/flash_driver.h"

namespace zentor {

struct FileBrowserOptions {
  bool usbOnly = false;

  // A file is listed when its name contains either.
  std::u16string_view filter;
  std::u16string_view otherFilter;

  void (*onFileChosen)(const std::u16string& path) = nullptr;
};

// Fills the empty `page` with the browser, over the volumes that gFileSystemTable has now, and lists the
// first of them. The page's `layout` places the two lists, which are left out when there is no drive.
void OpenFileBrowser(SetupItemNode& page, LayoutTable layout, const FileBrowserOptions& options);

// Lists the folder again.
void RefreshFileList();

// Both do nothing when there is no drive.
void FocusDriveList();
void FocusFileList();

// The folder that is shown, such as fs1:\BIOS\ with its last backslash, and the volumes that paths refer to.
const std::u16string& BrowsedFolder();
const FileSystemTable& BrowsedVolumes();

// Puts a file name behind the folder in the path line.
void ShowPathLine(std::u16string_view fileName);

// The three labels that describe a BIOS.
void ShowBiosInfo(const BiosInfo& bios, SetupItemNode& model, SetupItemNode& version, SetupItemNode& date);
void ShowCurrentBiosInfo(const BiosInfo& bios);

// Nothing when the file cannot be opened or read, or is empty.
std::optional<Bytes> ReadBrowsedFile(std::u16string_view path);

}  // namespace zentor
