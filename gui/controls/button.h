// The push button: a click or Enter fires the activate event. It can instead act as soon as it takes
// the focus, as tabs do, and can report the pointer's coming and going.
#pragma once

#include <optional>
#include <string>

#include "efi/types.h"
#include "gui/controls/button_base.h"

namespace zentor {

class CButton final : public CButtonBase {
 public:
  explicit CButton(CView* parent) : CButtonBase(parent) {}

  void OnClick(const PointerEvent& event) override;
  bool OnKeyAction(KeyAction action) override { return ActivateOnEnter(action); }
  void OnFocusIn() override;
  void OnFocusOut() override;
  void Activate() override;
  void ApplyProperties(LayoutProperties properties) override;
  void UpdateStateVisuals() override;

  // The faces of a button that is part of another control.
  void SetImages(const PerState<ImageRef>& images) { style.image = images; }

  // The label at rest and the one under the pointer, each a copy of a text or a string of a package, which
  // is looked up whenever it is shown and so follows the language. Without a hover text the label stays.
  void SetNormalText(std::u16string_view text);
  void SetNormalText(efi::HiiHandle package, uint16_t id);
  void SetHoverText(std::u16string_view text);
  void SetHoverText(efi::HiiHandle package, uint16_t id);

 private:
  struct LabelSource {
    std::u16string text;
    efi::HiiHandle package = nullptr;
    uint16_t id = 0;

    std::u16string Read() const;
  };

  void SetStateText(std::optional<LabelSource>& slot, LabelSource source);
  void ShowStateText(VisualState state);
  void OnHoverChanged(const PointerEvent& event) override;

  bool activateOnFocus_ = false;  // and not on a click, which brings the focus with it
  bool fireWhenNotFocusable_ = false;
  bool hoverEvents_ = false;
  std::optional<LabelSource> normalText_;
  std::optional<LabelSource> hoverText_;
};

}  // namespace zentor
