// What all containers share: each remembers which of its children the focus lies in (the focus path),
// and moves the focus from there to a neighbour.
#pragma once

#include <optional>

#include "gui/control.h"
#include "gui/key_commands.h"

namespace zentor {

enum class FocusDirection { kBackward, kForward };

// Left and Up go backward, Right and Down forward.
std::optional<FocusDirection> ArrowDirection(KeyAction action);

class CContainer : public CControl {
 protected:
  using CControl::CControl;

  // Notes the child that a focus-in report came through, and passes the report on as this container's.
  void RecordFocusPath();
  CView* GetFocusPathChild() const { return GetView()->GetInnerView(); }

  // The nearest focusable view beside the focus path, or from the far end of the container.
  CView* FindNeighbour(FocusDirection direction) const;
  CView* FindAfterWrapping(FocusDirection direction) const;

  // False when there is no neighbour.
  bool FocusNeighbour(FocusDirection direction);
  void CycleFocus(FocusDirection direction);
  // False for a null view.
  static bool Focus(CView* view);

  void PassUp(Notification code) { GetView()->NotifyAncestors(code); }
  // Undoes the bringing to the front of this container; false when its parent has no layout.
  bool RestoreSiblingOrder();
};

// A container whose children live on a body view that fills its inner view.
class CBodyContainer : public CContainer {
 public:
  CView* GetContentView() override { return body_; }
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  explicit CBodyContainer(CView* parent);

  CView* GetBody() const { return body_; }

 private:
  CView* body_;
};

}  // namespace zentor
