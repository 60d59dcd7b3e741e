// One node of an expandable tree inside a vertical list: a row with an expand icon, a label and a marker
// that shows under the pointer, and below it the child nodes.
#pragma once

#include "gui/containers/container.h"

namespace zentor {

class CTreeNodeLayout;
class CVerticalListContainer;

class CTreeNodeContainer final : public CContainer {
 public:
  explicit CTreeNodeContainer(CView* parent);

  bool IsExpanded() const { return expanded_; }

  CView* GetContentView() override { return children_; }
  void ApplyProperties(LayoutProperties properties) override;
  void SetBoundData(GuiValue value) override;
  // Collapses the node. One that is not in the normal state stays hidden, even if only greyed.
  void SetState(DisplayState state) override;
  void Activate() override;

  void Paint(SkCanvas& canvas) override;
  void OnClick(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKeyAction(KeyAction action) override;
  void OnFocusIn() override;
  void OnFocusOut() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnNotify(Notification code) override;

 private:
  void ApplyOwnProperty(const LayoutProperty& property);
  void DrawMark(SkCanvas& canvas, ImageId id, Align side) const;
  void SetExpanded(bool expanded);
  void SetShown(bool shown);
  void OnExpandAll(bool expand);
  void Page(FocusDirection direction);

  // The walk over the visible nodes, in tree order.
  CTreeNodeContainer* ParentNode() const;
  CTreeNodeContainer* NextNode() const;
  CTreeNodeContainer* PreviousNode() const;
  CTreeNodeContainer* OpenChild(FocusDirection direction) const;
  static CTreeNodeContainer* FirstShownFrom(CView* view, FocusDirection direction);
  CVerticalListContainer* EnclosingList() const;

  CView* children_;
  CTextElement* label_;
  CTreeNodeLayout* layout_;
  ImageId collapsedIcon_ = kNoImageId;
  ImageId expandedIcon_ = kNoImageId;
  ImageId marker_ = kNoImageId;
  ImageId hotMarker_ = kNoImageId;
  bool expandable_ = false;
  bool expanded_ = false;
  bool followsContent_ = false;
  bool overMarker_ = false;
};

}  // namespace zentor
