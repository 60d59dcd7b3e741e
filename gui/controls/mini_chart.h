// A small chart of either a fan's curve or a filled history of samples, one for each pixel of its width.
#pragma once

#include <span>
#include <vector>

#include "gui/control.h"
#include "include/fan_profile_block.h"

namespace zentor {

// The value of GUI_PROP_CHART_SETTINGS.
struct MiniChartSettings {
  enum class Kind { kHistory, kFanCurve };

  Kind kind = Kind::kHistory;
  uint16_t fullScale = 0;  // the sample that fills the height; with 0 no history is drawn
};

class CMiniChart final : public CControl {
 public:
  using CControl::CControl;

  void Paint(SkCanvas& canvas) override;
  void ApplyProperties(LayoutProperties properties) override;
  CView* GetContentView() override { return GetView(); }

  void SetProfileBlock(const FanProfileBlock& block);
  // The oldest sample makes room.
  void AddSample(uint16_t sample);
  std::span<const uint16_t> GetSamples() const { return samples_; }

 private:
  void PaintCurve(SkCanvas& canvas) const;
  void PaintHistory(SkCanvas& canvas) const;

  MiniChartSettings settings_;
  FanProfileBlock block_;
  std::vector<uint16_t> samples_;
  const SkBitmap* historyFill_ = nullptr;
  int insetX_ = 0;
  int insetY_ = 0;
  Argb curveColor_ = 0xFFF2B700;
};

}  // namespace zentor
