#include "textui/setup/click_areas.h"

#include "engine/hooks.h"
#include "engine/save.h"
#include "textui/screen_buffer.h"
#include "textui/setup/ui_application.h"

namespace zentor {
namespace {

// The rows of the key help, counted from its top.
enum class KeyHelpRow { kGeneralHelp = 4, kPreviousValues, kOptimizedDefaults, kSaveAndExit, kExit };

void MainAreaClickHandler(UiApplication& application, const CellRect&) {
  if (application.input().pointer.click == ClickType::kRightClick)
    application.SetExiting(DiscardChangesAndExit());
}

void SaveAndExit(UiApplication& application) {
  application.SetExiting(SaveChangesWithConfirm(Confirmation::kSaveAndExit));
  if (application.exiting()) gExitRequested = true;
}

void KeyHelpClickHandler(UiApplication& application, const CellRect& area) {
  const KeyAction meaning = application.input().Meaning();
  if (meaning != KEY_ACTION_LEFT_CLICK && meaning != KEY_ACTION_ENTER) return;
  const KeyHelpRow row{application.input().pointer.row - area.row};
  if (row < KeyHelpRow::kSaveAndExit && application.currentPageNumber() == kRootPage) return;
  switch (row) {
    case KeyHelpRow::kGeneralHelp:
      ShowMessageBoxById(ConfirmRecord(Confirmation::kGeneralHelp), MsgBoxType::kOkLeftJustified);
      break;
    case KeyHelpRow::kPreviousValues: LoadPreviousValuesWithConfirm(); break;
    case KeyHelpRow::kOptimizedDefaults:
      RunLoadDefaultsHook(gStdDefaultsCache, Confirmation::kLoadOptimizedDefaults);
      break;
    case KeyHelpRow::kSaveAndExit: SaveAndExit(application); break;
    case KeyHelpRow::kExit: application.GoBackFromPage(); break;
  }
}

struct HotClickRow {
  int screenColumns;
  int screenRows;
  CellRect area;
  void (*handler)(UiApplication& application, const CellRect& area);
};

constexpr HotClickRow kHotClickTable[] = {
    {100, 31, {.column = 1, .row = 3, .width = 65, .height = 27}, MainAreaClickHandler},
    {100, 31, {.column = 67, .row = 3, .width = 33, .height = 12}, nullptr},
    {100, 31, {.column = 67, .row = 16, .width = 33, .height = 14}, KeyHelpClickHandler},
    {80, 24, {.column = 1, .row = 3, .width = 52, .height = 19}, MainAreaClickHandler},
    {80, 24, {.column = 54, .row = 3, .width = 25, .height = 9}, nullptr},
    {80, 24, {.column = 54, .row = 13, .width = 25, .height = 9}, KeyHelpClickHandler},
};

}  // namespace

std::vector<std::unique_ptr<HotClick>> CreateClickAreas(UiApplication& application) {
  std::vector<std::unique_ptr<HotClick>> areas;
  for (const HotClickRow& row : kHotClickTable) {
    if (row.screenColumns != ScreenColumns() || row.screenRows != ScreenRows()) continue;
    areas.push_back(std::make_unique<HotClick>(row.area));
    areas.back()->SetCallback([&application, &row](UiObject&, const ControlCallbackData*) {
      if (row.handler) row.handler(application, row.area);
    });
  }
  return areas;
}

}  // namespace zentor
