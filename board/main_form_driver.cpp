#include "board/main_form_driver.h"

#include "base/byte_writer.h"
#include "base/format.h"
#include "base/text.h"
#include "board/board.h"
#include "board/form_driver.h"
#include "board/forms/main_forms.h"
#include "board/languages.h"
#include "board/live_texts.h"
#include "board/profile_serializer.h"
#include "include/board_items.h"

namespace board {
namespace {

using efi::Status;
using zentor::BoardItem;

constexpr efi::VariableName kStandardDefaults{u"StdDefaults", "4599D26F-1A11-49B8-B91F-858745CFF824"_guid};

void WriteIfMissing(const efi::VariableName& variable, efi::ByteSpan value) {
  if (efi::ReadStored(variable).absent()) IgnoreError(efi::WriteVariable(variable, efi::kNvBs, value));
}

void AppendNvarRecord(zentor::ByteWriter& store, const MainForms::FactoryVariable& variable) {
  constexpr size_t kHeaderSize = 10;
  constexpr uint32_t kNoLaterVersion = 0xFFFFFF;
  constexpr uint32_t kValidWithGuidAndAsciiName = 0x86;
  zentor::ByteWriter body;
  body.Write(variable.name.vendor).Asciiz(zentor::Narrow(variable.name.name)).Append(variable.value);
  store.Ascii("NVAR")
      .U16(kHeaderSize + body.size())
      .U32(kValidWithGuidAndAsciiName << 24 | kNoLaterVersion)
      .Append(body.bytes());
}

Bytes BoardItems() {
  Bytes items(zentor::kBoardItemControlSize);
  for (const BoardItem item : {BoardItem::kBootMenuInEasyMode, BoardItem::kShowHotKeyHint,
                               BoardItem::kShowMasterPassword, BoardItem::kInternetUpdate}) {
    items[static_cast<size_t>(item)] = std::byte{1};
  }
  return items;
}

void WriteFactorySettings(const MainForms& forms) {
  zentor::ByteWriter defaults;
  for (const auto& [id, variable] : forms.factorySettings()) {
    WriteIfMissing(variable.name, variable.value);
    AppendNvarRecord(defaults, variable);
  }
  WriteIfMissing(kStandardDefaults, defaults.bytes());
  WriteIfMissing(zentor::kBoardItemControl, BoardItems());
}

class MainFormDriver : public FormDriver {
 protected:
  Status OnCallback(Call& call) override {
    if (call.action == efi::BrowserAction::kChanged)
      Log(zentor::Format("board: question %04X changed", call.question));
    if (call.action == efi::BrowserAction::kChanging && call.question == kUserProfileQuestion)
      IgnoreError(LaunchUserProfile());
    RefreshReading(*this, call);
    return FormDriver::OnCallback(call);
  }
};

MainFormDriver gDriver;

}  // namespace

void InstallMainFormDriver() {
  MainForms forms;
  AddTranslations(forms);
  WriteFactorySettings(forms);
  if (Succeeded(gDriver.Publish(forms))) WriteInventoryTexts(gDriver);
}

}  // namespace board
