// The Advanced tab: processor, buses and onboard devices, followed by the form sets of other drivers.
#include "base/format.h"
#include "board/forms/main_forms.h"

namespace board {
namespace {

namespace variables = zentor::variables;

void WriteCpuPage(MainForms& forms) {
  forms.Info(u"Processor", {}, {kProcessorNameString, u"N/A"});
  forms.Separator();
  forms.Toggle({{0x00C3, u"Virtualization"},
                u"Lets virtual machines use the processor's support for them.",
                FIELD(SetupSettings, virtualization)},
               true);
  forms.Switch({u"Multithreading", u"Two threads on each core.", FIELD(SetupSettings, multithreading),
                efi::kIfrQuestionResetRequired},
               true);
  forms.Switch({u"Idle Power States", u"Lets idle cores sleep.", FIELD(SetupSettings, idleStates)}, true);
  forms.Choice({u"Active Cores", u"The number of cores that the operating system sees.",
                FIELD(SetupSettings, activeCores), efi::kIfrQuestionResetRequired},
               {u"All", u"2", u"4", u"6"});
}

void WritePciPage(MainForms& forms) {
  const QuestionId above4g =
      forms.Toggle({u"Above 4G Decoding", u"Places the memory of 64-bit cards above 4 GB.",
                    FIELD(SetupSettings, above4gDecoding)},
                   false);
  forms.GrayOutIf(Equals(above4g, 0), [&] {
    forms.Toggle({u"Resizable BAR", u"Lets the processor reach all of a graphics card's memory at once.",
                  FIELD(SetupSettings, resizableBar)},
                 false);
  });
  constexpr uint8_t kDisplayOrder[] = {1, 2, 3};
  forms.SetFactoryBytes(FIELD(SetupSettings, displayOrder), zentor::BytesOf(kDisplayOrder));
  forms.OrderedList({u"Display Priority", u"The order in which graphics devices are tried at power-on.",
                     FIELD(SetupSettings, displayOrder)},
                    {{u"PCIEX16_1", 1}, {u"PCIEX16_2", 2}, {u"Integrated", 3}});
}

void WriteSataPage(MainForms& forms) {
  const QuestionId disabled = forms.Choice(
      {u"SATA Controller", u"Turns all SATA ports on or off.", FIELD(SetupSettings, sataDisabled)},
      {u"Enabled", u"Disabled"});
  forms.SuppressIf(Equals(disabled, 1), [&] {
    forms.Choice({u"SATA Mode", u"An installed operating system may not start after a change.",
                  FIELD(SetupSettings, sataMode)},
                 {u"AHCI", u"RAID"});
    forms.Switch({u"Drive Self-Test", u"Warns at power-on of a drive that is about to fail.",
                  FIELD(SetupSettings, smartSelfTest)},
                 true);
    forms.Subtitle(u"Hot Plug");
    for (size_t port = 0; port < sizeof(SetupSettings::sataHotPlug); ++port) {
      const Storage storage = forms.StoreOf<SetupSettings>().At(offsetof(SetupSettings, sataHotPlug) + port);
      forms.Switch({zentor::Format(u"SATA6G_%d", port + 1),
                    u"Allows a drive to be plugged in while the computer runs.", storage},
                   false);
    }
  });
}

void WriteUsbPage(MainForms& forms) {
  forms.Choice({u"Legacy USB Support", u"USB keyboards and drives for systems without a USB driver.",
                FIELD(SetupSettings, legacyUsb)},
               {u"Enabled", u"Disabled", u"Auto"});
  forms.Toggle({u"xHCI Hand-off", u"For systems that do not claim the USB controller themselves.",
                FIELD(SetupSettings, xhciHandOff)},
               true);
}

void WriteOnboardDevicesPage(MainForms& forms) {
  forms.Toggle({u"Audio Controller", u"The motherboard's sound device.", FIELD(SetupSettings, audio)}, true);
  forms.Toggle({u"LAN Controller", u"The motherboard's network port.", FIELD(SetupSettings, lan)}, true);
  forms.Choice({u"Board Lighting", u"When the motherboard's lights are on.", FIELD(SetupSettings, lighting)},
               {u"Always", u"While Running", u"Never"}, 1);
  const QuestionId serial =
      forms.Switch({u"Serial Port", u"The COM header.", FIELD(SetupSettings, serialPort)}, true);
  forms.GrayOutIf(Equals(serial, 0), [&] {
    forms.Choice(
        {u"Serial Port Address", u"Its I/O address and interrupt.", FIELD(SetupSettings, serialAddress)},
        {u"3F8h, IRQ 4", u"2F8h, IRQ 3", u"3E8h, IRQ 4"});
  });
  forms.Value({u"SMBus Address", u"The lighting controller's bus address, in hexadecimal: 8 to 77.",
               FIELD(SetupSettings, smbusAddress)},
              {.minimum = 0x08, .maximum = 0x77, .standard = 0x1F, .display = efi::IfrDisplay::kHex});
  forms.String(
      {u"Asset Tag", u"A name of your choice that inventory tools can read.", FIELD(SetupSettings, assetTag)},
      0, sizeof(SetupSettings::assetTag) / sizeof(char16_t));
}

void WritePowerPage(MainForms& forms) {
  forms.Choice({u"After Power Loss", u"What the computer does when the mains power returns.",
                FIELD(SetupSettings, powerRestore)},
               {u"Stay Off", u"Power On", u"Last State"});
  forms.Toggle({u"Power On by PCI Express", u"Lets a network card wake the computer.",
                FIELD(SetupSettings, wakeOnPcie)},
               false);
  const QuestionId alarm = forms.Toggle({{0x01F9, u"Power On by Alarm"},
                                         u"Starts the computer every day at a set time.",
                                         FIELD(SetupSettings, wakeOnAlarm)},
                                        false);
  forms.SuppressIf(Equals(alarm, 0), [&] {
    forms.Value({u"Alarm Hour", u"0 to 23.", FIELD(SetupSettings, alarmHour)},
                {.maximum = 23, .standard = 7});
    forms.Value({u"Alarm Minute", u"0 to 59.", FIELD(SetupSettings, alarmMinute)},
                {.maximum = 59, .standard = 0});
  });
}

void WriteNetworkPage(MainForms& forms) {
  const QuestionId stack = forms.Toggle(
      {u"Network Stack", u"Needed to boot from the network and to update the BIOS over the internet.",
       FIELD(NetworkSettings, enabled)},
      false);
  forms.SuppressIf(Equals(stack, 0), [&] {
    forms.Toggle(
        {u"IPv4 Network Boot", u"Offers the network as a boot device.", FIELD(NetworkSettings, ipv4Boot)},
        true);
    forms.Toggle(
        {u"IPv6 Network Boot", u"Offers the network as a boot device.", FIELD(NetworkSettings, ipv6Boot)},
        false);
    forms.Value({u"Network Boot Wait Time", u"Seconds in which Esc skips the network boot.",
                 FIELD(NetworkSettings, bootWaitTime)},
                {.maximum = 5, .standard = 0});
  });
}

void WriteDriverHealthPage(MainForms& forms) {
  forms.Template(variables::kHealthDriverCount, [&] {
    forms.Goto({u"Driver", u"The controllers of this driver."}, {kControllerHealthForm});
  });
  forms.ListedPage(kControllerHealthForm, u"Controllers", [&forms] {
    forms.Template(variables::kHealthControllerCount, [&] {
      forms.Goto({u"Controller", u"Repairs the controller if it needs that."}, {kControllerHealthForm});
    });
  });
}

struct Page {
  FormId form;
  const char16_t* title;
  const char16_t* help;
  void (*write)(MainForms&);
};

constexpr Page kPages[] = {
    {kCpuForm, u"CPU Configuration", u"Cores, threads and virtualization.", WriteCpuPage},
    {kTrustedComputingForm, u"Trusted Computing", u"The trusted platform module.", WriteTrustedComputingPage},
    {kPciForm, u"PCI Express Configuration", u"Address space and graphics devices.", WritePciPage},
    {kSataForm, u"SATA Configuration", u"The SATA controller and its ports.", WriteSataPage},
    {kUsbForm, u"USB Configuration", u"USB support before the operating system starts.", WriteUsbPage},
    {kOnboardDevicesForm, u"Onboard Devices", u"Audio, network, lighting and the serial port.",
     WriteOnboardDevicesPage},
    {kPowerForm, u"Power Management", u"What may switch the computer on.", WritePowerPage},
    {kNetworkForm, u"Network Stack Configuration", u"The firmware's network drivers.", WriteNetworkPage},
    {kDriverHealthForm, u"Driver Health", u"The state of the drivers that report one.",
     WriteDriverHealthPage},
};

}  // namespace

void WriteAdvancedTab(MainForms& forms) {
  for (const Page& page : kPages)
    forms.SubPage(page.form, page.title, page.help, [&forms, &page] { page.write(forms); });
  forms.Toggle({{0x0B46, u"Standby Power Saving"},
                u"Cuts the power of USB ports and lights while the computer is off.",
                FIELD(SetupSettings, standbySaving)},
               false);
  forms.Separator();
  forms.Template(variables::kDynamicPageCount, [&] {
    forms.Goto({.prompt = u"Driver",
                .help = u"The settings of another firmware driver.",
                .id = kOtherDriversQuestion},
               {kAdvancedForm});
  });
}

}  // namespace board
