// The codes that travel along the view tree, mostly from a control up to its containers.
#pragma once

#include <cstdint>

namespace zentor {

enum class Notification : uint32_t {
  NOTIFY_RESTORE_ORDER = 3,  // a drop-down closed: put back what was brought to the front for it
  NOTIFY_KEY_LEFT = 0x9006,
  NOTIFY_KEY_RIGHT = 0x9007,
  NOTIFY_KEY_UP = 0x9008,
  NOTIFY_KEY_DOWN = 0x9009,
  NOTIFY_SCROLL_TO_FOCUS = 0x900C,
  NOTIFY_KEY_TAB = 0x900D,
  NOTIFY_COLLAPSE_ALL = 0x900E,
  NOTIFY_EXPAND_ALL = 0x900F,
  NOTIFY_KEY_PAGE_UP = 0x9010,
  NOTIFY_KEY_PAGE_DOWN = 0x9011,
  NOTIFY_KEY_HOME = 0x9012,
  NOTIFY_KEY_END = 0x9013,
  NOTIFY_FOCUS_IN = 0x10001,
  NOTIFY_FOCUS_OUT = 0x10002,
  NOTIFY_POINTER_ENTER = 0x10003,
  NOTIFY_POINTER_LEAVE = 0x10004,
  NOTIFY_DROP_DOWN_CLOSED = 0x10009,
};
using enum Notification;

}  // namespace zentor
