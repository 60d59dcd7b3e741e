// A text-UI object with a place on the screen and colours, which may stand for one of the engine's controls.
#pragma once

#include <cstdint>

#include "engine/setup_tables.h"
#include "textui/screen_layout.h"
#include "textui/ui_object.h"

namespace zentor {

class UiControl : public UiObject {
 public:
  // Binds the control to a copy of the record. EFI_UNSUPPORTED for a record that is not to be shown.
  virtual Status Initialize(const ControlRecord& control);

  // A suppressed or grayed-out control refuses the focus.
  virtual Status SetFocus(bool focus);

  void SetPosition(int column, int row);
  virtual void SetDimensions(int width, int height);

  // A 0 keeps that colour as it is.
  void SetAttributes(uint8_t newForeground, uint8_t newBackground);

  // The rows that the control needs in that frame.
  virtual int GetControlHeight(const FrameDescriptor&) { return 1; }

  // By the record's conditions. A grayed-out control is visible too.
  bool IsVisible() const;
  bool IsGrayedOut() const;

  uint8_t attribute() const { return foreground | background; }

  ControlRecord record;
  CellRect bounds;
  uint8_t foreground = 0;
  uint8_t background = 0;
  bool focused = false;
  bool active = false;  // being edited, or showing a popup of its own
  FrameType frameType = FrameType::kControls;

 protected:
  void MarkOwnRowsDirty() const;
};

}  // namespace zentor
