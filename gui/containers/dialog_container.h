// The root of a pop-up dialog: a page that the focus never leaves.
#pragma once

#include "gui/containers/page_container.h"

namespace zentor {

class CDialogContainer final : public CPageContainer {
 public:
  using CPageContainer::CPageContainer;

  void OnNotify(Notification code) override;
};

}  // namespace zentor
