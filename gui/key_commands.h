// A control does not move the focus itself: it turns such a key into a command for its containers.
#pragma once

#include <optional>
#include <utility>

#include "gui/notification.h"
#include "include/key_action.h"

namespace zentor {

inline constexpr std::pair<KeyAction, Notification> kKeyCommands[] = {
    {KEY_ACTION_LEFT, NOTIFY_KEY_LEFT},       {KEY_ACTION_RIGHT, NOTIFY_KEY_RIGHT},
    {KEY_ACTION_UP, NOTIFY_KEY_UP},           {KEY_ACTION_DOWN, NOTIFY_KEY_DOWN},
    {KEY_ACTION_PAGE_UP, NOTIFY_KEY_PAGE_UP}, {KEY_ACTION_PAGE_DOWN, NOTIFY_KEY_PAGE_DOWN},
    {KEY_ACTION_TAB, NOTIFY_KEY_TAB},         {KEY_ACTION_HOME, NOTIFY_KEY_HOME},
    {KEY_ACTION_END, NOTIFY_KEY_END},
};

constexpr std::optional<Notification> KeyCommandOf(KeyAction action) {
  for (const auto& [key, command] : kKeyCommands) {
    if (key == action) return command;
  }
  return std::nullopt;
}

// KEY_ACTION_NONE for a notification that is no key command.
constexpr KeyAction KeyOfCommand(Notification code) {
  for (const auto& [key, command] : kKeyCommands) {
    if (command == code) return key;
  }
  return KEY_ACTION_NONE;
}

}  // namespace zentor
