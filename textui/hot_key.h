// Objects that run their callback, and use the action up, for one key or for clicks in one area.
#pragma once

#include "textui/screen_layout.h"
#include "textui/ui_object.h"

namespace zentor {

class HotKey : public UiObject {
 public:
  explicit HotKey(const BoxHotKey& key) : key_(key) {}

  Status HandleAction(ActionData& action) override;

 private:
  BoxHotKey key_;
};

// Takes no click unless the text-mode setup shows a page that is not modal.
class HotClick : public UiObject {
 public:
  explicit HotClick(const CellRect& area) : area_(area) {}

  Status HandleAction(ActionData& action) override;

  const CellRect& area() const { return area_; }

 private:
  CellRect area_;
};

}  // namespace zentor
