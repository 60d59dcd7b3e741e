// Hosts the platform's on-screen keyboard inside the GUI. The driver gets a Graphics Output whose screen is
// the picture of a surface item, and a pointer device that only reports what happens over the keyboard.
#include "include/on_screen_keyboard.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "efi/handles.h"
#include "frontend/pointer_source.h"
#include "gui/canvas.h"
#include "gui/external_surface_item.h"
#include "gui/frame_buffer.h"
#include "gui/main_window.h"
#include "gui/screen_manager.h"

namespace zentor {
namespace {

using efi::Status;

// Decides who may take the keyboard away: one shown for an edit box goes when HideOnScreenKeyboard
// is called, one shown by the button stays.
enum class ShownBy { kNobody, kButton, kEditBox };

OnScreenKeyboardProtocol* gOnScreenKeyboard = nullptr;  // null until it is connected
// The driver is given the addresses of this and of the pointer device below, so both have to
// outlive the connection.
efi::GraphicsOutput gOnScreenKeyboardGop;
PointerDeviceProtocol gOnScreenKeyboardPointer;
WeakView gOnScreenKeyboardView;
ShownBy gShownBy = ShownBy::kNobody;
// True while a page hides a keyboard that the button had shown; the next page that allows it
// brings it back.
bool gHiddenForDialog = false;

CExternalSurfaceItem* SurfaceItem() {
  // The cast holds because ConnectOnScreenKeyboard alone sets the view, and takes it from a
  // CExternalSurfaceItem.
  return gOnScreenKeyboardView ? static_cast<CExternalSurfaceItem*>(gOnScreenKeyboardView->GetControl())
                               : nullptr;
}

bool IsShown() { return gOnScreenKeyboard && gOnScreenKeyboard->shown; }

// ---- The substitute Graphics Output.

efi::GraphicsOutput* RealGop() { return CFrameBuffer::GetInstance().GetGraphicsOutput(); }

Status EFIAPI ForwardQueryMode(efi::GraphicsOutput*, uint32_t mode, size_t* infoSize,
                               efi::GraphicsModeInfo** info) {
  // The driver passes the substitute as the protocol instance; the real one has to be put in its
  // place.
  return RealGop()->QueryMode(RealGop(), mode, infoSize, info);
}

Status EFIAPI ForwardSetMode(efi::GraphicsOutput*, uint32_t mode) {
  return RealGop()->SetMode(RealGop(), mode);
}

// Copies what the two have in common; each rectangle says where its rows of pixels lie on the screen.
void CopyOverlap(const Argb* source, const GuiRect& from, Argb* destination, const GuiRect& to) {
  const GuiRect common = from.Intersection(to);
  if (common.IsEmpty()) return;
  // Index of the first common pixel of row y within a rectangle's own buffer. Example: for a
  // keyboard 800 wide at (100, 400) and an area at (140, 402), row 402 starts at 0 in the area's
  // buffer and at 2 * 800 + 40 = 1640 in the keyboard's.
  const auto offset = [&](const GuiRect& rect, int y) {
    return static_cast<size_t>(y - rect.top) * rect.Width() + (common.left - rect.left);
  };
  for (int y = common.top; y < common.bottom; ++y)
    std::copy_n(source + offset(from, y), common.Width(), destination + offset(to, y));
}

// Null while the item has no picture of the keyboard's size.
const Argb* CurrentPicture(const GuiRect& keyboard) {
  const SkBitmap* image = SurfaceItem()->GetContentView()->GetImage();
  const bool fits = image && image->width() == keyboard.Width() && image->height() == keyboard.Height();
  return fits ? static_cast<const Argb*>(image->getPixels()) : nullptr;
}

void WriteOnScreenKeyboardSurface(const Argb* buffer, const GuiRect& area) {
  const GuiRect keyboard = GetKeyboardBounds(*gOnScreenKeyboard);
  if (keyboard.IsEmpty()) return;
  const size_t count = static_cast<size_t>(keyboard.Width()) * keyboard.Height();
  if (area.Width() == keyboard.Width() && area.Height() == keyboard.Height())
    return SurfaceItem()->UpdateFrame({buffer, count});

  // A partial update is laid over the current picture, because UpdateFrame is given a whole one.
  // Without a picture of the right size the rest starts from value-initialized pixels.
  std::vector<Argb> picture(count);
  if (const Argb* current = CurrentPicture(keyboard)) std::copy_n(current, count, picture.data());
  CopyOverlap(buffer, area, picture.data(), keyboard);
  SurfaceItem()->UpdateFrame(picture);
}

void ReadOnScreenKeyboardSurface(Argb* buffer, const GuiRect& area) {
  const GuiRect keyboard = GetKeyboardBounds(*gOnScreenKeyboard);
  // Pixels of `buffer` outside the keyboard, or all of them while no picture fits, keep what the
  // caller had there.
  if (const Argb* picture = CurrentPicture(keyboard)) CopyOverlap(picture, keyboard, buffer, area);
}

// Every buffer is taken to have rows of exactly `width` pixels.
Status EFIAPI OnScreenKeyboardBlt(efi::GraphicsOutput*, efi::BltPixel* buffer, efi::BltOperation operation,
                                  size_t sourceX, size_t sourceY, size_t destinationX, size_t destinationY,
                                  size_t width, size_t height, size_t) {
  if (!SurfaceItem()) return EFI_NOT_FOUND;
  // Keeps the coordinates within int when the rectangles are built: the largest edge is 32767 +
  // 32767 = 65534.
  if (std::max({sourceX, sourceY, destinationX, destinationY, width, height}) > INT16_MAX)
    return EFI_INVALID_PARAMETER;
  auto* pixels = reinterpret_cast<Argb*>(buffer);
  if (operation == efi::BltOperation::kVideoToBuffer && pixels) {
    ReadOnScreenKeyboardSurface(pixels, GuiRect::At(sourceX, sourceY, width, height));
  } else if (operation == efi::BltOperation::kBufferToVideo) {
    // A null buffer hides the surface, any other shows it.
    gOnScreenKeyboardView->SetVisible(pixels != nullptr);
    if (pixels) WriteOnScreenKeyboardSurface(pixels, GuiRect::At(destinationX, destinationY, width, height));
  }
  return EFI_SUCCESS;
}

// ---- The substitute pointer device.

// The edges count as outside, and so does everything while the frame is being dragged.
bool IsOverKeyboard(int x, int y) {
  const GuiRect keyboard = GetKeyboardBounds(*gOnScreenKeyboard);
  return keyboard.Contains(x, y) && x != keyboard.left && y != keyboard.top && !IsOnScreenKeyboardPressed();
}

Status EFIAPI OnScreenKeyboardPointerPosition(PointerDeviceProtocol*, uint32_t* x, uint32_t* y, uint32_t* z) {
  if (!x || !y || !z) return EFI_INVALID_PARAMETER;
  if (!IsShown()) return gOnScreenKeyboard ? EFI_UNSUPPORTED : EFI_SUCCESS;
  // Reads the real device, and reports a position off the keyboard as zeros and EFI_NOT_READY, so
  // that a click meant for the page does not press a key.
  if (Succeeded(gPointerDevice->GetPosition(gPointerDevice, x, y, z)) && IsOverKeyboard(*x, *y))
    return EFI_SUCCESS;
  *x = *y = *z = 0;
  return EFI_NOT_READY;
}

Status EFIAPI OnScreenKeyboardPointerButtons(PointerDeviceProtocol* self, PointerButtonCode* code) {
  if (!code) return EFI_INVALID_PARAMETER;
  if (!IsShown()) return gOnScreenKeyboard ? EFI_UNSUPPORTED : EFI_SUCCESS;
  uint32_t x = 0;
  uint32_t y = 0;
  uint32_t z = 0;
  *code = PointerButtonCode::kNone;
  // The position is asked first, so a press off the keyboard leaves the code at kNone.
  const Status status = OnScreenKeyboardPointerPosition(self, &x, &y, &z);
  return Failed(status) ? status : gPointerDevice->GetButtonState(gPointerDevice, code);
}

// ---- Showing and hiding.

Status ConnectOnScreenKeyboard() {
  if (gOnScreenKeyboard) return EFI_SUCCESS;
  CView* root = CMainWindow::GetInstance().GetRootView();
  auto* keyboard = efi::Locate<OnScreenKeyboardProtocol>();
  // Nothing is set before this test, so after a failure the next call starts afresh.
  if (!keyboard || !root || !gPointerDevice) return EFI_NOT_FOUND;

  // Set before the calls to the driver, because the substitutes it may call back read this
  // pointer. A Blt that comes before the surface item exists gets EFI_NOT_FOUND.
  gOnScreenKeyboard = keyboard;
  gOnScreenKeyboardGop = {ForwardQueryMode, ForwardSetMode, OnScreenKeyboardBlt, RealGop()->mode};
  // The copy keeps the other members of the real device; only the two functions below are
  // replaced.
  gOnScreenKeyboardPointer = *gPointerDevice;
  gOnScreenKeyboardPointer.GetPosition = OnScreenKeyboardPointerPosition;
  gOnScreenKeyboardPointer.GetButtonState = OnScreenKeyboardPointerButtons;
  IgnoreError(keyboard->SetPointerDevice(keyboard, &gOnScreenKeyboardPointer));
  IgnoreError(keyboard->SetGraphicsOutput(keyboard, &gOnScreenKeyboardGop, true));
  IgnoreError(keyboard->Start(keyboard));
  gOnScreenKeyboardView = Create<CExternalSurfaceItem>(root, keyboard)->GetView();
  return EFI_SUCCESS;
}

void BringKeyboardToFront() {
  gOnScreenKeyboardView->BringToFront();
  CScreenManager::GetInstance().pointerView->BringToFront();
}

void RefreshOnScreenKeyboard() {
  IgnoreError(gOnScreenKeyboard->Show(gOnScreenKeyboard));
  gOnScreenKeyboardView->SetVisible(true);
  SurfaceItem()->FetchFrame();
}

void ShowKeyboard(ShownBy reason) {
  if (!IsShown()) RefreshOnScreenKeyboard();
  BringKeyboardToFront();
  gShownBy = reason;
}

void HideKeyboard() {
  IgnoreError(gOnScreenKeyboard->Hide(gOnScreenKeyboard));
  if (gOnScreenKeyboardView) gOnScreenKeyboardView->SetVisible(false);
  gShownBy = ShownBy::kNobody;
}

}  // namespace

void ShowOnScreenKeyboardForEditBox(OnScreenKeyboardMode mode) {
  if (Failed(ConnectOnScreenKeyboard())) return;
  IgnoreError(gOnScreenKeyboard->SetMode(gOnScreenKeyboard, mode));
  // A keyboard that the user opened stays the button's, or leaving the edit box would take it
  // away.
  ShowKeyboard(gShownBy == ShownBy::kButton ? ShownBy::kButton : ShownBy::kEditBox);
}

void HideOnScreenKeyboard() {
  if (gShownBy == ShownBy::kEditBox) HideKeyboard();
  if (gOnScreenKeyboard)
    IgnoreError(gOnScreenKeyboard->SetMode(gOnScreenKeyboard, OnScreenKeyboardMode::kNone));
}

bool IsOnScreenKeyboardPressed() { return SurfaceItem() && SurfaceItem()->IsPressed(); }

Status ToggleOnScreenKeyboard() {
  const Status status = ConnectOnScreenKeyboard();
  if (Failed(status)) return status;
  gHiddenForDialog = false;
  IsShown() ? HideKeyboard() : ShowKeyboard(ShownBy::kButton);
  return EFI_SUCCESS;
}

void UpdateOnScreenKeyboardForPage(bool pageHidesKeyboard) {
  if (pageHidesKeyboard) {
    // Leaves gHiddenForDialog alone, so that a second hiding page in a row does not forget what
    // the first one hid.
    if (!IsShown()) return;
    gHiddenForDialog = gShownBy == ShownBy::kButton;
    HideKeyboard();
  } else if (std::exchange(gHiddenForDialog, false)) {
    ShowKeyboard(ShownBy::kButton);
  } else if (IsShown()) {
    // ShowPage may have raised the page's view above the keyboard.
    BringKeyboardToFront();
  }
}

bool OnScreenKeyboardTakesPointer(int x, int y) {
  if (!gOnScreenKeyboard) return false;
  const bool takes = IsShown() && IsOverKeyboard(x, y);
  IgnoreError(
      gOnScreenKeyboard->SetPointerDevice(gOnScreenKeyboard, takes ? &gOnScreenKeyboardPointer : nullptr));
  return takes;
}

void DisconnectOnScreenKeyboard() {
  if (!gOnScreenKeyboard) return;
  // The driver is hidden and stopped before its Graphics Output and surface go, and
  // gOnScreenKeyboard is cleared only after the calls that use it.
  HideKeyboard();
  IgnoreError(gOnScreenKeyboard->Stop(gOnScreenKeyboard));
  IgnoreError(gOnScreenKeyboard->SetGraphicsOutput(gOnScreenKeyboard, nullptr, false));
  if (gOnScreenKeyboardView) gOnScreenKeyboardView->RemoveFromParent();
  gOnScreenKeyboard = nullptr;
  // A flag left set would make the next page show the keyboard through the null pointer.
  gHiddenForDialog = false;
}

}  // namespace zentor
