#include "board/pointer_device.h"

#include <algorithm>
#include <array>

#include "base/byte_reader.h"
#include "efi/event.h"
#include "efi/handles.h"
#include "efi/protocols/usb_io.h"
#include "include/protocols/pointer_device.h"

namespace board {
namespace {

using efi::Status;
using zentor::PointerButtonCode;
using Device = zentor::PointerDeviceProtocol;

constexpr uint32_t kAxisRange = 0x8000;
constexpr uint8_t kLeftButton = 1, kRightButton = 2, kThirdButton = 4;

struct [[gnu::packed]] Report {
  uint8_t buttons = 0;
  uint16_t x = kAxisRange / 2;
  uint16_t y = kAxisRange / 2;
  int8_t wheel = 0;
};

// Reports arrive in an event function and wait here, so that a click during a slow frame is not lost.
class ReportQueue {
 public:
  void Push(const Report& report) {
    if (count_ == reports_.size() || (count_ > 0 && lastWasMove_ && IsMove(report))) --count_;
    lastWasMove_ = IsMove(report);
    reports_[count_++] = last_ = report;
  }

  // The next report; with none waiting, the last one at rest.
  Report Pop() {
    const efi::TplGuard guard(TPL_NOTIFY);
    if (count_ == 0) return {last_.buttons, last_.x, last_.y};
    const Report first = reports_[0];
    std::rotate(reports_.begin(), reports_.begin() + 1, reports_.begin() + count_--);
    return first;
  }

  void Clear() { count_ = 0; }
  bool empty() const { return count_ == 0; }

 private:
  bool IsMove(const Report& report) const { return report.buttons == last_.buttons && report.wheel == 0; }

  std::array<Report, 32> reports_;
  size_t count_ = 0;
  Report last_;
  bool lastWasMove_ = false;
};

ReportQueue gReports;
Report gCurrent;
uint32_t gWidth = 1024, gHeight = 768;

Status EFIAPI OnReport(void* data, size_t size, void*, uint32_t result) {
  zentor::ByteReader in(zentor::BytesAt(data, data && result == 0 ? size : 0));
  const auto report = in.Read<Report>();
  if (in.ok()) gReports.Push(report);
  return EFI_SUCCESS;
}

// A tablet is a human-interface device that is neither a boot keyboard nor a boot mouse.
void ListenIfTablet(efi::UsbIo& usb) {
  efi::UsbInterfaceDescriptor interface;
  efi::UsbEndpointDescriptor endpoint;
  if (Failed(usb.GetInterfaceDescriptor(&usb, &interface)) ||
      interface.interfaceClass != efi::kUsbHumanInterfaceClass || interface.interfaceProtocol != 0 ||
      Failed(usb.GetEndpointDescriptor(&usb, 0, &endpoint))) {
    return;
  }
  IgnoreError(usb.AsyncInterruptTransfer(&usb, endpoint.address, true, endpoint.interval,
                                         endpoint.maxPacketSize, OnReport, nullptr));
}

// A turn of the wheel is a state that must end before the next notch can count.
Status EFIAPI Refresh(Device*) {
  gCurrent = gCurrent.wheel != 0 ? Report{gCurrent.buttons, gCurrent.x, gCurrent.y} : gReports.Pop();
  return EFI_SUCCESS;
}

Status EFIAPI SetRange(Device*, uint32_t, uint32_t, uint32_t width, uint32_t height) {
  gWidth = width;
  gHeight = height;
  return EFI_SUCCESS;
}

Status EFIAPI GetPosition(Device*, uint32_t* x, uint32_t* y, uint32_t* z) {
  *x = gCurrent.x % kAxisRange * gWidth / kAxisRange;
  *y = gCurrent.y % kAxisRange * gHeight / kAxisRange;
  *z = 0;
  return EFI_SUCCESS;
}

PointerButtonCode CodeOf(const Report& report) {
  if (report.wheel != 0)
    return report.wheel > 0 ? PointerButtonCode::kWheelUp : PointerButtonCode::kWheelDown;
  if (report.buttons & kLeftButton) return PointerButtonCode::kLeftDown;
  if (report.buttons & kRightButton) return PointerButtonCode::kRightDown;
  return report.buttons & kThirdButton ? PointerButtonCode::kThirdDown : PointerButtonCode::kNone;
}

Status EFIAPI GetButtonState(Device*, PointerButtonCode* code) {
  *code = CodeOf(gCurrent);
  return EFI_SUCCESS;
}

// What the user did while nobody was looking must not be replayed.
template <typename Mode>
Status EFIAPI DropWaitingReports(Device*, Mode) {
  gReports.Clear();
  return EFI_SUCCESS;
}

Status EFIAPI NothingToDo(Device*) { return EFI_SUCCESS; }

// What a real board's device does in the entries that setup never calls is its own affair; here they refuse,
// so that a caller finds no null entry.
Status EFIAPI Unsupported(Device*) { return EFI_UNSUPPORTED; }
void* const kUnsupported = reinterpret_cast<void*>(Unsupported);

uint8_t EFIAPI IsBusy(Device*) { return !gReports.empty() || gCurrent.buttons != 0; }

Device gDevice{.present = 1,
               .Refresh = Refresh,
               .SetRange = SetRange,
               .Start = NothingToDo,
               .Stop = NothingToDo,
               .reserved5 = kUnsupported,
               .GetPosition = GetPosition,
               .reserved7 = kUnsupported,
               .Initialize = DropWaitingReports,
               .GetButtonState = GetButtonState,
               .reserved10 = {kUnsupported, kUnsupported},
               .Release = NothingToDo,
               .reserved13 = {kUnsupported, kUnsupported, kUnsupported},
               .SetPolling = DropWaitingReports,
               .reserved17 = {kUnsupported, kUnsupported},
               .IsBusy = IsBusy,
               .Service = NothingToDo};

}  // namespace

void InstallPointerDevice() {
  for (const efi::Handle handle : efi::HandlesWith<efi::UsbIo>())
    ListenIfTablet(*efi::Open<efi::UsbIo>(handle));
  IgnoreError(efi::Install(gDevice));
}

}  // namespace board
