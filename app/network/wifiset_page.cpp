// The wireless page of the system menu: a sheet of two tabs, the mobile WAN
// link and the Wi-Fi link, each with its own Apply. The system frame offers
// it on a recorder with a wireless module.
#include "app/network/wifiset_page.h"

#include <iterator>

#include "app/core/settings_page.h"

namespace {

constexpr sheet_tab kTabs[] = {{nullptr, nullptr}, {nullptr, nullptr}};
const settings_part* const kTabParts[] = {&wifiset_wan_part, &wifiset_wifi_part};
static_assert(std::size(kTabParts) == std::size(kTabs));

const settings_part kSheet{
    .sheet_key = "tab_wifiset",
    .tabs = kTabs,
    .tab_count = static_cast<int>(std::size(kTabs)),
    .tab_parts = kTabParts,
};

} // namespace

const page_descriptor wifiset_page{
    .section = kWifisetSection,
    .window_key = "win_wifiset",
    .create = settings_page_create,
    .settings = &kSheet,
};
