#include "frontend/pages/hardware_monitor.h"

#include "data/layouts/hardware_monitor.h"
#include "data/string_ids.h"
#include "frontend/item_update.h"
#include "frontend/page_rows.h"
#include "frontend/pointer_source.h"
#include "platform/board/board_services.h"

namespace zentor {
namespace {

using namespace layouts::hardware_monitor;

struct Sensor {
  StringId name;
  BoardText reading;
};

struct SensorGroup {
  StringId title;
  std::span<const Sensor> sensors;
};

constexpr Sensor kCpuSensors[] = {
    {StringId::kMonitorCpuFrequency, BoardText::kCpuClock},
    {StringId::kMonitorTemperature, BoardText::kCpuTemperature},
    {StringId::kMonitorReferenceClock, BoardText::kReferenceClock},
    {StringId::kMonitorRatio, BoardText::kCpuRatio},
    {StringId::kMonitorCoreVoltage, BoardText::kCoreVoltage},
};
constexpr Sensor kMemorySensors[] = {
    {StringId::kMonitorMemoryFrequency, BoardText::kMemoryClock},
    {StringId::kMonitorMemoryVoltage, BoardText::kMemoryVoltage},
    {StringId::kMonitorCapacity, BoardText::kMemorySize},
};
constexpr Sensor kRailSensors[] = {
    {StringId::kMonitorRail12, BoardText::kRail12Voltage},
    {StringId::kMonitorRail5, BoardText::kRail5Voltage},
    {StringId::kMonitorRail3, BoardText::kRail3Voltage},
};
constexpr SensorGroup kGroups[] = {
    {StringId::kMonitorCpu, kCpuSensors},
    {StringId::kMonitorMemory, kMemorySensors},
    {StringId::kMonitorVoltage, kRailSensors},
};

// The labels of the readings, with the sensor as their argument.
std::vector<SetupItemNode*> gReadingLabels;
size_t gHwMonitorRow = 0;

// A sensor that does not answer keeps its last reading.
void ReadSensor(SetupItemData& label) {
  const std::optional<BoardInfoText> reading = GetMainPageInfoText(static_cast<BoardText>(label.argument));
  if (reading && !reading->text.empty()) label.value = reading->text;
}

// A sensor is slow to read, so a tick reads one; the labels change together when all have been read.
void OnHardwareMonitorTick() {
  if (IsPointerBusy()) return;
  if (gHwMonitorRow == gReadingLabels.size()) {
    for (SetupItemNode* label : gReadingLabels) RefreshNodeTree(*label);
    gHwMonitorRow = 0;
  }
  ReadSensor(gReadingLabels[gHwMonitorRow++]->item);
}

void AddCell(SetupItemNode& list, const Sensor& sensor, bool wide) {
  SetupItemNode& cell = AppendRow(list, {wide ? kWideCell : kCell, kList, GUI_TYPE_PAGE_CONTAINER}, kLayout);
  AppendRow(cell, {wide ? kWideName : kName, cell.id, GUI_TYPE_TEXT_LABEL, sensor.name}, kLayout);
  SetupItemNode& reading = AppendRow(
      cell, {wide ? kWideReading : kReading, cell.id, GUI_TYPE_TEXT_LABEL, StringId::kMonitorNoReading},
      kLayout);
  reading.item.argument = static_cast<uint32_t>(sensor.reading);
  ReadSensor(reading.item);  // so that the panel is complete when it first appears
  gReadingLabels.push_back(&reading);
}

void AddGroup(SetupItemNode& list, const SensorGroup& group) {
  AppendRow(list, {kDivider, kList, GUI_TYPE_SEPARATOR}, kLayout);
  AppendRow(list, {kGroupTitle, kList, GUI_TYPE_TEXT_LABEL, group.title}, kLayout);
  const bool lastIsAlone = group.sensors.size() % 2 != 0;
  for (const Sensor& sensor : group.sensors)
    AddCell(list, sensor, lastIsAlone && &sensor == &group.sensors.back());
}

}  // namespace

void BuildHardwareMonitorPanel(SetupItemNode& page) {
  gReadingLabels.clear();
  gHwMonitorRow = 0;
  SetupItemNode& panel = AppendRow(
      page, {kPanel, kNoNode, GUI_TYPE_PAGE_CONTAINER, {}, {.timer = OnHardwareMonitorTick}}, kLayout);
  AppendRow(panel, {kIcon, kPanel, GUI_TYPE_IMAGE}, kLayout);
  AppendRow(panel, {kTitle, kPanel, GUI_TYPE_TEXT_LABEL, StringId::kHardwareMonitor}, kLayout);
  SetupItemNode& list = AppendRow(panel, {kList, kPanel, GUI_TYPE_PANEL_CONTAINER}, kLayout);
  for (const SensorGroup& group : kGroups) AddGroup(list, group);
}

}  // namespace zentor
