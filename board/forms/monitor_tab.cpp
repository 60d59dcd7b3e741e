// The Monitor tab: live sensor readings, and the control of the two fan channels.
#include "board/forms/main_forms.h"
#include "board/forms/readings.h"

namespace board {
namespace {

using zentor::FanChannelSettings;

void WriteFanChannel(MainForms& forms, size_t offset, const Text& mode, const Text& profile,
                     const Text& limit) {
  enum : uint16_t { kFullSpeed, kAutomatic };
  const auto field = [&](size_t member) { return forms.StoreOf<FanSettings>().At(offset + member); };
  forms.SetFactoryBytes(field(0), zentor::BytesOf(FanChannelSettings()));
  const QuestionId control =
      forms.Choice({mode, u"How the fan's speed is regulated. Disabled runs it at full speed.",
                    field(offsetof(FanChannelSettings, mode))},
                   {u"Disabled", u"Auto", u"DC Mode", u"PWM Mode"}, kAutomatic);
  forms.SuppressIf(Equals(control, kFullSpeed), [&] {
    forms.Choice({profile, u"Press F6 to draw a manual curve.", field(offsetof(FanChannelSettings, profile))},
                 {u"Standard", u"Silent", u"Turbo", u"Manual"});
    forms.Choice(
        {limit, u"A slower fan is shown as a warning.", field(offsetof(FanChannelSettings, lowerLimitCode))},
        {u"Ignore", u"200 RPM", u"300 RPM", u"400 RPM", u"500 RPM", u"600 RPM"}, 1);
  });
}

void WriteFanPage(MainForms& forms) {
  WriteFanChannel(forms, offsetof(FanSettings, cpu), u"CPU Fan Control", u"CPU Fan Profile",
                  u"CPU Fan Low Limit");
  forms.Separator();
  WriteFanChannel(forms, offsetof(FanSettings, chassis), u"Chassis Fan Control", u"Chassis Fan Profile",
                  u"Chassis Fan Low Limit");
}

}  // namespace

// A reading is a one-of whose hidden third option carries the text to show; the driver keeps that up to date.
void WriteMonitorTab(MainForms& forms) {
  forms.SetFactoryBytes(forms.StoreOf<FanPresets>().At(0), zentor::BytesOf(zentor::kDefaultFanCurveConfig));
  for (uint16_t i = 0; i < std::size(kReadings); ++i) {
    forms.Choice(
        {.prompt = kReadings[i].name,
         .help = u"Choose Ignore for a sensor that is not connected.",
         .storage = forms.StoreOf<SetupSettings>().At(offsetof(SetupSettings, monitored) + i),
         .flags = efi::kIfrQuestionCallback,
         .id = static_cast<QuestionId>(kFirstReadingQuestion + i)},
        {u"Monitor", u"Ignore", {static_cast<uint16_t>(kFirstReadingString + i), u"[:Y,03,W,,,,]N/A"}});
  }
  forms.Separator();
  forms.SubPage(kFanForm, u"Fan Configuration", u"Control modes, profiles and warning limits.",
                [&forms] { WriteFanPage(forms); });
}

}  // namespace board
