#include "frontend/pages/easy/live_readings.h"

#include <algorithm>

#include "data/layouts/easy_page.h"
#include "data/string_ids.h"
#include "frontend/fan_chart_scale.h"
#include "frontend/item_update.h"
#include "frontend/pages/easy_page.h"
#include "gui/controls/busy_spinner.h"
#include "gui/controls/mini_chart.h"
#include "platform/board/board_services.h"
#include "platform/board/fan_control.h"

namespace zentor {
namespace {

using namespace layouts::easy_page;

constexpr int64_t kFastFanRpm = 1000;
constexpr uint16_t kHistoryFullScaleCelsius = 100;
constexpr MiniChartSettings kHistorySettings = {.fullScale = kHistoryFullScaleCelsius};
constexpr MiniChartSettings kFanCurveSettings = {.kind = MiniChartSettings::Kind::kFanCurve};

struct Fan {
  BoardText speed;
  StringId name;
};
constexpr Fan kFanReadings[] = {{BoardText::kCpuFan, StringId::kEasyCpuFan},
                                {BoardText::kChassisFan, StringId::kEasyChassisFan}};

size_t gEasyTickIndex = 0;

std::optional<BoardInfoText> ShowReading(SetupItemNode& label, BoardText id) {
  auto info = GetMainPageInfoText(id);
  if (info) SetItemValue(label, info->text);
  return info;
}

CBusySpinner* SpinnerOf(SetupItemNode& fanRow) {
  return FindNodeById(fanRow, kFanSpinner)->Widget<CBusySpinner>();
}

void ReadFan(size_t fan) {
  const auto& rows = gEasyPageTree[kFanList].children;
  if (fan >= rows.size()) return;
  const auto info = ShowReading(*FindNodeById(*rows[fan], kFanSpeed), kFanReadings[fan].speed);
  const int64_t rpm = info ? info->fanRpm : 0;

  CBusySpinner* spinner = SpinnerOf(*rows[fan]);
  spinner->SetStillImage(rpm > 0 ? kNoImageId : ImageId::kFanStopped);
  spinner->SetStyle(rpm < kFastFanRpm ? SpinnerStyle::kSlow : SpinnerStyle::kFast);
  spinner->SetRunning(rpm > 0);
}

void ReadCpuTemperature() {
  ShowReading(gEasyPageTree[kCpuTemperature], BoardText::kCpuTemperature);
  const auto celsius =
      std::clamp<int64_t>(GetBoardInfoValue(BoardValue::kCpuCelsius), 0, kHistoryFullScaleCelsius);

  // The history starts level with its first sample, and not as a rise from 0 degrees.
  auto* chart = gEasyPageTree[kTemperatureChart].Widget<CMiniChart>();
  const auto samples = chart->GetSamples();
  const bool empty = std::all_of(samples.begin(), samples.end(), [](uint16_t sample) { return sample == 0; });
  for (size_t count = empty ? samples.size() : 1; count > 0; --count)
    chart->AddSample(static_cast<uint16_t>(celsius));
}

// Sensors are slow to answer, so each second has its own.
constexpr void (*kReadings[])() = {
    [] { ReadFan(0); },
    [] { ReadFan(1); },
    [] { ShowReading(gEasyPageTree[kCpuVoltage], BoardText::kCoreVoltage); },
    [] {
      ShowReading(gEasyPageTree[kBoardTemperature], BoardText::kBoardTemperature);
      ReadCpuTemperature();
    },
};

}  // namespace

void PrepareEasyCharts() {
  gEasyPageTree[kTemperatureChart].properties.push_back({GUI_PROP_CHART_SETTINGS, &kHistorySettings});
  gEasyPageTree[kFanPreview].properties.push_back({GUI_PROP_CHART_SETTINGS, &kFanCurveSettings});
}

void BuildEasyFanRows() {
  for (size_t fan = 0; fan < std::min(gBoardServices.easyPageFanCount, std::size(kFanReadings)); ++fan) {
    SetupItemNode& row = AppendRow(gEasyPageTree[kFanList], {kFanRow, kFanList, GUI_TYPE_IMAGE}, kLayout);
    AppendRow(row, {kFanSpinner, kFanRow, GUI_TYPE_BUSY_SPINNER}, kLayout);
    AppendRow(row, {kFanName, kFanRow, GUI_TYPE_TEXT_LABEL, kFanReadings[fan].name}, kLayout);
    AppendRow(row, {kFanSpeed, kFanRow, GUI_TYPE_TEXT_LABEL, StringId::kNoReading}, kLayout);
  }
}

void StartLiveReadings() {
  for (const auto read : kReadings) read();
  gEasyTickIndex = 0;
}

void OnEasyPageTick() {
  kReadings[gEasyTickIndex]();
  gEasyTickIndex = (gEasyTickIndex + 1) % std::size(kReadings);
}

void StopLiveReadings() {
  for (const auto& row : gEasyPageTree[kFanList].children) {
    if (CBusySpinner* spinner = SpinnerOf(*row)) spinner->SetRunning(false);
  }
}

// Without the stored settings the CPU fan's table holds the built-in curve, which is no one's choice.
void RefreshEasyFanChart() {
  if (!gEasyPageTree.root()) return;
  const bool unreadable = AreFanSettingsUnreadable();
  SetItemState(gEasyPageTree[kFanPreview], unreadable ? DisplayState::kHidden : DisplayState::kNormal);
  SetItemState(gEasyPageTree[kFanPreviewNote], unreadable ? DisplayState::kNormal : DisplayState::kHidden);
  auto* chart = gEasyPageTree[kFanPreview].Widget<CMiniChart>();
  if (!chart) return;
  chart->SetProfileBlock(ScaleFanTableToChart(CurrentFanTable(FanCurveType::kCpu),
                                              {ScaleX(kFanPreviewPlotWidth), ScaleY(kFanPreviewPlotHeight)}));
}

}  // namespace zentor
