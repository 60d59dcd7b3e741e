#include "update/update_method_dialog.h"

#include "data/layouts/flash_utility.h"
#include "data/string_ids.h"
#include "frontend/item_update.h"
#include "frontend/page_display.h"
#include "frontend/page_rows.h"
#include "update/file_browser.h"
#include "update/flash_utility.h"
#include "update/internet_update.h"

namespace zentor {
namespace {

using namespace layouts::update_method;

enum class Method { kNone, kViaStorage, kViaInternet };

ItemTree gFlashMethodTree;
Method gFlashMethodChoice = Method::kNone;

void Mark(Method method) {
  gFlashMethodChoice = method;
  const auto shownFor = [method](Method own) {
    return method == own ? DisplayState::kNormal : DisplayState::kHidden;
  };
  SetItemState(gFlashMethodTree[kStorageMark], shownFor(Method::kViaStorage));
  SetItemState(gFlashMethodTree[kInternetMark], shownFor(Method::kViaInternet));
}

void OnUpdateMethodConfirm() {
  if (gFlashMethodChoice == Method::kViaStorage) {
    ShowCurrentPage();
    FocusDriveList();
  } else if (gFlashMethodChoice == Method::kViaInternet && EnsureNetworkStackEnabled()) {
    ShowCurrentPage();
    EnterInternetUpdate();
  }
}

// The first press marks a method; the second is as good as "Next".
void Choose(Method method) { method == gFlashMethodChoice ? OnUpdateMethodConfirm() : Mark(method); }

void OnUpdateViaStorageChosen() { Choose(Method::kViaStorage); }
void OnUpdateViaInternetChosen() { Choose(Method::kViaInternet); }

constexpr PageRow kRows[] = {
    // Esc takes back the choice to update at all.
    {kDialog, kNoNode, GUI_TYPE_DIALOG_CONTAINER, {}, {.cancel = LeaveFlashUtility}},
    {kDimmer, kDialog, GUI_TYPE_IMAGE},
    {kBandEdge, kDialog, GUI_TYPE_IMAGE},
    {kBand, kDialog, GUI_TYPE_IMAGE},
    {kTitle, kDialog, GUI_TYPE_TEXT_LABEL, StringId::kUpdateMethodTitle},
    {kPrompt, kDialog, GUI_TYPE_TEXT_LABEL, StringId::kSelectUpdateMethod},
    {kSeparator, kDialog, GUI_TYPE_SEPARATOR},
    {kStorageIcon, kDialog, GUI_TYPE_IMAGE},
    {kStorage, kDialog, GUI_TYPE_BUTTON, StringId::kViaStorage, {.activate = OnUpdateViaStorageChosen}},
    {kStorageMark, kDialog, GUI_TYPE_IMAGE},
    {kInternetIcon, kDialog, GUI_TYPE_IMAGE},
    {kInternet, kDialog, GUI_TYPE_BUTTON, StringId::kViaInternet, {.activate = OnUpdateViaInternetChosen}},
    {kInternetMark, kDialog, GUI_TYPE_IMAGE},
    {kNext, kDialog, GUI_TYPE_BUTTON, StringId::kUpdateMethodNext, {.activate = OnUpdateMethodConfirm}},
};

}  // namespace

void OpenUpdateMethodDialog() {
  gFlashMethodTree.Build(kRows, kLayout);
  Mark(Method::kNone);
  ShowPage(gFlashMethodTree);
}

}  // namespace zentor
