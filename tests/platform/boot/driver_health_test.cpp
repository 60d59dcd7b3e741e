/*
 * Checks how the driver health pages name drivers and controllers and act on the state they
 * report. The fixture is itself the health protocol: Report answers from `states`, and Repair
 * changes an entry there. A test sets the states, builds the controller list, and then handles one
 * entry by its index, where 0 is the controller and 1 and 2 are its children. BoxRecorder answers
 * for the user, with 0 for consent and 1 for refusal.
 */
#include "include/driver_health.h"

#include <map>

#include "base/format.h"
#include "efi/handles.h"
#include "efi/pool.h"
#include "efi/protocols/driver_health.h"
#include "engine/hii_strings.h"
#include "engine/setup_tables.h"
#include "sim/handles.h"
#include "sim/platform.h"
#include "tests/platform/boot/boot_test.h"

namespace zentor {
namespace {

using efi::Handle;
using enum efi::HealthStatus;

// One controller with two children, which always has something to say.
class DriverHealthTest : public BootTest, protected efi::DriverHealth {
 protected:
  DriverHealthTest() {
    machine.LoadDriver();
    // Leaves the fixture as the only provider of the protocol, so its driver has index 0.
    sim::RemoveProtocol(kGuid);
    // Installing a marker protocol on a null handle creates the handle.
    for (Handle* handle : {&controller, &first, &second})
      IgnoreError(efi::Install(*handle, Guid{1}, nullptr));
    // A null child stands for the controller itself.
    states = {{nullptr, kHealthy}, {first, kHealthy}, {second, kHealthy}};
    message = AddHiiStringAllLanguages(gEngineHiiHandle, u"Battery low");
    GetHealthStatus = Report;
    // The repair does not end in a healthy state but asks for configuration, so the tests can
    // follow the step from a repair to the driver's form.
    Repair = [](efi::DriverHealth* self, Handle, Handle child, void*) EFIAPI {
      static_cast<DriverHealthTest*>(self)->states[child] = kConfigurationRequired;
      return EFI_SUCCESS;
    };
    IgnoreError(efi::Install<efi::DriverHealth>(driver, *this));
  }

  static Status EFIAPI Report(efi::DriverHealth* self, Handle controller, Handle child,
                              efi::HealthStatus* state, efi::HealthMessage** messages, efi::HiiHandle* form) {
    auto& test = *static_cast<DriverHealthTest*>(self);
    // A null controller asks about the driver as a whole and is accepted. The lookup with
    // contains() comes first because operator[] would add an unknown child as a new entry.
    if ((controller && controller != test.controller) || !test.states.contains(child)) return EFI_UNSUPPORTED;
    *state = test.states[child];
    // An empty entry ends the list. The list goes out as a pool copy, since this array is gone
    // once the function returns.
    const efi::HealthMessage list[] = {{gEngineHiiHandle, 0xFFFF}, {gEngineHiiHandle, test.message}, {}};
    *messages = static_cast<efi::HealthMessage*>(efi::PoolCopy(BytesOf(list)));
    *form = test.formSet;
    return EFI_SUCCESS;
  }

  Handle driver = nullptr, controller = nullptr, first = nullptr, second = nullptr;
  std::map<Handle, efi::HealthStatus> states;
  uint16_t message = 0;
  const efi::HiiHandle formSet = reinterpret_cast<efi::HiiHandle>(0x1234);
  ControlRecord row{.page = 3};
};

TEST_F(DriverHealthTest, ListsTheControllerAndThenItsChildren) {
  states[first] = kFailed;
  // A value with no name of its own: the entry is listed, but without a status text.
  states[second] = efi::HealthStatus{77};
  const auto number = [](Handle handle) { return reinterpret_cast<uintptr_t>(handle); };
  // The driver still reads Healthy, because Report looks up the null child here and not the failed
  // one.
  EXPECT_EQ(GetDriverHealthDriverName(0), Format(u"Driver At Handle %x     Healthy", number(driver)));
  EXPECT_FALSE(GetDriverHealthDriverName(1));

  ASSERT_EQ(BuildDriverHealthControllerList(0), EFI_SUCCESS);
  EXPECT_EQ(efi::ReadStoredValue<uint64_t>(variables::kHealthControllerCount).value(), 3u);
  EXPECT_EQ(GetDriverHealthControllerName(1),
            Format(u"Controller %x Child %x     Failed", number(controller), number(first)));
  EXPECT_EQ(GetDriverHealthControllerName(2),
            Format(u"Controller %x Child %x", number(controller), number(second)));
  EXPECT_FALSE(GetDriverHealthControllerName(3));
}

TEST_F(DriverHealthTest, ARepairCanLeadOnToTheDriversForm) {
  const BoxRecorder boxes;
  auto page = std::make_shared<PageRecord>();
  page->formSet = formSet;
  // A page's number is its index in gPageList, so it is taken before the page is appended.
  page->number = gPageList.size();
  page->hiddenFromMenu = true;
  gPageList.push_back(page);
  states[first] = kRepairRequired;
  ASSERT_EQ(BuildDriverHealthControllerList(0), EFI_SUCCESS);

  // The message is shown, Repair turns kRepairRequired into kConfigurationRequired, and the row
  // then leads to the page with the driver's form set, which gets page 3 as its parent.
  ProcessDriverHealthController(row, 1);
  EXPECT_THAT(boxes.texts, ElementsAre(u"Battery low\n"));
  EXPECT_EQ(row.targetPage, page->number);
  EXPECT_EQ(page->parent, row.page);
  EXPECT_FALSE(page->hiddenFromMenu);
}

TEST_F(DriverHealthTest, AReconnectNeedsConsent) {
  // Static because the replaced service is a function without captures.
  static std::vector<Handle> connected;
  gBS->ConnectController = [](Handle handle, Handle*, const efi::DevicePathNode*, bool) EFIAPI {
    connected.push_back(handle);
    return EFI_SUCCESS;
  };
  BoxRecorder boxes;
  states[first] = kReconnectRequired;
  ASSERT_EQ(BuildDriverHealthControllerList(0), EFI_SUCCESS);

  boxes.answer = 1;
  ProcessDriverHealthController(row, 1);
  EXPECT_THAT(connected, IsEmpty());
  boxes.answer = 0;
  ProcessDriverHealthController(row, 1);
  // The child asked for the reconnect, but it is the controller that is connected again.
  EXPECT_THAT(connected, ElementsAre(controller));
}

TEST_F(DriverHealthTest, ARebootNeedsConsentAndRepairsWhatIsWaiting) {
  BoxRecorder boxes;
  states[first] = kRebootRequired;
  states[second] = kRepairRequired;
  ASSERT_EQ(BuildDriverHealthControllerList(0), EFI_SUCCESS);

  boxes.answer = 1;
  EXPECT_TRUE(machine.Call([this] { ProcessDriverHealthController(row, 1); }));
  EXPECT_EQ(states[second], kRepairRequired);

  boxes.answer = 0;
  // The result is not checked, as a reset is expected to cut the call short.
  machine.Call([this] { ProcessDriverHealthController(row, 1); });
  EXPECT_EQ(sim::GetPlatform().reset, efi::ResetType::kCold);
  // Entry 1 was handled, yet the repair waiting on the second child was done as well before the
  // reset.
  EXPECT_NE(states[second], kRepairRequired);
}

}  // namespace
}  // namespace zentor
