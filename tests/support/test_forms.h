// A form set that a test writes, and the driver behind it, on a machine where the engine is running.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "board/form_driver.h"
#include "engine/setup_tables.h"

namespace zentor {

inline constexpr Guid kTestFormSet = "0A1B2C3D-1111-4222-8333-444455556666"_guid;

// Its store "Test" starts as 64 zero bytes.
class TestForms : public board::FormDriver {
 public:
  explicit TestForms(const Guid& guid = kTestFormSet, const Guid& classGuid = efi::kPlatformSetupClassGuid);
  ~TestForms() override;

  // Publishes `ifr` and sets the engine up as entering setup does.
  void Open();
  // Starts `ifr` over, for a new version of the forms.
  void Rewrite();

  Bytes Stored() const;
  void Store(size_t offset, std::initializer_list<uint8_t> bytes) const;

  // Both end the test when there is none.
  PageRecord& Page(uint16_t formId) const;
  ControlRecord& Control(std::u16string_view prompt) const;

  board::IfrBuilder ifr;
  board::VarStore store;
  std::function<Status(Call& call)> onCallback;

 private:
  Status OnCallback(Call& call) override;

  Guid classGuid_;
};

// Makes the post manager's info box return at once, and lists "title: message" of each box asked for.
std::vector<std::u16string>& RecordInfoBoxes();

}  // namespace zentor
