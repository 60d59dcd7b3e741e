// The loops that drive every graphical screen. Nothing in the GUI runs on its own: drawing, input,
// animation and timers all happen because a pass of one of these loops reaches them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "gui/focus_chain.h"
#include "gui/pointer_listener.h"
#include "include/key_action.h"

namespace zentor {

class CView;

enum class GuiEvent { GUI_EVENT_UPDATE = 1, GUI_EVENT_PAINT = 2, GUI_EVENT_ANIMATE = 3 };
using enum GuiEvent;

// While set, RunModal returns after one pass.
inline bool gGuiSinglePass = false;

class CGuiApplication {
 public:
  static CGuiApplication& GetInstance();

  // Until `quit`. Besides a modal pass it serves page requests and the engine's form-set updates.
  void Run();
  // The same passes, inside one of them, until `quit` or until `done` says so; `quit` stays set.
  void RunUntil(const std::function<bool()>& done);
  // Until `modalQuit`, which stays set: a dialog's end also ends the modal loops around it.
  void RunModal();

  bool quit = false;
  bool modalQuit = false;

  // ---- Input.

  bool PollKeyboard();
  bool PollPointer();
  void DispatchKey();
  // Forgets the keys struck before the screen is next drawn, the one read ahead too: what was struck while
  // the work before a dialog ran was meant for what was on the screen then.
  void DropKeysStruckSoFar();

  KeyActionRecord keyRecord{};             // the last key
  PointerSource* pointerSource = nullptr;  // setup main's, for the length of a visit

  bool HasExtendedKeyData() const;  // the console has the extended key protocol
  int GetPointerX() const { return pointerX_; }
  int GetPointerY() const { return pointerY_; }
  bool IsButtonHeld() const { return heldButton_ != Button::kNone; }

  void AddPointerListener(PointerListener* listener);
  void RemovePointerListener(PointerListener* listener);
  void ClearPointerHover();
  void ResetPointerListeners();  // cancels presses and drags in progress

  // ---- Focus.

  CFocusChain& GetFocusChain() { return focusChain_; }
  CView* GetFocusedView() const { return focusChain_.Find(FocusQuery::kCurrent); }
  void SetFocusEnabled(CView* view, bool enabled) { focusChain_.AddView(view, enabled); }
  void SetFocus(CView* view) { focusChain_.SetFocus(view); }
  void FocusFirst() { focusChain_.FocusFirst(); }
  void EnsureFocus() { focusChain_.EnsureFocus(); }
  void ResetFocusChains() { focusChain_.Reset(); }

  // ---- Events and timers. Their owners are singletons, so none is ever removed.

  void AddEventTimer(GuiEvent type, std::function<void()> handler);
  void FireEventTimers(GuiEvent type);
  void RequestEvent(GuiEvent type);  // for the next pass
  void FireIfRequested(GuiEvent type);
  bool IsRequested(GuiEvent type) const;

  // Late ticks are caught up in one pass, and the timer keeps its phase. A period of 0 is refused: it would
  // never be caught up.
  [[nodiscard]] efi::Status AddPeriodicTimer(uint32_t periodMilliseconds, std::function<void()> onTick);
  void RunPeriodicTimers();
  void RestartPeriodicTimers();  // forgets the ticks that were missed while no loop ran

 private:
  enum class Button { kNone, kLeft, kRight, kThird };
  struct EventTimer {
    GuiEvent type;
    std::function<void()> handler;
  };
  struct PeriodicTimer {
    uint32_t period;
    uint64_t lastRun;
    std::function<void()> onTick;
  };

  CGuiApplication();
  void DrawAndPoll();
  void DispatchButtons(Button pressed);
  void TellListeners(void (PointerListener::*operation)(int, int));

  CFocusChain focusChain_;
  std::optional<KeyActionRecord> nextKey_;          // read behind the last key, and not yet dispatched
  bool dropQueuedKeys_ = false;                     // at the next poll
  std::vector<PointerListener*> pointerListeners_;  // null is a free slot
  std::vector<EventTimer> eventTimers_;
  std::vector<PeriodicTimer> periodicTimers_;
  unsigned requestedEvents_ = 0;
  int pointerX_ = 0;
  int pointerY_ = 0;
  Button heldButton_ = Button::kNone;
};

}  // namespace zentor
