// One property of a control's layout: its id and its value.
// Both are literal types, so that layout tables are constexpr: {GUI_PROP_IMAGE, ImageId::kBackdrop}.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "efi/types.h"
#include "include/image_id.h"
#include "include/layout_property_id.h"

namespace zentor {

struct FanProfileBlock;
struct MiniChartSettings;

// Asked for a kind that it does not hold, a value answers zero, null or empty.
class LayoutValue {
 public:
  constexpr LayoutValue() = default;
  template <typename T>
  requires std::is_integral_v<T> || std::is_enum_v<T>
  constexpr LayoutValue(T number) : value_(static_cast<int64_t>(number)) {}
  constexpr LayoutValue(const efi::Guid& guid) : value_(guid) {}
  constexpr LayoutValue(const char16_t* text) : value_(std::u16string_view(text)) {}
  constexpr LayoutValue(const FanProfileBlock* profile) : value_(profile) {}
  constexpr LayoutValue(const MiniChartSettings* settings) : value_(settings) {}

  constexpr int Int() const { return static_cast<int>(Get<int64_t>()); }
  constexpr bool Flag() const { return Get<int64_t>() != 0; }
  constexpr uint32_t Color() const { return static_cast<uint32_t>(Get<int64_t>()); }
  constexpr ImageId Image() const { return As<ImageId>(); }
  template <typename Enum>
  constexpr Enum As() const {
    return static_cast<Enum>(Get<int64_t>());
  }
  constexpr efi::Guid Guid() const { return Get<efi::Guid>(); }
  constexpr std::u16string_view Text() const { return Get<std::u16string_view>(); }
  constexpr const FanProfileBlock* FanProfile() const { return Get<const FanProfileBlock*>(); }
  constexpr const MiniChartSettings* ChartSettings() const { return Get<const MiniChartSettings*>(); }

 private:
  template <typename T>
  constexpr T Get() const {
    const T* held = std::get_if<T>(&value_);
    return held ? *held : T{};
  }

  std::variant<int64_t, efi::Guid, std::u16string_view, const FanProfileBlock*, const MiniChartSettings*>
      value_;
};

struct LayoutProperty {
  LayoutPropertyId id;
  LayoutValue value;
};

// What a node keeps, geometry already scaled to the screen; and the view of it that a control applies.
using LayoutPropertyList = std::vector<LayoutProperty>;
using LayoutProperties = std::span<const LayoutProperty>;

}  // namespace zentor
