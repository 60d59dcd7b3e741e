// Repeating timers that count in ticks of 100 ms and fire inside the application's loops.
#pragma once

#include <functional>
#include <vector>

#include "base/ref.h"

namespace zentor {

class CView;
struct GuiTimerEntry;

// The timer runs for as long as its handle lives.
class GuiTimer {
 public:
  GuiTimer();
  GuiTimer(GuiTimer&& other) noexcept;
  GuiTimer& operator=(GuiTimer&& other) noexcept;
  ~GuiTimer();

  bool IsActive() const { return static_cast<bool>(entry_); }
  void Stop();
  void Retarget(CView* view);  // a view timer; it keeps its phase

 private:
  friend class CTimerManager;
  Ref<GuiTimerEntry> entry_;
};

class CTimerManager {
 public:
  static constexpr int kTickMilliseconds = 100;

  static CTimerManager& GetInstance();

  // Calls the view's OnTimer, for as long as the view lives.
  [[nodiscard]] GuiTimer AddViewTimer(CView* view, int periodTicks, int timerId);
  [[nodiscard]] GuiTimer AddCallbackTimer(std::function<void()> callback, int periodTicks);

  void OnTick();

 private:
  CTimerManager();
  ~CTimerManager();

  std::vector<Ref<GuiTimerEntry>> viewTimers_;
  std::vector<Ref<GuiTimerEntry>> callbackTimers_;
};

}  // namespace zentor
