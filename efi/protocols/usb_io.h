// USB I/O: one interface of a USB device, with its descriptors and transfers.
#pragma once

#include "efi/types.h"

namespace efi {

inline constexpr uint8_t kUsbHumanInterfaceClass = 3;

struct [[gnu::packed]] UsbDeviceDescriptor {
  uint8_t length;
  uint8_t descriptorType;
  uint16_t usbVersion;
  uint8_t deviceClass;
  uint8_t deviceSubClass;
  uint8_t deviceProtocol;
  uint8_t maxPacketSize;
  uint16_t vendorId;
  uint16_t productId;
  uint16_t deviceVersion;
  uint8_t manufacturerString;
  uint8_t productString;
  uint8_t serialNumberString;
  uint8_t configurationCount;
};
static_assert(sizeof(UsbDeviceDescriptor) == 18);

struct UsbInterfaceDescriptor {
  uint8_t length;
  uint8_t descriptorType;
  uint8_t interfaceNumber;
  uint8_t alternateSetting;
  uint8_t endpointCount;
  uint8_t interfaceClass;
  uint8_t interfaceSubClass;
  uint8_t interfaceProtocol;
  uint8_t interfaceString;
};
static_assert(sizeof(UsbInterfaceDescriptor) == 9);

struct [[gnu::packed]] UsbEndpointDescriptor {
  uint8_t length;
  uint8_t descriptorType;
  uint8_t address;
  uint8_t attributes;
  uint16_t maxPacketSize;
  uint8_t interval;
};
static_assert(sizeof(UsbEndpointDescriptor) == 7);

struct UsbIo {
  static constexpr Guid kGuid = "2B2F68D6-0CD2-44CF-8E8B-BBA20B1B5B75"_guid;
  using TransferCallback = Status(EFIAPI*)(void* data, size_t size, void* context, uint32_t result);
  void* controlTransfer;
  void* bulkTransfer;
  Status(EFIAPI* AsyncInterruptTransfer)(UsbIo* self, uint8_t endpoint, bool start, size_t intervalMs,
                                         size_t size, TransferCallback callback, void* context);
  void* syncInterruptTransfer;
  void* isochronousTransfer;
  void* asyncIsochronousTransfer;
  Status(EFIAPI* GetDeviceDescriptor)(UsbIo* self, UsbDeviceDescriptor* descriptor);
  void* getConfigDescriptor;
  Status(EFIAPI* GetInterfaceDescriptor)(UsbIo* self, UsbInterfaceDescriptor* descriptor);
  Status(EFIAPI* GetEndpointDescriptor)(UsbIo* self, uint8_t index, UsbEndpointDescriptor* descriptor);
  // The caller frees `text`.
  Status(EFIAPI* GetStringDescriptor)(UsbIo* self, uint16_t language, uint8_t index, char16_t** text);
  Status(EFIAPI* GetSupportedLanguages)(UsbIo* self, uint16_t** languages, uint16_t* size);
  void* portReset;
};

}  // namespace efi
