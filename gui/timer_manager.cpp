#include "gui/timer_manager.h"

#include <utility>

#include "gui/application.h"
#include "gui/view.h"

namespace zentor {

struct GuiTimerEntry : RefCounted {
  std::function<void()> callback;
  WeakView view;
  int timerId = 0;
  int period = 0;
  int countdown = 0;
  bool active = true;

  void Tick() {
    if (!active || period <= 0 || --countdown > 0) return;
    // Reloaded first: the callback may open a dialog, whose loop ticks again.
    countdown = period;
    if (view) view->OnTimer(timerId);
    if (callback) callback();
  }
};

namespace {

Ref<GuiTimerEntry> AddEntry(std::vector<Ref<GuiTimerEntry>>& timers, int periodTicks) {
  timers.push_back(MakeRef<GuiTimerEntry>());
  timers.back()->period = periodTicks;
  timers.back()->countdown = periodTicks;
  return timers.back();
}

void TickAll(std::vector<Ref<GuiTimerEntry>>& timers) {
  std::erase_if(timers, [](const Ref<GuiTimerEntry>& timer) { return !timer->active; });
  for (const Ref<GuiTimerEntry>& timer : std::vector(timers)) timer->Tick();
}

}  // namespace

GuiTimer::GuiTimer() = default;
GuiTimer::GuiTimer(GuiTimer&& other) noexcept = default;
GuiTimer::~GuiTimer() { Stop(); }

GuiTimer& GuiTimer::operator=(GuiTimer&& other) noexcept {
  Stop();
  std::swap(entry_, other.entry_);
  return *this;
}

void GuiTimer::Stop() {
  if (entry_) entry_->active = false;
  entry_ = nullptr;
}

void GuiTimer::Retarget(CView* view) {
  if (entry_) entry_->view = view;
}

CTimerManager& CTimerManager::GetInstance() {
  static CTimerManager instance;
  return instance;
}

CTimerManager::CTimerManager() {
  IgnoreError(CGuiApplication::GetInstance().AddPeriodicTimer(kTickMilliseconds, [this] { OnTick(); }));
}

CTimerManager::~CTimerManager() = default;

GuiTimer CTimerManager::AddViewTimer(CView* view, int periodTicks, int timerId) {
  GuiTimer timer;
  timer.entry_ = AddEntry(viewTimers_, periodTicks);
  timer.entry_->view = view;
  timer.entry_->timerId = timerId;
  return timer;
}

GuiTimer CTimerManager::AddCallbackTimer(std::function<void()> callback, int periodTicks) {
  GuiTimer timer;
  timer.entry_ = AddEntry(callbackTimers_, periodTicks);
  timer.entry_->callback = std::move(callback);
  return timer;
}

void CTimerManager::OnTick() {
  TickAll(viewTimers_);
  TickAll(callbackTimers_);
}

}  // namespace zentor
