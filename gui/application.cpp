#include "gui/application.h"

#include <algorithm>
#include <utility>

#include "efi/handles.h"
#include "efi/protocols/console.h"
#include "gui/animation_node.h"
#include "gui/clock.h"
#include "gui/offscreen_surface.h"
#include "gui/screen_manager.h"
#include "gui/view.h"
#include "include/form_set_updates.h"
#include "include/frontend_services.h"
#include "include/protocols/extended_key.h"
#include "include/value_changes.h"

namespace zentor {
namespace {

constexpr int kIdleSurfaceSize = 200;

constexpr unsigned BitOf(GuiEvent type) { return 1u << static_cast<unsigned>(type); }

bool ReadWholeKey(KeyActionRecord& key) { return Succeeded(ReadKeyRecord(key)) && !key.IsStateChangeOnly(); }

}  // namespace

CGuiApplication& CGuiApplication::GetInstance() {
  static CGuiApplication instance;
  return instance;
}

CGuiApplication::CGuiApplication() = default;

void CGuiApplication::Run() {
  quit = false;
  RunUntil([] { return false; });
}

void CGuiApplication::RunUntil(const std::function<bool()>& done) {
  do {
    DrawAndPoll();
    {
      const ChangeInProgress change;
      ServePageRequest();
      ApplyFormSetUpdates();
      RefreshSignalledControls();
    }
    CAnimationNodeList::GetInstance().RunPending();
    if (pointerSource) pointerSource->ServicePass();
  } while (!quit && !done());
}

void CGuiApplication::RunModal() {
  // A dialog waits for the user, whatever key or timer opened it.
  const ChangesSetAside waiting;
  modalQuit = false;
  do {
    DrawAndPoll();
    CAnimationNodeList::GetInstance().RunPending();
    if (gGuiSinglePass) modalQuit = true;
  } while (!modalQuit);
}

void CGuiApplication::DrawAndPoll() {
  if (!IsRequested(GUI_EVENT_UPDATE)) {
    // A moment's work keeps an idle loop from polling the devices flat out.
    const COffscreenSurface idle(kIdleSurfaceSize, kIdleSurfaceSize);
  }
  FireIfRequested(GUI_EVENT_UPDATE);
  FireIfRequested(GUI_EVENT_PAINT);
  FireIfRequested(GUI_EVENT_ANIMATE);
  PollKeyboard();
  PollPointer();
  RunPeriodicTimers();
}

bool CGuiApplication::HasExtendedKeyData() const {
  return efi::Open<ExtendedKeyProtocol>(gST->consoleInHandle);
}

bool CGuiApplication::PollKeyboard() {
  if (std::exchange(dropQueuedKeys_, false)) DropQueuedKeys();
  KeyActionRecord key;
  if (nextKey_) {
    key = *std::exchange(nextKey_, std::nullopt);
  } else if (!ReadWholeKey(key)) {
    return false;
  }
  keyRecord = key;
  // The repeats that queued up behind it are dropped, so that a held key cannot run ahead of the screen.
  // A different key or a typed character is no repeat, and is the next to count.
  if (HasExtendedKeyData()) {
    for (KeyActionRecord next; ReadWholeKey(next);) {
      if (!next.IsDroppableRepeatOf(key)) {
        nextKey_ = next;
        break;
      }
    }
  }
  DispatchKey();
  return true;
}

void CGuiApplication::DropKeysStruckSoFar() {
  nextKey_.reset();
  dropQueuedKeys_ = true;
}

// Input and timers change values and pages; drawing and waiting do not.
void CGuiApplication::DispatchKey() {
  const ChangeInProgress change;
  focusChain_.OnKey(MapKeyToAction(keyRecord));
}

bool CGuiApplication::PollPointer() {
  const std::optional<PointerState> state = pointerSource ? pointerSource->GetState() : std::nullopt;
  if (!state) return false;
  if (state->scrollUp || state->scrollDown) {
    // Without the modifiers of the last key, which would keep the arrow from being recognised.
    keyRecord = {.scanCode =
                     static_cast<uint16_t>(state->scrollUp ? efi::ScanCode::kUp : efi::ScanCode::kDown)};
    DispatchKey();
    return true;
  }
  pointerX_ = state->x;
  pointerY_ = state->y;
  DispatchButtons(state->left    ? Button::kLeft
                  : state->right ? Button::kRight
                  : state->third ? Button::kThird
                                 : Button::kNone);
  if (CView* pointer = CScreenManager::GetInstance().pointerView) pointer->SetPosition(pointerX_, pointerY_);
  return true;
}

void CGuiApplication::DispatchButtons(Button pressed) {
  const ChangeInProgress change;
  // Noted first: a listener may open a dialog, whose loop must not see this release again.
  const Button held = std::exchange(heldButton_, pressed);
  if (pressed == Button::kThird) {
    TellListeners(&PointerListener::OnThirdButton);
  } else if (pressed != held && pressed != Button::kNone) {
    TellListeners(pressed == Button::kLeft ? &PointerListener::OnLeftDown : &PointerListener::OnRightDown);
  }
  if (pressed != held && held == Button::kLeft) TellListeners(&PointerListener::OnLeftUp);
  if (pressed != held && held == Button::kRight) TellListeners(&PointerListener::OnRightUp);
  if (pressed == Button::kNone || (pressed == held && pressed != Button::kThird))
    TellListeners(&PointerListener::OnPointerMove);
}

// By index, as listeners come and go while they are told.
void CGuiApplication::TellListeners(void (PointerListener::*operation)(int, int)) {
  for (size_t slot = 0; slot < pointerListeners_.size(); ++slot) {
    if (PointerListener* listener = pointerListeners_[slot]) (listener->*operation)(pointerX_, pointerY_);
  }
}

void CGuiApplication::AddPointerListener(PointerListener* listener) {
  const auto free = std::find(pointerListeners_.begin(), pointerListeners_.end(), nullptr);
  if (free == pointerListeners_.end()) {
    pointerListeners_.push_back(listener);
  } else {
    *free = listener;
  }
}

void CGuiApplication::RemovePointerListener(PointerListener* listener) {
  std::replace(pointerListeners_.begin(), pointerListeners_.end(), listener,
               static_cast<PointerListener*>(nullptr));
}

void CGuiApplication::ClearPointerHover() {
  for (PointerListener* listener : pointerListeners_) {
    if (listener) listener->ClearHover();
  }
}

void CGuiApplication::ResetPointerListeners() {
  for (size_t slot = 0; slot < pointerListeners_.size(); ++slot) {
    if (pointerListeners_[slot]) pointerListeners_[slot]->CancelPress();
  }
}

void CGuiApplication::AddEventTimer(GuiEvent type, std::function<void()> handler) {
  eventTimers_.push_back({type, std::move(handler)});
}

void CGuiApplication::FireEventTimers(GuiEvent type) {
  for (size_t slot = 0; slot < eventTimers_.size(); ++slot) {
    const EventTimer timer = eventTimers_[slot];
    if (timer.type == type) timer.handler();
  }
}

void CGuiApplication::RequestEvent(GuiEvent type) { requestedEvents_ |= BitOf(type); }
bool CGuiApplication::IsRequested(GuiEvent type) const { return requestedEvents_ & BitOf(type); }

void CGuiApplication::FireIfRequested(GuiEvent type) {
  if (!IsRequested(type)) return;
  requestedEvents_ &= ~BitOf(type);
  FireEventTimers(type);
}

efi::Status CGuiApplication::AddPeriodicTimer(uint32_t periodMilliseconds, std::function<void()> onTick) {
  if (periodMilliseconds == 0 || !onTick) return EFI_INVALID_PARAMETER;
  periodicTimers_.push_back({periodMilliseconds, GuiMilliseconds(), std::move(onTick)});
  return EFI_SUCCESS;
}

void CGuiApplication::RunPeriodicTimers() {
  const ChangeInProgress change;
  const uint64_t now = GuiMilliseconds();
  for (size_t slot = 0; slot < periodicTimers_.size(); ++slot) {
    // Each tick is counted before it runs: it may open a dialog, whose loop comes through here too.
    while (periodicTimers_[slot].lastRun + periodicTimers_[slot].period <= now) {
      periodicTimers_[slot].lastRun += periodicTimers_[slot].period;
      const std::function<void()> onTick = periodicTimers_[slot].onTick;
      onTick();
    }
  }
}

void CGuiApplication::RestartPeriodicTimers() {
  for (PeriodicTimer& timer : periodicTimers_) timer.lastRun = GuiMilliseconds();
}

}  // namespace zentor
