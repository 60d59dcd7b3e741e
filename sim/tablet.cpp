#include "sim/tablet.h"

#include <algorithm>

#include "efi/protocols/usb_io.h"
#include "sim/firmware.h"
#include "sim/screen.h"

namespace sim {
namespace {

using efi::UsbIo;

constexpr int kAxisRange = 0x8000;

struct [[gnu::packed]] Report {
  Button button;
  uint16_t x;
  uint16_t y;
  int8_t wheel;
};

Report gReport{.x = kAxisRange / 2, .y = kAxisRange / 2};
UsbIo::TransferCallback gListener = nullptr;
void* gListenerContext = nullptr;

void Send(Report report) {
  if (gListener) IgnoreError(gListener(&report, sizeof report, gListenerContext, 0));
}

// The middle of the pixel.
uint16_t ToAxis(int pixel, int size) {
  return (std::clamp(pixel, 0, size - 1) * 2 + 1) * (kAxisRange / 2) / size;
}

Status EFIAPI AsyncInterruptTransfer(UsbIo*, uint8_t, bool start, size_t, size_t,
                                     UsbIo::TransferCallback callback, void* context) {
  gListener = start ? callback : nullptr;
  gListenerContext = context;
  return EFI_SUCCESS;
}

Status EFIAPI GetDeviceDescriptor(UsbIo*, efi::UsbDeviceDescriptor* descriptor) {
  *descriptor = {.length = sizeof *descriptor, .configurationCount = 1};
  return EFI_SUCCESS;
}

Status EFIAPI GetInterfaceDescriptor(UsbIo*, efi::UsbInterfaceDescriptor* descriptor) {
  *descriptor = {
      .length = sizeof *descriptor, .endpointCount = 1, .interfaceClass = efi::kUsbHumanInterfaceClass};
  return EFI_SUCCESS;
}

Status EFIAPI GetEndpointDescriptor(UsbIo*, uint8_t, efi::UsbEndpointDescriptor* descriptor) {
  *descriptor = {
      .length = sizeof *descriptor, .address = 0x81, .attributes = 3, .maxPacketSize = 8, .interval = 4};
  return EFI_SUCCESS;
}

UsbIo gTablet{.AsyncInterruptTransfer = AsyncInterruptTransfer,
              .GetDeviceDescriptor = GetDeviceDescriptor,
              .GetInterfaceDescriptor = GetInterfaceDescriptor,
              .GetEndpointDescriptor = GetEndpointDescriptor};

}  // namespace

void MovePointer(int x, int y) {
  gReport.x = ToAxis(x, GetScreen().width);
  gReport.y = ToAxis(y, GetScreen().height);
  Send(gReport);
}

void HoldButton(Button button) {
  gReport.button = button;
  Send(gReport);
}

void TurnWheel(int8_t direction) { Send({gReport.button, gReport.x, gReport.y, direction}); }

void ProvideTablet() {
  Handle handle = nullptr;
  MustInstall(handle, UsbIo::kGuid, &gTablet);
}

}  // namespace sim
