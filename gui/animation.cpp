#include "gui/animation.h"

#include <algorithm>
#include <utility>

#include "gui/application.h"
#include "gui/clock.h"

namespace zentor {

CAnimation::~CAnimation() {
  if (running_) CAnimationManager::GetInstance().Remove(this);
}

void CAnimation::Start() {
  startTime_ = GuiMilliseconds();
  pauseTime_.reset();
  CAnimationManager::GetInstance().Add(this);
  if (onStart) onStart();
}

void CAnimation::Stop() {
  if (!running_) return;
  pauseTime_ = GuiMilliseconds();
  CAnimationManager::GetInstance().Remove(this);
}

void CAnimation::Resume() {
  if (!pauseTime_) return;
  startTime_ += GuiMilliseconds() - *pauseTime_;
  pauseTime_.reset();
  CAnimationManager::GetInstance().Add(this);
}

CAnimationManager& CAnimationManager::GetInstance() {
  static CAnimationManager instance;
  return instance;
}

CAnimationManager::CAnimationManager() {
  CGuiApplication::GetInstance().AddEventTimer(GUI_EVENT_ANIMATE, [this] { OnTick(); });
}

void CAnimationManager::Add(CAnimation* animation) {
  CGuiApplication::GetInstance().RequestEvent(GUI_EVENT_ANIMATE);
  if (std::exchange(animation->running_, true)) return;
  const auto free = std::find(slots_.begin(), slots_.end(), nullptr);
  if (free == slots_.end()) {
    slots_.push_back(animation);
  } else {
    *free = animation;
  }
}

void CAnimationManager::Remove(CAnimation* animation) {
  animation->running_ = false;
  std::replace(slots_.begin(), slots_.end(), animation, static_cast<CAnimation*>(nullptr));
}

bool CAnimationManager::IsAnyRunning() const {
  return std::any_of(slots_.begin(), slots_.end(), [](const CAnimation* animation) { return animation; });
}

void CAnimationManager::OnTick() {
  const uint64_t now = GuiMilliseconds();
  for (size_t slot = 0; slot < slots_.size(); ++slot) {
    if (slots_[slot]) Advance(slot, now);
  }
  if (IsAnyRunning()) CGuiApplication::GetInstance().RequestEvent(GUI_EVENT_ANIMATE);
}

void CAnimationManager::Advance(size_t slot, uint64_t now) {
  CAnimation& animation = *slots_[slot];
  const uint64_t begin = animation.startTime_ + animation.delay;
  if (now < begin) return;
  const bool ended = now - begin >= animation.duration;
  const double progress = ended ? 1.0 : static_cast<double>(now - begin) / animation.duration;
  if (animation.onStep) animation.onStep(animation.easing(animation.reverse ? 1.0 - progress : progress));
  // The step may have stopped the animation or destroyed its owner.
  if (!ended || slots_[slot] != &animation) return;

  // Settled before the owner hears of the end, which is then free to start it again.
  if (animation.pingPong) animation.reverse = !animation.reverse;
  if (animation.pingPong || animation.repeat) {
    animation.startTime_ = now;
  } else {
    Remove(&animation);
  }
  if (animation.onEnd) animation.onEnd();
}

}  // namespace zentor
