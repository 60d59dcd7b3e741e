#include "gui/drag.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "gui/application.h"
#include "gui/clock.h"
#include "gui/view.h"

namespace zentor {
namespace {

constexpr double kMillisecondsPerSecond = 1000;
constexpr int kThumbTrackLength = 456;  // a thumb drag this long moves the target by its own height
constexpr int kMinFlingDistance = 10;
constexpr double kMinFlingSeconds = 0.5;

void MoveAlong(const CDragMover& mover, int x, int y) {
  if (mover.target && mover.axisMode != DragAxis::kY) mover.target->SetX(mover.rangeX.Clamp(x));
  if (mover.target && mover.axisMode != DragAxis::kX) mover.target->SetY(mover.rangeY.Clamp(y));
}

}  // namespace

int DragRange::Clamp(int value) const {
  if (min) value = std::max(value, *min);
  return max ? std::min(value, *max) : value;
}

void CDragListener::StartListening() {
  CGuiApplication& application = CGuiApplication::GetInstance();
  pressX_ = application.GetPointerX();
  pressY_ = application.GetPointerY();
  if (!std::exchange(active_, true)) application.AddPointerListener(this);
}

void CDragListener::StopListening() {
  if (std::exchange(active_, false)) CGuiApplication::GetInstance().RemovePointerListener(this);
}

void CDragMover::Begin() {
  sampleCount_ = 0;
  if (!target) return;
  StartListening();
  offsetX_ = target->GetScreenX() - pressX_;
  offsetY_ = target->GetScreenY() - pressY_;
  lastX_ = pressX_;
  lastY_ = pressY_;
  lastSampleTime_ = GuiMilliseconds();
}

void CDragMover::OnPointerMove(int x, int y) {
  SampleVelocity(x, y);
  if (!target || !target->GetParent()) return;
  const CView* parent = target->GetParent();
  if (scaledDrag) y = pressY_ + target->GetHeight() * (pressY_ - y) / kThumbTrackLength;
  MoveAlong(*this, x + offsetX_ - parent->GetScreenX(), y + offsetY_ - parent->GetScreenY());
}

void CDragMover::SampleVelocity(int x, int y) {
  const uint64_t now = GuiMilliseconds();
  const auto interval = static_cast<double>(std::max<uint64_t>(now - std::exchange(lastSampleTime_, now), 1));
  samples_[sampleCount_++ % samples_.size()] = {
      .x = (x - std::exchange(lastX_, x)) * kMillisecondsPerSecond / interval,
      .y = (y - std::exchange(lastY_, y)) * kMillisecondsPerSecond / interval};
}

void CDragMover::End() {
  const bool wasActive = IsActive();
  StopListening();
  releaseVelocity_ = {};
  const CGuiApplication& application = CGuiApplication::GetInstance();
  const int distance =
      std::max(std::abs(application.GetPointerX() - pressX_), std::abs(application.GetPointerY() - pressY_));
  if (!wasActive || sampleCount_ < samples_.size() || distance <= kMinFlingDistance) return;
  for (const Velocity& sample : samples_) {
    releaseVelocity_.x += sample.x;
    releaseVelocity_.y += sample.y;
  }
  releaseVelocity_.x /= samples_.size();
  releaseVelocity_.y /= samples_.size();
}

void CDragResizer::Begin() {
  if (!target) return;
  StartListening();
  startWidth_ = target->GetWidth();
  startHeight_ = target->GetHeight();
}

void CDragResizer::OnPointerMove(int x, int y) {
  if (target && axisMode != DragAxis::kY) target->SetWidth(widthRange.Clamp(startWidth_ + x - pressX_));
  if (target && axisMode != DragAxis::kX) target->SetHeight(heightRange.Clamp(startHeight_ + y - pressY_));
}

CDragScroller::CDragScroller(DragAxis axisMode) { mover.axisMode = axisMode; }

void CDragScroller::BeginDrag() {
  StopFling();
  mover.Begin();
}

// Where constant deceleration ends, moved onto the grid.
int CDragScroller::RestPoint(int start, int velocity, int snapStep) const {
  const double speed = velocity;
  const auto rest = static_cast<int>(start + speed * std::abs(speed) / (2.0 * deceleration));
  if (!snapEnabled || snapStep == 0) return rest;
  const int step = velocity < 0 ? -snapStep : snapStep;
  return (step / 2 + rest) / step * step;
}

void CDragScroller::Release() {
  mover.End();
  const auto velocityX = static_cast<int>(mover.GetReleaseVelocity().x);
  const auto velocityY = static_cast<int>(mover.GetReleaseVelocity().y);
  const bool flungX = velocityX != 0 && mover.axisMode != DragAxis::kY;
  const bool flungY = velocityY != 0 && mover.axisMode != DragAxis::kX;
  if (!mover.target || (!flungX && !flungY)) return;

  flingStartX_ = mover.target->GetX();
  flingStartY_ = mover.target->GetY();
  flingEndX_ = RestPoint(flingStartX_, velocityX, snapStepX);
  flingEndY_ = RestPoint(flingStartY_, velocityY, snapStepY);
  const double seconds =
      std::max(std::abs(velocityX), std::abs(velocityY)) / static_cast<double>(deceleration);
  fling_.duration = static_cast<uint32_t>(std::max(seconds, kMinFlingSeconds) * kMillisecondsPerSecond);
  fling_.easing = flingEasing;
  fling_.onStep = [this](double eased) { OnFlingStep(eased); };
  fling_.Start();
}

void CDragScroller::OnFlingStep(double eased) {
  MoveAlong(mover, Interpolate(flingStartX_, flingEndX_, eased),
            Interpolate(flingStartY_, flingEndY_, eased));
}

}  // namespace zentor
