// Timed animations, their easing curves, and the manager that advances them from the application's loops.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zentor {

using Easing = double (*)(double progress);

constexpr double EaseLinear(double t) { return t; }
constexpr double EaseOutQuad(double t) { return t * (2 - t); }
constexpr double EaseInCubic(double t) { return t * t * t; }

// The point at `t` of the way, truncated.
constexpr int Interpolate(int from, int to, double t) { return static_cast<int>(from + (to - from) * t); }

// A member of its owner, who sets the public fields; it leaves the manager when it is destroyed.
class CAnimation {
 public:
  CAnimation() = default;
  CAnimation(const CAnimation&) = delete;
  CAnimation& operator=(const CAnimation&) = delete;
  ~CAnimation();

  void Start();  // from the beginning, also when it is running
  void Stop();   // where it is, without onEnd
  void Resume();
  bool IsRunning() const { return running_; }

  uint32_t duration = 0;  // milliseconds
  uint32_t delay = 0;
  bool repeat = false;
  bool reverse = false;
  bool pingPong = false;
  Easing easing = EaseLinear;

  std::function<void()> onStart;
  std::function<void(double eased)> onStep;
  std::function<void()> onEnd;  // after the last step of every round

 private:
  friend class CAnimationManager;

  bool running_ = false;
  uint64_t startTime_ = 0;
  std::optional<uint64_t> pauseTime_;
};

class CAnimationManager {
 public:
  static CAnimationManager& GetInstance();

  void OnTick();
  bool IsAnyRunning() const;

 private:
  friend class CAnimation;

  CAnimationManager();
  void Add(CAnimation* animation);
  void Remove(CAnimation* animation);
  void Advance(size_t slot, uint64_t now);

  std::vector<CAnimation*> slots_;  // the running animations; null is a free slot
};

}  // namespace zentor
