// The start menu, and the two menus that it leads to: the boot order and the boot devices.
#pragma once

#include "data/layouts/theme.h"
#include "gui/containers/axis.h"
#include "gui/containers/page_container.h"

namespace zentor::layouts::menus {

enum : NodeId {
  kRoot = 1,
  kBackdrop,

  kTiles,
  kNoticeBar,
  kNotice,
  kStartTitle,
  kSetupTile,
  kLeaveTile,
  kShellTile,
  kBootOrderTile,
  kBootDevicesTile,

  kBack,
  kTitle,
  kSections,
  kSection,
  kOptionList,
  kFloppyOption,
  kDiskOption,
  kOpticalOption,
  kUsbOption,
  kDeviceList,
  kDevice,
};

constexpr Style WithFaces(const Style& style, ImageId normal, ImageId hovered, ImageId focused) {
  return style.Image(normal)
      .Set(GUI_PROP_IMAGE_HOVERED, hovered)
      .Set(GUI_PROP_IMAGE_FOCUSED, focused)
      .Set(GUI_PROP_IMAGE_HOVERED_FOCUSED, focused);
}

inline constexpr Style kTile = Box(0, 193, 195, 122);
inline constexpr Style kMenuRow =
    theme::kFlatButton.Size(530, 50).TextSize(20).Background(theme::kPanelColor);
inline constexpr Style kOption = kMenuRow.Set(GUI_PROP_BUTTON_LAYOUT, ButtonLayout::kIconLeft)
                                     .Set(GUI_PROP_ICON_SIZE, 32)
                                     .Set(GUI_PROP_INNER_X, 20)
                                     .Set(GUI_PROP_TEXT_X, 16);

inline constexpr LayoutGroup kLayout[] = {
    {kRoot, theme::kPage.Set(GUI_PROP_NAV_MODE, NavigationMode::kCycle)},
    {kBackdrop, theme::kBackdrop},

    // Wide enough for all five tiles at once.
    {kTiles, Box(14, 105, 996, 508).Set(GUI_PROP_ORIENTATION, Orientation::kHorizontal).Spacing(5)},
    {kNoticeBar, Box(0, 698, kDesignWidth, 32).Background(theme::kTextColor)},
    {kNotice, theme::kText.TextColor(0xFF404040).Box(90, 705, 800, 20)},
    {kStartTitle, theme::kTitle.TextSize(50).Box(90, 50, 600, 64)},
    {kSetupTile,
     WithFaces(kTile, ImageId::kTileSetup, ImageId::kTileSetupHovered, ImageId::kTileSetupFocused)},
    {kLeaveTile,
     WithFaces(kTile, ImageId::kTileLeave, ImageId::kTileLeaveHovered, ImageId::kTileLeaveFocused)},
    {kShellTile,
     WithFaces(kTile, ImageId::kTileShell, ImageId::kTileShellHovered, ImageId::kTileShellFocused)},
    {kBootOrderTile, WithFaces(kTile, ImageId::kTileBootOrder, ImageId::kTileBootOrderHovered,
                               ImageId::kTileBootOrderFocused)},
    {kBootDevicesTile, WithFaces(kTile, ImageId::kTileBootDevices, ImageId::kTileBootDevicesHovered,
                                 ImageId::kTileBootDevicesFocused)},

    {kBack, WithFaces(Box(40, 80, 48, 48), ImageId::kMenuBack, ImageId::kMenuBackFocused,
                      ImageId::kMenuBackFocused)},
    {kTitle, theme::kTitle.TextSize(40).Box(100, 78, 800, 50).VerticallyCentered()},
    {kSections, Box(0, 140, 320, 568)},
    {kSection, kMenuRow.Width(320).Set(GUI_PROP_TEXT_X, 100)},
    {kOptionList, Box(340, 130, 580, 568).Set(GUI_PROP_START_OFFSET, 10).Spacing(6)},
    {kFloppyOption, kOption.Icon(ImageId::kMenuDeviceFloppy)},
    {kDiskOption, kOption.Icon(ImageId::kMenuDeviceDisk)},
    {kOpticalOption, kOption.Icon(ImageId::kMenuDeviceOptical)},
    {kUsbOption, kOption.Icon(ImageId::kMenuDeviceUsb)},
    {kDeviceList, Box(340, 130, 580, 568).Set(GUI_PROP_START_OFFSET, 10).Spacing(6)},
    {kDevice, kMenuRow.Set(GUI_PROP_TEXT_X, 20)},
};

}  // namespace zentor::layouts::menus
