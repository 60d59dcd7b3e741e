#include "update/file_browser.h"

#include "base/format.h"
#include "data/layouts/file_browser.h"
#include "data/string_ids.h"
#include "frontend/file_replacement.h"
#include "frontend/item_update.h"
#include "frontend/page_display.h"
#include "include/board_items.h"
#include "include/string_lookup.h"

namespace zentor {
namespace {

using namespace layouts::file_browser;

constexpr size_t kMaxPathLength = 349;
constexpr std::u16string_view kParentFolder = u"..";

struct Browser {
  SetupItemNode* page = nullptr;
  FileBrowserOptions options;
  FileSystemTable volumes;  // a copy: a screenshot scans the drives anew
  std::u16string folder;
  DirectoryListing entries;  // as shown, so that a row means what the user saw

  const std::vector<FileSystemVolume>& drives() const {
    return options.usbOnly ? volumes.usbVolumes : volumes.volumes;
  }
  SetupItemNode& operator[](NodeId id) const { return *FindNodeById(*page, id); }
};
Browser gBrowser;

constexpr PageRow kRows[] = {
    {kBackdrop, kNoNode, GUI_TYPE_IMAGE},
    {kFrame, kNoNode, GUI_TYPE_IMAGE},
    {kLogo, kNoNode, GUI_TYPE_IMAGE},
    {kFlashIcon, kNoNode, GUI_TYPE_IMAGE},
    {kFlashHeading, kNoNode, GUI_TYPE_TEXT_LABEL, StringId::kRunningFlash},
    {kRunningModel, kNoNode, GUI_TYPE_TEXT_LABEL},
    {kRunningVersion, kNoNode, GUI_TYPE_TEXT_LABEL},
    {kRunningDate, kNoNode, GUI_TYPE_TEXT_LABEL},
    {kPath, kNoNode, GUI_TYPE_TEXT_LABEL},
    {kDriveIcon, kNoNode, GUI_TYPE_IMAGE},
    {kDriveHeading, kNoNode, GUI_TYPE_TEXT_LABEL, StringId::kDriveHeading},
    {kFolderIcon, kNoNode, GUI_TYPE_IMAGE},
    {kFolderHeading, kNoNode, GUI_TYPE_TEXT_LABEL, StringId::kFolderHeading},
    {kHelpFace, kNoNode, GUI_TYPE_IMAGE},
    {kHelp, kNoNode, GUI_TYPE_PAGE_CONTAINER},
    {kHelpIcon, kHelp, GUI_TYPE_IMAGE},
    {kHelpHeading, kHelp, GUI_TYPE_TEXT_LABEL, StringId::kBrowserHelp},
};

std::u16string RowText(const efi::FileDetails& entry) {
  const efi::Time& time = entry.modified;
  const std::u16string date =
      Format(u"%02d/%02d/%d %02d:%02d", time.month, time.day, time.year, time.hour, time.minute);
  if (entry.isDirectory) return Format(u"%s          <DIR>        %s", date, entry.name);
  return Format(u"%s     %10d        %s", date, entry.size, entry.name);
}

// A folder that cannot be listed is not entered.
void ShowFolder(std::u16string folder) {
  const FileBrowserOptions& options = gBrowser.options;
  FinishInterruptedReplacement(gBrowser.volumes, folder);
  auto entries = ListDirectory(gBrowser.volumes, folder, options.filter, options.otherFilter);
  if (!entries) return;
  gBrowser.folder = std::move(folder);
  gBrowser.entries = std::move(*entries);

  GuiOptionList rows;
  for (const efi::FileDetails& entry : gBrowser.entries) rows.options.push_back(RowText(entry));
  SetItemRecord(gBrowser[kFileList], std::move(rows));
  SetItemValue(gBrowser[kFileList], 0);
  ShowPathLine({});
}

std::u16string ParentOf(std::u16string_view folder) {
  const size_t end = folder.rfind(u'\\', folder.size() - 2);
  return std::u16string(end == folder.npos ? folder : folder.substr(0, end + 1));
}

void OnDriveChosen(SetupItemData& list, const GuiValue& row) {
  if (row.Number() >= gBrowser.drives().size()) return;
  SetItemValue(*list.node, row);
  ShowFolder(gBrowser.drives()[row.Number()].name);
  FocusFileList();
}

void OnFileChosen(SetupItemData& list, const GuiValue& row) {
  if (row.Number() >= gBrowser.entries.size()) return;
  SetItemValue(*list.node, row);
  FocusFileList();  // a click leaves the focus where it was
  const efi::FileDetails& entry = gBrowser.entries[row.Number()];
  if (entry.name == kParentFolder) return ShowFolder(ParentOf(gBrowser.folder));
  // A name comes from the medium, and must not lead out of the folder.
  if (entry.name.find_first_of(u"\\/") != entry.name.npos) return;
  const std::u16string path = gBrowser.folder + entry.name;
  if (!entry.isDirectory) return gBrowser.options.onFileChosen(path);
  if (path.size() < kMaxPathLength) ShowFolder(path + u'\\');
}

void AppendLists(LayoutTable layout) {
  GuiOptionList names;
  for (const FileSystemVolume& drive : gBrowser.drives()) {
    names.options.push_back(gBrowser.options.usbOnly ? drive.name : drive.label);
  }
  SetItemRecord(AppendRow(*gBrowser.page,
                          {kDriveList, kNoNode, GUI_TYPE_LIST_BOX, {}, {.change = OnDriveChosen}}, layout),
                std::move(names));
  AppendRow(*gBrowser.page, {kFileList, kNoNode, GUI_TYPE_LIST_BOX, {}, {.change = OnFileChosen}}, layout);
}

void FocusList(NodeId list) {
  if (!gBrowser.drives().empty()) MakePageCurrent(gBrowser.page, &gBrowser[list].item);
}

}  // namespace

void OpenFileBrowser(SetupItemNode& page, LayoutTable layout, const FileBrowserOptions& options) {
  gBrowser = {.page = &page, .options = options, .volumes = gFileSystemTable};
  const bool hidesLogo = ReadBoardItem(BoardItem::kHideLogo).value_or(0) != 0;
  const NodeId leftOut[] = {hidesLogo ? kLogo : kNoNode};
  AppendRows(page, kRows, kLayout, leftOut);
  const bool hasDrives = !gBrowser.drives().empty();
  gBrowser.folder = hasDrives ? gBrowser.drives().front().name : u"fs0:\\";
  ShowPathLine({});
  if (!hasDrives) return;
  AppendLists(layout);
  RefreshFileList();
}

void RefreshFileList() { ShowFolder(gBrowser.folder); }

void FocusDriveList() { FocusList(kDriveList); }

void FocusFileList() { FocusList(kFileList); }

const std::u16string& BrowsedFolder() { return gBrowser.folder; }

const FileSystemTable& BrowsedVolumes() { return gBrowser.volumes; }

void ShowPathLine(std::u16string_view fileName) {
  SetItemValue(gBrowser[kPath],
               Format(u"%s%s%s", GetHiiString(StringId::kFilePathLabel), gBrowser.folder, fileName));
}

void ShowBiosInfo(const BiosInfo& bios, SetupItemNode& model, SetupItemNode& version, SetupItemNode& date) {
  SetItemValue(model, Format(u"%s%a", GetHiiString(StringId::kModelLabel), bios.model));
  SetItemValue(version, Format(u"%s%a%a", GetHiiString(StringId::kVersionLabel), bios.major, bios.minor));
  SetItemValue(date, Format(u"%s%a", GetHiiString(StringId::kDateLabel), bios.date));
}

void ShowCurrentBiosInfo(const BiosInfo& bios) {
  ShowBiosInfo(bios, gBrowser[kRunningModel], gBrowser[kRunningVersion], gBrowser[kRunningDate]);
}

std::optional<Bytes> ReadBrowsedFile(std::u16string_view path) {
  const efi::FilePtr file = OpenFileOnVolume(gBrowser.volumes, path, efi::kFileRead);
  std::optional<Bytes> content = file ? ReadWholeFile(*file) : std::nullopt;
  if (content && content->empty()) content.reset();
  return content;
}

}  // namespace zentor
