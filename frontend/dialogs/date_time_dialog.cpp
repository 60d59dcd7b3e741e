#include "frontend/dialogs/date_time_dialog.h"

#include <algorithm>

#include "base/calendar.h"
#include "data/layouts/date_time_dialog.h"
#include "data/string_ids.h"
#include "efi/tables.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/item_update.h"
#include "frontend/page_display.h"
#include "frontend/page_rows.h"

namespace zentor {
namespace {

using namespace layouts::date_time_dialog;

constexpr unsigned kFirstYear = 1998;
constexpr unsigned kLastYear = 2097;
constexpr unsigned kLastMonth = 12;
constexpr unsigned kLastHour = 23;
constexpr unsigned kLastMinute = 59;  // and second

ItemTree gDateTimeTree;
efi::Time gDateTimeValue;
bool gDateTimeLive = false;  // the fields follow the clock until the user starts on one
// The clock gave no reading for the fields to start from: they show nothing, and the clock is set only from
// a date and time that were typed whole.
bool gClockUnread = false;
unsigned gTypedFields = 0;   // a bit for each field, by its order in kFields
unsigned gEditedFields = 0;  // the fields whose edit box a key has changed since they last stored a value

constexpr NodeId kFields[] = {kYear, kMonth, kDay, kHour, kMinute, kSecond};
constexpr unsigned kAllFields = (1u << std::size(kFields)) - 1;

unsigned FieldBit(NodeId field) {
  return 1u << (std::find(std::begin(kFields), std::end(kFields), field) - std::begin(kFields));
}

constexpr int16_t kUnspecifiedTimeZone = 0x07FF;

// A month and a day that no typed value has replaced yet, so that the day is not cut to a month of a
// reading that was never made; and no time zone, which nobody has told.
constexpr efi::Time kNoReading{.year = kLastYear, .month = 1, .day = 1, .timeZone = kUnspecifiedTimeZone};

bool ReadClock() {
  efi::Time now;
  gClockUnread = Failed(gRT->GetTime(&now, nullptr));
  gDateTimeValue = gClockUnread ? kNoReading : now;
  return !gClockUnread;
}

void ShowDialog();

GuiValue FieldValue(const SetupItemData& item) {
  if (gClockUnread && !(gTypedFields & FieldBit(item.node->id))) return {};
  switch (item.node->id) {
    case kYear: return gDateTimeValue.year;
    case kMonth: return gDateTimeValue.month;
    case kDay: return gDateTimeValue.day;
    case kHour: return gDateTimeValue.hour;
    case kMinute: return gDateTimeValue.minute;
    default: return gDateTimeValue.second;
  }
}

// What may be typed: any number of the field's digits, which StoreField then brings into the range that the
// clock, the month or the day has.
GuiValueRecord FieldLimits(const SetupItemData& item) {
  const uint64_t largest = item.node->id == kYear ? 9999 : 99;
  return GuiNumericLimits{.minimum = 0, .maximum = largest, .step = 1};
}

void StoreField(SetupItemData& item, const GuiValue& value) {
  const NodeId field = item.node->id;
  const unsigned bit = FieldBit(field);
  const bool edited = (gEditedFields & bit) != 0;
  gEditedFields &= ~bit;
  // Enter alone on a field that shows no reading gives it no value.
  if (gClockUnread && !edited && !(gTypedFields & bit)) return RefreshNodeTree(*gDateTimeTree.root());
  efi::Time& time = gDateTimeValue;
  const auto number = static_cast<unsigned>(value.Number());
  switch (field) {
    case kYear: time.year = std::clamp(number, kFirstYear, kLastYear); break;
    case kMonth: time.month = std::clamp(number, 1u, kLastMonth); break;
    case kDay: time.day = std::max(number, 1u); break;
    case kHour: time.hour = number > kLastHour ? 0 : number; break;
    case kMinute: time.minute = number > kLastMinute ? 0 : number; break;
    default: time.second = number > kLastMinute ? 0 : number; break;
  }
  if (field == kMonth || field == kDay)
    time.day = std::min<unsigned>(time.day, DaysInMonth(time.year, time.month));
  gTypedFields |= bit;
  RefreshNodeTree(*gDateTimeTree.root());
}

void StartEdit(SetupItemData& item) {
  gDateTimeLive = false;
  gEditedFields |= FieldBit(item.node->id);
}

void OnDateTimeTick() {
  if (!gDateTimeLive) return;
  const bool wasUnread = gClockUnread;
  ReadClock();
  // The fields that showed a reading show none now, and the other way round: the boxes start anew.
  if (gClockUnread != wasUnread) return ShowDialog();
  RefreshNodeTree(*gDateTimeTree.root());
}

void OnDateTimeSave() {
  // Untouched fields are up to a second old, and must not set the clock back.
  if (gDateTimeLive && !ReadClock()) ShowDialog();
  if (gClockUnread && gTypedFields != kAllFields) {
    GuiMessageBoxIds(StringId::kDateTimeTitle, StringId::kClockUnreadable);
    return ShowPage(gDateTimeTree);
  }
  if (Succeeded(gRT->SetTime(&gDateTimeValue))) return ShowCurrentPage();
  GuiMessageBoxIds(StringId::kDateTimeTitle, StringId::kDateTimeRefused);
  ShowPage(gDateTimeTree);
}

constexpr PageRow FieldRow(NodeId id, NodeId row) {
  return {id,
          row,
          GUI_TYPE_EDIT_BOX,
          {},
          {.change = StoreField, .beforeEdit = StartEdit, .value = FieldValue, .record = FieldLimits},
          {.valueType = GUI_VALUE_I16}};
}

constexpr PageRow kDateTimeDialogRows[] = {
    {kDialog, kNoNode, GUI_TYPE_DIALOG_CONTAINER, {}, {.cancel = CloseDialog, .timer = OnDateTimeTick}},
    {kDimmer, kDialog, GUI_TYPE_IMAGE},
    {kBand, kDialog, GUI_TYPE_IMAGE},
    {kBandEdge, kDialog, GUI_TYPE_IMAGE},
    {kTitle, kDialog, GUI_TYPE_TEXT_LABEL, StringId::kDateTimeTitle},
    {kHelp, kDialog, GUI_TYPE_TEXT_LABEL, StringId::kDateTimeHelp},
    {kDateRow, kDialog, GUI_TYPE_PAGE_CONTAINER},
    {kMonthLabel, kDateRow, GUI_TYPE_TEXT_LABEL, StringId::kDateTimeMonth},
    {kDayLabel, kDateRow, GUI_TYPE_TEXT_LABEL, StringId::kDateTimeDay},
    {kYearLabel, kDateRow, GUI_TYPE_TEXT_LABEL, StringId::kDateTimeYear},
    FieldRow(kMonth, kDateRow),
    {kFirstSlash, kDateRow, GUI_TYPE_TEXT_LABEL, StringId::kDateSeparator},
    FieldRow(kDay, kDateRow),
    {kSecondSlash, kDateRow, GUI_TYPE_TEXT_LABEL, StringId::kDateSeparator},
    FieldRow(kYear, kDateRow),
    {kTimeRow, kDialog, GUI_TYPE_PAGE_CONTAINER},
    {kHourLabel, kTimeRow, GUI_TYPE_TEXT_LABEL, StringId::kDateTimeHour},
    {kMinuteLabel, kTimeRow, GUI_TYPE_TEXT_LABEL, StringId::kDateTimeMinute},
    {kSecondLabel, kTimeRow, GUI_TYPE_TEXT_LABEL, StringId::kDateTimeSecond},
    FieldRow(kHour, kTimeRow),
    {kFirstColon, kTimeRow, GUI_TYPE_TEXT_LABEL, StringId::kTimeSeparator},
    FieldRow(kMinute, kTimeRow),
    {kSecondColon, kTimeRow, GUI_TYPE_TEXT_LABEL, StringId::kTimeSeparator},
    FieldRow(kSecond, kTimeRow),
    {kButtons, kDialog, GUI_TYPE_PAGE_CONTAINER},
    {kSave, kButtons, GUI_TYPE_BUTTON, StringId::kDateTimeSave, {.activate = OnDateTimeSave}},
    {kCancel, kButtons, GUI_TYPE_BUTTON, StringId::kDateTimeCancel, {.activate = ShowCurrentPage}},
};

void ShowDialog() {
  gDateTimeTree.Build(kDateTimeDialogRows, kLayout);
  gDateTimeTree[kHelp].item.text = gClockUnread ? StringId::kClockUnreadable : StringId::kDateTimeHelp;
  ShowPage(gDateTimeTree);
}

}  // namespace

void OpenDateTimeDialog() {
  gDateTimeLive = true;
  gTypedFields = 0;
  gEditedFields = 0;
  ReadClock();
  ShowDialog();
}

}  // namespace zentor
