// The system table with its boot and runtime services, and the globals through which an image reaches them.
#pragma once

#include "efi/types.h"

namespace efi {

struct DevicePathNode;
struct SimpleTextInput;
struct SimpleTextOutput;

struct TableHeader {
  uint64_t signature;
  uint32_t revision;
  uint32_t headerSize;
  uint32_t crc32;
  uint32_t reserved;
};

enum class MemoryType : uint32_t {
  kReserved,
  kLoaderCode,
  kLoaderData,
  kBootServicesCode,
  kBootServicesData,
  kRuntimeServicesCode,
  kRuntimeServicesData,
  kConventional,
  kUnusable,
  kAcpiReclaim,
  kAcpiNvs,
};
enum class AllocateType : uint32_t { kAnyPages, kMaxAddress, kAddress };
inline constexpr size_t kPageSize = 4096;

struct MemoryDescriptor {
  MemoryType type;
  PhysicalAddress physicalStart;
  uint64_t virtualStart;
  uint64_t pageCount;
  uint64_t attributes;
};

inline constexpr uint32_t EVT_TIMER = 0x80000000;
inline constexpr uint32_t EVT_NOTIFY_WAIT = 0x100;
inline constexpr uint32_t EVT_NOTIFY_SIGNAL = 0x200;
inline constexpr uint32_t EVT_SIGNAL_EXIT_BOOT_SERVICES = 0x201;
inline constexpr Guid kExitBootServicesGroup = "27ABF055-B1B8-4C26-8048-748F37BAA2DF"_guid;
inline constexpr Guid kReadyToBootGroup = "7CE88FB3-4BD7-4679-87A8-A8D8DEE50D2B"_guid;

using EventNotify = void(EFIAPI*)(EventHandle event, void* context);
enum class TimerDelay : uint32_t { kCancel, kPeriodic, kRelative };

// Timers count in units of 100 ns.
constexpr uint64_t Milliseconds(uint64_t count) { return count * 10'000; }
constexpr uint64_t Seconds(uint64_t count) { return Milliseconds(count * 1000); }

enum class InterfaceType : uint32_t { kNative };
enum class SearchType : uint32_t { kAllHandles, kByRegisterNotify, kByProtocol };

inline constexpr uint32_t kOpenByHandleProtocol = 0x01;
inline constexpr uint32_t kOpenGetProtocol = 0x02;
inline constexpr uint32_t kOpenTestProtocol = 0x04;
inline constexpr uint32_t kOpenByChildController = 0x08;
inline constexpr uint32_t kOpenByDriver = 0x10;
inline constexpr uint32_t kOpenExclusive = 0x20;

struct OpenProtocolEntry {
  Handle agent;
  Handle controller;
  uint32_t attributes;
  uint32_t openCount;
};

struct BootServices {
  TableHeader header;
  Tpl(EFIAPI* RaiseTpl)(Tpl tpl);
  void(EFIAPI* RestoreTpl)(Tpl tpl);
  Status(EFIAPI* AllocatePages)(AllocateType how, MemoryType type, size_t pages, PhysicalAddress* memory);
  Status(EFIAPI* FreePages)(PhysicalAddress memory, size_t pages);
  Status(EFIAPI* GetMemoryMap)(size_t* size, MemoryDescriptor* map, size_t* key, size_t* descriptorSize,
                               uint32_t* descriptorVersion);
  Status(EFIAPI* AllocatePool)(MemoryType type, size_t size, void** buffer);
  Status(EFIAPI* FreePool)(void* buffer);
  Status(EFIAPI* CreateEvent)(uint32_t type, Tpl tpl, EventNotify notify, void* context, EventHandle* event);
  Status(EFIAPI* SetTimer)(EventHandle event, TimerDelay kind, uint64_t time);
  Status(EFIAPI* WaitForEvent)(size_t count, const EventHandle* events, size_t* index);
  Status(EFIAPI* SignalEvent)(EventHandle event);
  Status(EFIAPI* CloseEvent)(EventHandle event);
  Status(EFIAPI* CheckEvent)(EventHandle event);
  Status(EFIAPI* InstallProtocolInterface)(Handle* handle, const Guid* protocol, InterfaceType type,
                                           void* interface);
  Status(EFIAPI* ReinstallProtocolInterface)(Handle handle, const Guid* protocol, void* oldInterface,
                                             void* newInterface);
  Status(EFIAPI* UninstallProtocolInterface)(Handle handle, const Guid* protocol, void* interface);
  Status(EFIAPI* HandleProtocol)(Handle handle, const Guid* protocol, void** interface);
  void* reserved;
  Status(EFIAPI* RegisterProtocolNotify)(const Guid* protocol, EventHandle event, void** registration);
  Status(EFIAPI* LocateHandle)(SearchType how, const Guid* protocol, void* key, size_t* size, Handle* buffer);
  Status(EFIAPI* LocateDevicePath)(const Guid* protocol, const DevicePathNode** path, Handle* device);
  Status(EFIAPI* InstallConfigurationTable)(const Guid* guid, void* table);
  Status(EFIAPI* LoadImage)(bool bootPolicy, Handle parent, const DevicePathNode* path, const void* source,
                            size_t sourceSize, Handle* image);
  Status(EFIAPI* StartImage)(Handle image, size_t* exitDataSize, char16_t** exitData);
  Status(EFIAPI* Exit)(Handle image, Status status, size_t exitDataSize, char16_t* exitData);
  Status(EFIAPI* UnloadImage)(Handle image);
  Status(EFIAPI* ExitBootServices)(Handle image, size_t mapKey);
  Status(EFIAPI* GetNextMonotonicCount)(uint64_t* count);
  Status(EFIAPI* Stall)(size_t microseconds);
  Status(EFIAPI* SetWatchdogTimer)(size_t seconds, uint64_t code, size_t dataSize, const char16_t* data);
  Status(EFIAPI* ConnectController)(Handle controller, Handle* drivers, const DevicePathNode* remaining,
                                    bool recursive);
  Status(EFIAPI* DisconnectController)(Handle controller, Handle driver, Handle child);
  Status(EFIAPI* OpenProtocol)(Handle handle, const Guid* protocol, void** interface, Handle agent,
                               Handle controller, uint32_t attributes);
  Status(EFIAPI* CloseProtocol)(Handle handle, const Guid* protocol, Handle agent, Handle controller);
  Status(EFIAPI* OpenProtocolInformation)(Handle handle, const Guid* protocol, OpenProtocolEntry** entries,
                                          size_t* count);
  Status(EFIAPI* ProtocolsPerHandle)(Handle handle, Guid*** protocols, size_t* count);
  Status(EFIAPI* LocateHandleBuffer)(SearchType how, const Guid* protocol, void* key, size_t* count,
                                     Handle** buffer);
  Status(EFIAPI* LocateProtocol)(const Guid* protocol, void* registration, void** interface);
  void* installMultipleProtocolInterfaces;
  void* uninstallMultipleProtocolInterfaces;
  Status(EFIAPI* CalculateCrc32)(const void* data, size_t size, uint32_t* crc);
  void* copyMem;
  void* setMem;
  Status(EFIAPI* CreateEventEx)(uint32_t type, Tpl tpl, EventNotify notify, void* context, const Guid* group,
                                EventHandle* event);
};
static_assert(sizeof(BootServices) == 376);

enum class ResetType : uint32_t { kCold, kWarm, kShutdown };

struct RuntimeServices {
  TableHeader header;
  Status(EFIAPI* GetTime)(Time* time, void* capabilities);
  Status(EFIAPI* SetTime)(const Time* time);
  Status(EFIAPI* GetWakeupTime)(Boolean* enabled, Boolean* pending, Time* time);
  Status(EFIAPI* SetWakeupTime)(bool enable, const Time* time);
  void* setVirtualAddressMap;
  void* convertPointer;
  Status(EFIAPI* GetVariable)(const char16_t* name, const Guid* vendor, uint32_t* attributes, size_t* size,
                              void* data);
  Status(EFIAPI* GetNextVariableName)(size_t* nameSize, char16_t* name, Guid* vendor);
  Status(EFIAPI* SetVariable)(const char16_t* name, const Guid* vendor, uint32_t attributes, size_t size,
                              const void* data);
  void* getNextHighMonotonicCount;
  void(EFIAPI* ResetSystem)(ResetType type, Status reason, size_t dataSize, const void* data);
  void* updateCapsule;
  void* queryCapsuleCapabilities;
  void* queryVariableInfo;
};
static_assert(sizeof(RuntimeServices) == 136);

struct ConfigurationTable {
  Guid guid;
  void* table;
};

struct SystemTable {
  TableHeader header;
  const char16_t* firmwareVendor;
  uint32_t firmwareRevision;
  Handle consoleInHandle;
  SimpleTextInput* conIn;
  Handle consoleOutHandle;
  SimpleTextOutput* conOut;
  Handle standardErrorHandle;
  SimpleTextOutput* stdErr;
  RuntimeServices* runtimeServices;
  BootServices* bootServices;
  size_t configurationTableCount;
  ConfigurationTable* configurationTables;
};
static_assert(sizeof(SystemTable) == 120);

using ImageEntry = Status(EFIAPI*)(Handle image, SystemTable* systemTable);

// Sets the globals below. An image's entry point calls it first.
void AttachToFirmware(Handle image, SystemTable* systemTable);

// The configuration table published under `guid`, or null.
void* FindConfigurationTable(const Guid& guid);

// Brings a service or system table's checksum up to date after a member was replaced.
void UpdateChecksum(TableHeader& header);

}  // namespace efi

extern efi::Handle gImageHandle;
extern efi::SystemTable* gST;
extern efi::BootServices* gBS;
extern efi::RuntimeServices* gRT;

// The entry point that each image defines; the runtime calls it once the globals are set and constructors
// have run.
efi::Status ImageMain(efi::Handle image, efi::SystemTable* systemTable);
