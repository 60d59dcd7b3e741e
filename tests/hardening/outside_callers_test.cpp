// Other drivers call our protocols with whatever pointers and numbers they hold. An entry answers a null
// pointer, or an index or size that it cannot use, with EFI_INVALID_PARAMETER, as UEFI drivers do.
#include <functional>
#include <memory>

#include "efi/handles.h"
#include "engine/hii_strings.h"
#include "engine/post_state.h"
#include "gui/external_surface_item.h"
#include "include/on_screen_keyboard.h"
#include "include/protocols/on_screen_keyboard.h"
#include "include/protocols/pointer_device.h"
#include "include/protocols/post_manager.h"
#include "include/protocols/setup_service.h"
#include "sim/network.h"
#include "tests/support/gui_test.h"
#include "tests/support/machine.h"
#include "tests/support/post_test.h"
#include "tests/support/setup_test.h"
#include "update/net/cable.h"
#include "update/net/dns.h"
#include "update/net/download.h"
#include "update/net/http.h"
#include "update/net/pppoe.h"

namespace zentor {
namespace {

struct Call {
  const char* entry;
  std::function<Status()> call;
};

void ExpectInvalid(std::initializer_list<Call> calls) {
  for (const Call& call : calls) EXPECT_EQ(call.call(), EFI_INVALID_PARAMETER) << call.entry;
}

TEST(OutsideCallers, TheNetworkInterfacesRefuseNullPointers) {
  Machine machine;
  sim::AddAdapter();
  machine.InstallBoard();
  gImageHandle = gST->consoleInHandle;  // any handle serves as the agent
  EXPECT_TRUE(machine.Call([] {
    constexpr Ipv4Address kMask = {255, 255, 255, 0};
    constexpr Ipv4Address kStation = {192, 168, 7, 20};
    const efi::Handle device = gST->consoleInHandle;
    ZentorDnsProtocol* dns = &gDnsProtocol;
    ZentorHttpProtocol* http = &gHttpProtocol;
    ZentorDownloadProtocol* download = &gDownloadProtocol;
    ZentorPppoeProtocol* pppoe = &gPppoeProtocol;

    // What a caller holds after the calls that make them.
    DNSContext* resolver = nullptr;
    ASSERT_EQ(dns->DNSInit(dns, &resolver, &kMask), EFI_SUCCESS);
    HTTPContext* client = nullptr;
    ASSERT_EQ(http->HTTPInit(http, &client, &kStation, &kMask), EFI_SUCCESS);
    size_t count = 0;
    efi::Handle* ports = nullptr;
    ASSERT_EQ(pppoe->DeviceHandle(pppoe, &count, &ports), EFI_SUCCESS);
    ASSERT_GT(count, 0u);
    const PPPOEConfig config{};
    PPPOEService* service = nullptr;
    ASSERT_EQ(pppoe->PPPOEInit(pppoe, ports[0], &service, &config), EFI_SUCCESS);
    IgnoreError(gBS->FreePool(ports));
    const auto firstDevice = [&count](auto* protocol, auto list) {
      efi::Handle* devices = nullptr;
      EXPECT_EQ(list(protocol, &count, &devices), EFI_SUCCESS);
      const efi::Handle first = devices && count != 0 ? devices[0] : nullptr;
      IgnoreError(gBS->FreePool(devices));
      return first;
    };
    const efi::Handle udpDevice = firstDevice(dns, dns->DNSDeviceHandle);
    const efi::Handle tcpDevice = firstDevice(http, http->DeviceHandle);
    ASSERT_TRUE(udpDevice && tcpDevice);
    const std::unique_ptr<PPPOEService> owned(service);
    const std::unique_ptr<DNSContext> ownedResolver(resolver);
    const std::unique_ptr<HTTPContext> ownedClient(client);

    Ipv4Address address{};
    efi::Ip4Route route{};
    const NetRouteConfig endlessRoutes{.routeCount = UINT32_MAX, .routes = &route};
    DNSContext* newResolver = nullptr;
    HTTPContext* newClient = nullptr;
    efi::Handle* handles = nullptr;
    std::byte* rom = nullptr;
    size_t romSize = 0;
    uint64_t total = 0;
    uint64_t received = 0;
    ExpectInvalid({
        {"Cable DeviceHandle",
         [&] { return gCableProtocol.DeviceHandle(&gCableProtocol, nullptr, &handles); }},
        {"DNSDeviceHandle", [&] { return dns->DNSDeviceHandle(dns, &count, nullptr); }},
        {"DNSInit self", [&] { return dns->DNSInit(nullptr, &newResolver, &kMask); }},
        {"DNSInit context", [&] { return dns->DNSInit(dns, nullptr, &kMask); }},
        {"DNSInit mask", [&] { return dns->DNSInit(dns, &newResolver, nullptr); }},
        {"DNSConnect context", [&] { return dns->DNSConnect(dns, device, nullptr, nullptr); }},
        {"DNSConnect routes", [&] { return dns->DNSConnect(dns, udpDevice, &endlessRoutes, resolver); }},
        {"GetIPbyName context", [&] { return dns->GetIPbyName(dns, nullptr, "a.example"); }},
        {"GetIPbyName name", [&] { return dns->GetIPbyName(dns, resolver, nullptr); }},
        {"GetIdxIPbyName context", [&] { return dns->GetIdxIPbyName(dns, nullptr); }},
        {"HTTP DeviceHandle", [&] { return http->DeviceHandle(http, nullptr, nullptr); }},
        {"HTTPInit self", [&] { return http->HTTPInit(nullptr, &newClient, &kStation, &kMask); }},
        {"HTTPInit context", [&] { return http->HTTPInit(http, nullptr, &kStation, &kMask); }},
        {"HTTPInit station", [&] { return http->HTTPInit(http, &newClient, nullptr, &kMask); }},
        {"HTTPInit mask", [&] { return http->HTTPInit(http, &newClient, &kStation, nullptr); }},
        {"HTTPConnect context", [&] { return http->HTTPConnect(http, device, nullptr, nullptr); }},
        {"HTTPConnect routes", [&] { return http->HTTPConnect(http, tcpDevice, &endlessRoutes, client); }},
        {"GetIdx context", [&] { return http->GetIdx(http, nullptr, "a.example", "/idx"); }},
        {"GetIdx server", [&] { return http->GetIdx(http, client, nullptr, "/idx"); }},
        {"GetIdx path", [&] { return http->GetIdx(http, client, "a.example", nullptr); }},
        {"Disconnect context", [&] { return http->Disconnect(http, nullptr); }},
        {"Download_File self",
         [&] {
           return download->Download_File(nullptr, "a.example", "/rom.zip", true, false, &rom, &romSize);
         }},
        {"Download_File rom",
         [&] {
           return download->Download_File(download, "a.example", "/rom.zip", true, false, nullptr, &romSize);
         }},
        {"Download_File size",
         [&] {
           return download->Download_File(download, "a.example", "/rom.zip", true, false, &rom, nullptr);
         }},
        {"DownloadFileProgress total",
         [&] { return download->DownloadFileProgress(download, nullptr, &received); }},
        {"DownloadFileProgress received",
         [&] { return download->DownloadFileProgress(download, &total, nullptr); }},
        {"PPPoE DeviceHandle", [&] { return pppoe->DeviceHandle(pppoe, &count, nullptr); }},
        {"PPPOEInit self", [&] { return pppoe->PPPOEInit(nullptr, device, &service, &config); }},
        {"Discovery service", [&] { return pppoe->Discovery(pppoe, nullptr); }},
        {"Session service", [&] { return pppoe->Session(pppoe, nullptr, &address, &address); }},
        {"Session station", [&] { return pppoe->Session(pppoe, service, nullptr, &address); }},
        {"Session DNS server", [&] { return pppoe->Session(pppoe, service, &address, nullptr); }},
        {"Stop service", [&] { return pppoe->Stop(pppoe, nullptr); }},
    });
    EXPECT_EQ(pppoe->Stop(pppoe, service), EFI_SUCCESS);
  }));
}

class OutsidePostBoxes : public PostTest {
 protected:
  void SetUp() override { StartPost(); }
};

// The item's callback is the caller's own code, and may leave the caller's index anywhere.
TEST_F(OutsidePostBoxes, ACallbackThatMovesTheIndexOutOfTheListEndsIt) {
  static uint16_t selected = 0;
  const SelectionItemCallback wander = [](void* index, PopupListBox*, uint16_t*, ActionData*) EFIAPI {
    *static_cast<uint16_t*>(index) = 500;
    return EFI_SUCCESS;
  };
  static std::vector<SelectionListItem> items;
  items = {{.stringId = AddHiiStringAllLanguages(gEngineHiiHandle, u"Wander"), .callback = wander},
           {.stringId = AddHiiStringAllLanguages(gEngineHiiHandle, u"Stay")}};
  items[0].context = &selected;
  gPostStatus = PostStatus::kBootListsBuilt;
  std::optional<Status> result;
  machine.Start([&result] {
    result = gPostManager.ShowSelectionList(nullptr, 0, 0, items.data(), items.size(), &selected);
  });
  machine.RunFor(efi::Milliseconds(200));
  machine.Press(sim::kEnter);
  EXPECT_EQ(result, EFI_INVALID_PARAMETER);
}

class OutsideGuiCallers : public GuiTest {
 protected:
  static inline uint32_t left = 0;
  static inline uint32_t top = 0;
  static inline uint32_t width = 0;
  static inline uint32_t height = 0;

