// What the engine asks of the graphical setup when form sets change or their drivers make requests.
// Implemented in frontend/; each does nothing while the graphical setup has no pages.
#pragma once

#include <cstdint>
#include <optional>

namespace efi {
enum class BrowserActionRequest : uint64_t;
}

namespace zentor {

// The page that lists the form sets of other drivers.
extern uint16_t gDynamicParentPage;

// Whether what the driver asked for could be done.
[[nodiscard]] efi::Status ProcessBrowserActionRequest(efi::BrowserActionRequest request);

// The number of the page that the advanced mode shows.
std::optional<uint16_t> ShownFormPageNumber();
void ShowFormPage(uint16_t number);

// Values that the shown page may show have changed other than through its own input, also in a driver's
// event: its rows follow them at the loop's next pass.
void ShowChangedValues();

// The page's form set is going away: its nodes must not be found or refreshed again.
void DropFormPage(uint16_t number);
// After a form set was parsed into the tables: the items follow the new records, then its pages are built.
void RebindPageItemsToEngine();
void BuildFormPageNodes(uint16_t first, uint16_t end);

}  // namespace zentor
