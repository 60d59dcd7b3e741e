// The Main tab: what the machine is, language, clock, and the way to the passwords.
#include "board/forms/main_forms.h"

namespace board {

void WriteMainTab(MainForms& forms) {
  namespace variables = zentor::variables;

  forms.Subtitle(u"BIOS Information");
  forms.Info(u"Motherboard", {}, u"Q610M-ORIOLE");
  forms.Info(u"BIOS Version", {}, u"1201 x64");
  forms.Subtitle(u"CPU Information");
  forms.Info(u"Processor", {}, {kProcessorNameString, u"N/A"});
  forms.Info(u"Speed", {}, {kProcessorSpeedString, u"N/A"});
  forms.Subtitle(u"Memory Information");
  forms.Info(u"Total Memory", {}, {kMemorySizeString, u"N/A"});
  forms.Info(u"Memory Frequency", {}, {kMemorySpeedString, u"N/A"});
  forms.Separator();

  forms.Template(variables::kLanguageList, [&] {
    forms.OneOf({u"System Language", u"The language of setup and of the start-up messages.",
                 forms.StoreNamed(variables::kLanguage.name).At(0)},
                {{u"English"}}, efi::IfrType::kUint16);
  });
  forms.Date({u"System Date", u"The date of the real-time clock. Click the clock at the top to change it."});
  forms.Time({u"System Time", u"The time of the real-time clock. Click the clock at the top to change it."});

  const QuestionId access =
      forms.Hidden(forms.StoreNamed(variables::kSystemAccess.name).At(0), efi::IfrType::kUint8);
  forms.SuppressIf(Equals(access, 1), [&] { forms.Info(u"Access Level", {}, u"Administrator"); });
  forms.SuppressIf(!Equals(access, 1), [&] { forms.Info(u"Access Level", {}, u"User"); });
  forms.SubPage(kSecurityForm, u"Security", u"Passwords for setup, for starting the computer and for drives.",
                [&forms] { WriteSecurityPage(forms); });
}

}  // namespace board
