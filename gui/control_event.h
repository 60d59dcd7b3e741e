// What a control reports to the one who bound it.
#pragma once

#include <cstdint>
#include <functional>

#include "include/gui_value.h"
#include "include/key_action.h"

namespace zentor {

// The front end's record of what a control stands for. The GUI only hands it back.
struct SetupItemData;

// Besides these, every key action is a code: ControlEventOf. Enter is activate, and Esc is cancel.
enum class ControlEventCode : uint32_t {
  CTRL_EVENT_PANEL_FOCUS = 3,  // without a value: in; with one: out
  CTRL_EVENT_ACTIVATE = 9,
  CTRL_EVENT_CANCEL = 13,
  CTRL_EVENT_TIMER = 23,  // or, with a PickerPanel value, a picker's report
  CTRL_EVENT_FOCUS_IN = 26,
  CTRL_EVENT_FOCUS_OUT = 27,
  CTRL_EVENT_POINTER_ENTER = 28,
  CTRL_EVENT_POINTER_LEAVE = 29,
  CTRL_EVENT_ITEM_FOCUSED = 30,
  CTRL_EVENT_BEFORE_EDIT = 31,
  CTRL_EVENT_LABEL_CLICK = 32,
};
using enum ControlEventCode;

constexpr ControlEventCode ControlEventOf(KeyAction action) { return static_cast<ControlEventCode>(action); }

enum class PickerPanel : uint32_t { kOpened = 3001, kClosed = 3002 };

struct ControlEvent {
  ControlEventCode code;
  GuiValue value = {};                   // an index, number, text, time or order, as the control has it
  SetupItemData* focusedItem = nullptr;  // CTRL_EVENT_ITEM_FOCUSED
  char16_t character = 0;                // a password box's key; the callback refuses it by clearing this
  bool handled = false;                  // set by the callback to take a key that a page passed on
};

using EventCallback = std::function<void(SetupItemData* context, ControlEvent& event)>;

}  // namespace zentor
