// The base of every control and container: display state, hover and focus, the event callback, the
// bound value, the layout properties that all classes share, and the key commands for containers.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "gui/animation.h"
#include "gui/control_event.h"
#include "gui/focus_chain.h"
#include "gui/image_ref.h"
#include "gui/widget.h"
#include "include/gui_value.h"
#include "include/layout_property.h"

namespace zentor {

enum class DisplayState : uint8_t { kNormal = 0, kDisabled = 1, kHidden = 2 };

enum class VisualState : uint8_t { kNormal, kFocused, kDisabled, kHovered, kHoveredFocused };

template <typename T>
struct PerState {
  T normal{};
  T focused{};
  T disabled{};
  T hovered{};
  T hoveredFocused{};

  constexpr T& operator[](VisualState state) { return this->*Member(state); }
  constexpr const T& operator[](VisualState state) const { return this->*Member(state); }

 private:
  static constexpr T PerState::*Member(VisualState state) {
    constexpr T PerState::*kMembers[] = {&PerState::normal, &PerState::focused, &PerState::disabled,
                                         &PerState::hovered, &PerState::hoveredFocused};
    return kMembers[static_cast<int>(state)];
  }
};

// The layout properties that the base keeps for the classes to read. A colour of 0 is "not given".
struct ControlStyle {
  PerState<Argb> textColor = {.normal = 0xFF404040};
  PerState<Argb> background;
  PerState<Argb> border = {.normal = 0xFFFFFFFF, .focused = 0xFFF2B700, .hovered = 0xFFF2B700};
  PerState<Argb> fill = {
      .normal = 0x33FFFFFF, .focused = 0x33FFFFFF, .disabled = 0x0CFFFFFF, .hovered = 0x33FFFFFF};
  Argb selectedTextColor = 0;
  PerState<ImageRef> image;
  PerState<ImageRef> icon;
  std::optional<efi::Guid> font;
  std::u16string text;
  int textSize = 0;
  Align textAlign = Align::kStart;

  // For containers, in design-space units.
  int orientation = -1;
  int crossExtra = 0;
  int marginX = 0;
  int marginY = 0;
  int spacingX = 0;
  int spacingY = 0;
  int startOffset = 0;
  int spacing = 0;
};

enum class ScrollAxis { kY, kX };
enum class ScrollEdge { kLeading, kTrailing };

// The view that last passed a focus-in report up the tree.
inline WeakView gFocusReportView;

class CControl : public CWidget {
 public:
  explicit CControl(CView* parent);

  CControl* AsControl() override { return this; }

  // None of these four updates the visuals; the classes do.
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  void OnFocusIn() override;
  void OnFocusOut() override;
  // Sends the arrows, paging keys, Home, End and Tab to the enclosing container.
  bool OnKeyAction(KeyAction action) override;
  void OnNotify(Notification code) override;
  void SyncSelection() override { selected = GetView()->GetSelected(); }

  virtual void Activate() {}
  virtual void ApplyProperties(LayoutProperties properties);
  virtual CView* GetContentView() { return nullptr; }
  virtual void UpdateStateVisuals();

  // ---- The value.

  virtual void SetValueType(GuiValueType type) { valueType_ = type; }
  virtual void SetDataKind(GuiDataKind kind) { dataKind_ = kind; }
  virtual void SetValueRecord(GuiValueRecord record) { valueRecord_ = std::move(record); }
  virtual void SetBoundData(GuiValue value) { boundData_ = std::move(value); }

  GuiValueType GetValueType() const { return valueType_; }
  GuiDataKind GetDataKind() const { return dataKind_; }
  const GuiValue& GetBoundData() const { return boundData_; }
  // Null when the record is of another kind.
  template <typename Record>
  const Record* GetValueRecord() const {
    return std::get_if<Record>(&valueRecord_);
  }

  // ---- State.

  virtual void SetState(DisplayState state);
  DisplayState GetState() const { return displayState_; }
  bool IsEnabled() const { return displayState_ == DisplayState::kNormal; }
  VisualState GetVisualState() const;  // without regard to `greyedLook`

  void SetFocusable(bool on) { GetView()->SetFocusable(on); }
  void UpdateFocusRegistration();

  bool hovered = false;
  bool focused = false;
  bool selected = false;
  bool greyedLook = false;  // drawn as if disabled, by the classes that heed it, but still taking input
  ControlStyle style;

  // ---- Events.

  void SetCallbackContext(SetupItemData* context) { callbackContext_ = context; }
  SetupItemData* GetCallbackContext() const { return callbackContext_; }
  void SetEventCallback(EventCallback callback) { eventCallback_ = std::move(callback); }
  // For a control that is part of another: the owner hears its events, and counts as its context.
  void SetOwnerCallback(std::function<void(ControlEvent&)> callback);

  bool HasEventCallback() const { return static_cast<bool>(eventCallback_); }
  bool IsBound() const;        // it has a callback and a context
  bool IsInteractive() const;  // it is bound and focusable

  // Calls the callback if there is one, and returns the event as the callback left it.
  ControlEvent FireEvent(ControlEvent event);
  void FireEvent(ControlEventCode code, GuiValue value = {}) {
    FireEvent({.code = code, .value = std::move(value)});
  }

 protected:
  static char16_t GetLastKeyChar();
  static uint16_t GetLastKeyScanCode();
  static const KeyActionRecord* GetKeyData(bool extended);

  static CView* FocusChainFind(FocusQuery query);
  static void FocusChainReorder(std::span<CView* const> views);
  static void FocusChainInsertAfter(CView* anchor, std::span<CView* const> views);
  static void FocusChainRemoveRun(std::span<CView* const> views);

  // Moves `moved` in 100 ms so that the edge of `item` lies `margin` inside that edge of `visibleArea`.
  void ScrollChildIntoView(CView* moved, const CView* item, const CView* visibleArea, int margin,
                           ScrollAxis axis, ScrollEdge edge);
  // The same at once, along y.
  void ScrollChildIntoViewNow(CView* moved, const CView* item, const CView* visibleArea, int margin,
                              ScrollEdge edge);
  // Before the scrolled view is moved directly.
  void StopScrolling() { moveAnimation_.Stop(); }

 private:
  DisplayState displayState_ = DisplayState::kNormal;
  GuiValueType valueType_ = GUI_VALUE_NONE;
  GuiDataKind dataKind_ = GUI_DATA_NONE;
  GuiValue boundData_;
  GuiValueRecord valueRecord_;
  EventCallback eventCallback_;
  SetupItemData* callbackContext_ = nullptr;
  bool reportsToOwner_ = false;
  CAnimation moveAnimation_;
};

}  // namespace zentor
