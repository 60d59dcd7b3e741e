#include "engine/hooks.h"

#include "engine/key_map.h"
#include "engine/password_digest.h"
#include "engine/post_keys.h"
#include "engine/save.h"
#include "include/passwords.h"

namespace zentor {
namespace {

constexpr UiColors kUiColors = {
    .background = 0x70,
    .foreground = 0x08,
    .secondaryBackground = 0x70,
    .secondaryForeground = 0x01,
    .selectedBackground = 0x70,
    .selectedForeground = 0x0F,
    .unselectedBackground = 0x70,
    .unselectedForeground = 0x01,
    .labelBackground = 0x70,
    .labelForeground = 0x0F,
    .unselectedLabelForeground = 0x01,
    .editBackground = 0x10,
    .editForeground = 0x0F,
    .popupForeground = 0x0F,
    .popupBackground = 0x10,
};

const HookEntry* FindHookHandlers(HookId id) {
  for (const HookEntry& entry : gHookTable) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

template <typename Handler, typename Call>
void ForEachHandler(HookId id, std::type_identity_t<Handler> builtIn, Call call) {
  const HookEntry* entry = FindHookHandlers(id);
  if (!entry) {
    if (builtIn) call(builtIn);
    return;
  }
  for (const HookHandler& listed : entry->handlers) {
    if (const Handler* handler = std::get_if<Handler>(&listed)) call(*handler);
  }
}

}  // namespace

void InvokeHook(HookId id, PlainHandler builtIn) {
  ForEachHandler<PlainHandler>(id, builtIn, [](auto handler) { handler(); });
}

void PollPostKeysHook() { InvokeHook(HOOK_CHECK_FOR_KEY, CheckPostHotKeys); }

bool RunPostSecurityHook() {
  bool accepted = false;
  ForEachHandler<SecurityCheckHandler>(HOOK_POST_SECURITY_CHECK, CheckBootPassword,
                                       [&](auto handler) { accepted |= handler(); });
  return accepted;
}

KeyAction MapKeyToAction(const KeyActionRecord& key) {
  KeyAction action = KEY_ACTION_NONE;
  ForEachHandler<KeyMapHandler>(HOOK_KEY_TO_ACTION, MapKeyByKeyMap,
                                [&](auto handler) { action = handler(key); });
  return action;
}

KeyAction MapPointerToAction(ClickType click) {
  KeyAction action = KEY_ACTION_NONE;
  ForEachHandler<PointerMapHandler>(HOOK_POINTER_TO_ACTION, MapPointerByType,
                                    [&](auto handler) { action = handler(click); });
  return action;
}

void RunPasswordEncodeHook(MutableByteSpan field) {
  ForEachHandler<PasswordEncodeHandler>(HOOK_PASSWORD_ENCODE, EncodePasswordDefault,
                                        [&](auto handler) { handler(field); });
}

UiColors QueryUiColors() {
  UiColors colors{};
  ForEachHandler<ColorsHandler>(HOOK_GET_COLORS, GetUiColors, [&](auto handler) { handler(colors); });
  return colors;
}

void RunLoadDefaultsHook(const ValueCache& defaults, std::optional<Confirmation> question) {
  ForEachHandler<LoadDefaultsHandler>(HOOK_LOAD_DEFAULTS, LoadOptimizedDefaults,
                                      [&](auto handler) { handler(defaults, question); });
}

void GetUiColors(UiColors& colors) { colors = kUiColors; }

}  // namespace zentor
