// The Tuning tab: clocks, memory timings and voltages. Setup knows some prompts by their string ids: it makes
// them the default favourites, or shows the live value beside them.
#include "base/format.h"
#include "board/forms/main_forms.h"

namespace board {
namespace {

using efi::IfrType;

// "Auto", then `count` values from `first` on.
std::vector<Text> AutoOrSteps(std::u16string_view format, int first, int step, int count) {
  std::vector<Text> choices = {u"Auto"};
  for (int i = 0; i < count; ++i) choices.push_back(zentor::Format(format, first + i * step));
  return choices;
}

void WriteMemoryTimingPage(MainForms& forms) {
  const Text help = u"In memory clocks. Lower is faster, but may be unstable.";
  const auto clocks = AutoOrSteps(u"%d", 12, 1, 11);
  forms.Subtitle(u"Primary Timings");
  forms.Choice({{2007, u"CAS Latency"}, help, FIELD(SetupSettings, memoryTimings[0])}, clocks);
  forms.Choice({{2130, u"RAS to CAS Read Delay"}, help, FIELD(SetupSettings, memoryTimings[1])}, clocks);
  forms.Choice({{2011, u"RAS Precharge Time"}, help, FIELD(SetupSettings, memoryTimings[2])}, clocks);
  forms.Choice({{2013, u"RAS Active Time"}, help, FIELD(SetupSettings, memoryTimings[3])},
               AutoOrSteps(u"%d", 28, 2, 8));
  forms.Choice({u"Command Rate", help, FIELD(SetupSettings, commandRate)}, AutoOrSteps(u"%dT", 1, 1, 2));
}

void WriteClocks(MainForms& forms) {
  constexpr uint16_t kManual = 1;
  const QuestionId tuner = forms.Choice({{0x07B7, u"Overclock Tuner"},
                                         u"Manual lets you set the base clock yourself.",
                                         FIELD(SetupSettings, overclockTuner),
                                         efi::kIfrQuestionCallback},
                                        {u"Auto", u"Manual", u"Memory Profile"});
  forms.SuppressIf(!Equals(tuner, kManual), [&] {
    forms.Value({u"Base Clock (MHz)", u"Processor, memory and PCI Express clocks all follow it. 96 to 118.",
                 FIELD(SetupSettings, baseClock)},
                {.minimum = 96, .maximum = 118, .standard = 100, .type = IfrType::kUint16});
  });
  forms.Choice({{0x07E5, u"Memory Speed"},
                u"Auto takes the speed that the modules declare.",
                FIELD(SetupSettings, memoryFrequency)},
               {u"Auto", u"DDR4-2133", u"DDR4-2400", u"DDR4-2666", u"DDR4-2933", u"DDR4-3200", u"DDR4-3600"});
  forms.Choice({u"CPU Core Ratio", u"The processor runs at this multiple of the base clock.",
                FIELD(SetupSettings, coreRatio)},
               AutoOrSteps(u"%dx", 30, 2, 9));
  forms.Toggle({u"Automatic Tuning", u"Raises the clocks as far as the cooling allows.",
                FIELD(OverclockSettings, autoTuning)},
               false);
  forms.Toggle({u"Power Saving Mode", u"Lowers voltages while the load is light.",
                FIELD(OverclockSettings, powerSaving)},
               false);
}

void WriteVoltages(MainForms& forms) {
  enum : uint16_t { kAuto, kManual, kOffset };
  const QuestionId mode = forms.Choice({{0x072F, u"CPU Core Voltage"},
                                        u"A fixed voltage, or an offset to the processor's own.",
                                        FIELD(SetupSettings, coreVoltageMode)},
                                       {u"Auto", u"Manual", u"Offset"});
  forms.SuppressIf(!Equals(mode, kManual), [&] {
    forms.Value({{0x0733, u"Core Voltage (mV)"},
                 u"800 to 1500, in steps of 5.",
                 FIELD(SetupSettings, manualCoreVoltage)},
                {.minimum = 800, .maximum = 1500, .step = 5, .standard = 1200, .type = IfrType::kUint16});
  });
  forms.SuppressIf(!Equals(mode, kOffset), [&] {
    forms.Choice({{0x0732, u"Offset Sign"},
                  u"Whether the offset is added or subtracted.",
                  FIELD(SetupSettings, voltageOffsetSign)},
                 {u"+", u"-"});
    forms.Value(
        {{0x0736, u"Voltage Offset (mV)"}, u"0 to 300, in steps of 5.", FIELD(SetupSettings, voltageOffset)},
        {.maximum = 300, .step = 5, .standard = 0, .type = IfrType::kUint16});
  });
  forms.GrayOutIf(Equals(mode, kAuto), [&] {
    forms.Choice({{0x0739, u"Load-Line Calibration"},
                  u"Counters the voltage drop under load.",
                  FIELD(SetupSettings, loadLine)},
                 {u"Auto", u"Low", u"Medium", u"High"});
  });
  forms.Value(
      {u"Voltage Curve Offset", u"Shifts the voltage of every frequency step. -30 to 30; use + and -.",
       FIELD(SetupSettings, curveOffset)},
      {.minimum = static_cast<uint8_t>(-30),
       .maximum = 30,
       .standard = 0,
       .display = efi::IfrDisplay::kSigned});
  forms.Choice({{0x0792, u"DRAM Voltage"},
                u"Fast memory modules may need more than 1.20 V.",
                FIELD(SetupSettings, dramVoltage)},
               AutoOrSteps(u"1.%d V", 20, 5, 6));
}

}  // namespace

void WriteTuningTab(MainForms& forms) {
  constexpr uint8_t kNormalProfile = 1;
  forms.SetFactoryBytes(FIELD(SetupSettings, tuningProfile), zentor::BytesOf(kNormalProfile));
  WriteClocks(forms);
  forms.Choice({u"Kalvex Profile", u"Runs the memory at one of the faster settings that its modules offer.",
                FIELD(SetupSettings, dramProfile)},
               {u"Disabled", u"Profile#1", u"Profile#2"});
  forms.SubPage(kMemoryTimingForm, u"DRAM Timing Control", u"The delays of the memory modules.",
                [&forms] { WriteMemoryTimingPage(forms); });
  forms.Separator();
  WriteVoltages(forms);
}

}  // namespace board
