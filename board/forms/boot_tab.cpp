// The Boot tab: start-up behaviour, the boot, legacy and driver orders, and booting a device at once.
#include "board/forms/main_forms.h"

namespace board {
namespace {

namespace variables = zentor::variables;

// Setup makes one row for each entry, numbers the prompt and supplies the options.
void WriteOrder(MainForms& forms, const efi::VariableName& count, const efi::VariableName& order,
                const Text& prompt, const Text& help) {
  forms.Template(count, [&] {
    forms.OneOf({prompt, help, forms.StoreNamed(order.name).At(0)}, {{u"Disabled"}}, efi::IfrType::kUint16);
  });
}

void WriteBootConfigurationPage(MainForms& forms) {
  forms.Choice({{0x0024, u"Boot Logo Display"},
                u"Shows the logo in place of the start-up messages. Native uses the monitor's resolution.",
                FIELD(EngineSettings, postDisplay)},
               {u"Disabled", u"Full Screen", u"Native"});
  forms.Value({{0x06ED, u"Setup Prompt Timeout"},
               u"Seconds to wait for the setup key. 65535 waits for ever.",
               forms.StoreNamed(variables::kBootTimeout.name).At(0)},
              {.maximum = UINT16_MAX, .standard = 10, .type = efi::IfrType::kUint16});
  forms.Switch({u"NumLock at Start", u"The state of the numeric keypad after power-on.",
                FIELD(SetupSettings, numLock)},
               true);
  forms.Toggle({u"Wait for F1 on Error", u"Stops at a start-up error until F1 is pressed.",
                FIELD(SetupSettings, waitOnError)},
               true);
  forms.Choice({u"Item Tooltips", u"Short hints beside the pointer.", FIELD(SetupSettings, hideTooltips)},
               {u"Enabled", u"Disabled"});
}

}  // namespace

void WriteBootTab(MainForms& forms) {
  const QuestionId fastBoot = forms.Toggle({{0x0026, u"Fast Boot"},
                                            u"Starts only the devices that are needed to boot.",
                                            FIELD(SetupSettings, fastBoot)},
                                           false);
  forms.SuppressIf(Equals(fastBoot, 0), [&] {
    forms.Choice({{0x0922, u"Boot after Power Loss"},
                  u"A normal boot checks every device again.",
                  FIELD(SetupSettings, bootAfterPowerLoss)},
                 {u"Normal Boot", u"Fast Boot"});
  });
  forms.Choice(
      {{0x04C2, u"Setup Mode"}, u"The page on which setup opens.", FIELD(SetupSettings, startInEasyMode)},
      {u"Advanced Mode", u"Brevo Mode"}, 1);
  forms.SubPage(kBootConfigurationForm, u"Boot Configuration", u"The logo and the wait at power-on.",
                [&forms] { WriteBootConfigurationPage(forms); });
  forms.SubPage(kCsmForm, u"Compatibility Support Module", u"Support for systems and cards without UEFI.",
                [&forms] { WriteCsmPage(forms); });
  forms.SubPage(kSecureBootForm, u"Secure Boot", u"Checks the signature of the loader.",
                [&forms] { WriteSecureBootPage(forms); });
  forms.SubPage(kDriverOrderForm, u"Driver Priorities",
                u"The order in which UEFI drivers from drives are loaded.", [&forms] {
                  WriteOrder(forms, variables::kDriverOptionCount, variables::kDriverOrder,
                             u"Driver Option #%d",
                             u"The order in which UEFI drivers from drives are loaded.");
                });

  forms.Subtitle(u"Boot Option Priorities");
  WriteOrder(forms, variables::kBootOptionCount, variables::kBootOrder, u"Boot Option #%d",
             u"The order in which devices are tried.");
  forms.Template(variables::kLegacyGroupCount, [&] {
    forms.Goto({u"Legacy Devices", u"The order of the legacy devices in this group."}, {kLegacyOrderForm});
  });
  forms.ListedPage(kLegacyOrderForm, u"Legacy Devices", [&forms] {
    WriteOrder(forms, variables::kLegacyDeviceCount, variables::kLegacyOrder, u"Boot Option #%d",
               u"The order in which devices are tried.");
  });

  forms.Subtitle(u"Boot Override");
  forms.Template(variables::kBootDeviceCount, [&] {
    forms.Goto({u"Device", u"Starts this device now."}, {kBootForm});
  });
}

}  // namespace board