  static OnScreenKeyboardProtocol& Protocol() {
    static OnScreenKeyboardProtocol keyboard = {
        .GetSize =
            [](OnScreenKeyboardProtocol*, uint32_t* w, uint32_t* h) EFIAPI {
              *w = width;
              *h = height;
              return EFI_SUCCESS;
            },
        .GetPosition =
            [](OnScreenKeyboardProtocol*, uint32_t, uint32_t* t, uint32_t* l) EFIAPI {
              *t = top;
              *l = left;
              return EFI_SUCCESS;
            },
    };
    return keyboard;
  }
};

// A progress box's handle is the caller's to keep, and may be one that it never got; a timed box's time may
// be more than a timer counts.
TEST_F(OutsidePostBoxes, AProgressBoxHandleThatIsNoneOfOursAndAnEndlessTimeAreRefused) {
  uint64_t stranger = 0;
  void* handle = &stranger;
  EXPECT_EQ(
      gPostManager.ShowProgressBox(ProgressBoxMode::kUpdate, nullptr, nullptr, nullptr, 50, &handle, nullptr),
      EFI_INVALID_PARAMETER);
  EXPECT_EQ(
      gPostManager.ShowProgressBox(ProgressBoxMode::kClose, nullptr, nullptr, nullptr, 0, &handle, nullptr),
      EFI_INVALID_PARAMETER);
  EXPECT_EQ(stranger, 0u);

  efi::EventHandle timer = nullptr;
  EXPECT_EQ(gPostManager.ShowTimedMessageBox(u"Title", u"Message", UINT64_MAX, &timer),
            EFI_INVALID_PARAMETER);
  EXPECT_EQ(timer, nullptr);

  void* box = nullptr;
  ASSERT_EQ(gPostManager.ShowProgressBox(ProgressBoxMode::kOpen, u"Title", u"Message", u"", 0, &box, nullptr),
            EFI_SUCCESS);
  EXPECT_EQ(
      gPostManager.ShowProgressBox(ProgressBoxMode::kClose, nullptr, nullptr, nullptr, 0, &box, nullptr),
      EFI_SUCCESS);
  EXPECT_EQ(box, nullptr);
}

class OutsideSetupCallers : public SetupTest {};

// A length that no box holds, near the top of the address space, must not lead past the caller's text.
TEST_F(OutsideSetupCallers, AnEditBoxOfAnyLengthReadsTheTextOnlyToItsEnd) {
  EnterSetup();
  auto* service = efi::Locate<SetupServiceProtocol>();
  ASSERT_TRUE(service);
  static char16_t text[8] = u"abc";
  const auto returned = machine.Start(
      [service] { EXPECT_EQ(service->ShowEditBox(nullptr, 0, 0, text, UINT64_MAX), EFI_SUCCESS); });
  EXPECT_TRUE(Shows(u"abc"));
  Type(u"d");
  Press(sim::kEnter);
  EXPECT_TRUE(*returned);
  EXPECT_EQ(std::u16string(text), u"abcd");
}

// Setup hands the keyboard's driver a pointer device of its own making.
TEST_F(OutsideSetupCallers, ThePointerGivenToTheKeyboardRefusesNullPointers) {
  EnterSetup();
  auto* keyboard = efi::Locate<OnScreenKeyboardProtocol>();
  ASSERT_TRUE(keyboard);
  static PointerDeviceProtocol* given = nullptr;
  static const auto original = keyboard->SetPointerDevice;
  keyboard->SetPointerDevice = [](OnScreenKeyboardProtocol* self, PointerDeviceProtocol* device) EFIAPI {
    if (device) given = device;
    return original(self, device);
  };
  ASSERT_TRUE(machine.Call([] { ASSERT_EQ(ToggleOnScreenKeyboard(), EFI_SUCCESS); }));
  keyboard->SetPointerDevice = original;
  ASSERT_TRUE(given);
  uint32_t x = 0;
  uint32_t y = 0;
  uint32_t z = 0;
  ExpectInvalid({
      {"GetPosition x", [&] { return given->GetPosition(given, nullptr, &y, &z); }},
      {"GetPosition y", [&] { return given->GetPosition(given, &x, nullptr, &z); }},
      {"GetPosition z", [&] { return given->GetPosition(given, &x, &y, nullptr); }},
      {"GetButtonState", [&] { return given->GetButtonState(given, nullptr); }},
  });
}

// The keyboard's position and size come from its driver; numbers that no screen has describe no picture.
TEST_F(OutsideGuiCallers, AKeyboardPictureOffOrBeyondTheScreenIsNone) {
  struct Case {
    uint32_t left, top, width, height;
  };
  for (const Case& bad : {Case{0x7FFFFF00, 10, 600, 200}, Case{10, 0x80000000, 600, 200},
                          Case{10, 10, UINT32_MAX, 200}, Case{10, 10, 600, 0xFFFFFF00},
                          Case{UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX}, Case{10, 10, 1025, 200}}) {
    std::tie(left, top, width, height) = std::tie(bad.left, bad.top, bad.width, bad.height);
    EXPECT_TRUE(GetKeyboardBounds(Protocol()).IsEmpty()) << bad.left << " " << bad.top << " " << bad.width;
  }
  std::tie(left, top, width, height) = std::tuple(212, 500, 600, 200);
  EXPECT_EQ(GetKeyboardBounds(Protocol()), GuiRect::At(212, 500, 600, 200));
}

// A tick that is due again at once would keep the loop from ever ending its pass.
TEST_F(OutsideGuiCallers, APeriodicTimerOfNoPeriodIsRefused) {
  int ticks = 0;
  EXPECT_EQ(App().AddPeriodicTimer(0, [&ticks] { ++ticks; }), EFI_INVALID_PARAMETER);
  RunFor(100);
  EXPECT_EQ(ticks, 0);
}

}  // namespace
}  // namespace zentor
