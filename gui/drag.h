// Helpers that move, resize or fling a view while the left button is held.
// From Begin to End they listen to the application's pointer themselves.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "gui/animation.h"
#include "gui/pointer_listener.h"
#include "gui/weak_view.h"

namespace zentor {

enum class DragAxis : uint8_t { kX = 0, kY = 1, kBoth = 2 };

// Where the two limits cross, the maximum wins.
struct DragRange {
  std::optional<int> min = {};
  std::optional<int> max = {};

  int Clamp(int value) const;
};

// Listens to the pointer for the length of one drag.
class CDragListener : protected PointerListener {
 public:
  CDragListener(const CDragListener&) = delete;
  CDragListener& operator=(const CDragListener&) = delete;

  bool IsActive() const { return active_; }

  WeakView target;
  DragAxis axisMode = DragAxis::kBoth;

 protected:
  CDragListener() = default;
  ~CDragListener() { StopListening(); }

  void StartListening();
  void StopListening();
  void CancelPress() override { StopListening(); }

  int pressX_ = 0;
  int pressY_ = 0;

 private:
  bool active_ = false;
};

class CDragMover final : public CDragListener {
 public:
  struct Velocity {
    double x = 0;  // pixels per second
    double y = 0;
  };

  void Begin();
  void End();
  Velocity GetReleaseVelocity() const { return releaseVelocity_; }  // zero after a short or slow drag

  DragRange rangeX;
  DragRange rangeY;
  bool scaledDrag = false;  // a scroll bar's thumb is held: the target goes further, and the other way

 private:
  void OnPointerMove(int x, int y) override;
  void SampleVelocity(int x, int y);

  int offsetX_ = 0;
  int offsetY_ = 0;
  int lastX_ = 0;
  int lastY_ = 0;
  uint64_t lastSampleTime_ = 0;
  size_t sampleCount_ = 0;
  std::array<Velocity, 5> samples_;
  Velocity releaseVelocity_;
};

class CDragResizer final : public CDragListener {
 public:
  void Begin();
  void End() { StopListening(); }

  DragRange widthRange;
  DragRange heightRange;

 private:
  void OnPointerMove(int x, int y) override;

  int startWidth_ = 0;
  int startHeight_ = 0;
};

// A mover whose target coasts to rest after a quick drag. Target, axes and ranges are the mover's.
class CDragScroller {
 public:
  explicit CDragScroller(DragAxis axisMode = DragAxis::kBoth);

  void BeginDrag();
  void Release();
  void StopFling() { fling_.Stop(); }

  CDragMover mover;
  float deceleration = 1400.0f;  // pixels per second squared
  bool snapEnabled = true;
  int snapStepX = 0;  // the grid that a fling comes to rest on; 0 is none
  int snapStepY = 0;
  Easing flingEasing = EaseOutQuad;

 private:
  int RestPoint(int start, int velocity, int snapStep) const;
  void OnFlingStep(double eased);

  CAnimation fling_;
  int flingStartX_ = 0;
  int flingStartY_ = 0;
  int flingEndX_ = 0;
  int flingEndY_ = 0;
};

}  // namespace zentor
