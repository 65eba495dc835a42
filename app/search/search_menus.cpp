// The export and VCA-search frames: they share their command ids and never
// run together. Each entry asks one right of every user, and of a user other
// than the administrator also channel 0.
#include <iterator>

#include "app/common/rights.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/core/menu_usage.h"
#include "app/search/search.h"
#include "app/search/search_gen.h"
#include "app/search/search_pages.h"
#include "base/display_model.h"
#include "sim/device.h"

// The search pages reach their frame through this object: search_page_run and
// search_page_close_frame read the frame handle from the state of the area they are given. Each
// area therefore needs a state of its own, or one frame's pages would disable or close the other's
// window.
menu_frame_state exportmenu_state;
menu_frame_state vcasearchmenu_state;
// Raised to 1 by BeforeExportPage when entry 0 is about to be shown. Nothing in the code here sets
// it back to 0.
int search_gen_reset_spans = 0;

namespace {

// User slot 0 is the administrator. For that slot the answer is false, so the channel part of a
// rule built by Searching does not apply.
bool NotAdministrator(int display) {
    return display_state_of(display).user_slot != 0;
}
constexpr menu_rule Searching(uint32_t right) {
    return menu_rule{
        .any_right = right, .channel_kind = kChannelAny, .channel_applies = NotAdministrator};
}
constexpr menu_rule kExport = Searching(kRightLocalBackup);
constexpr menu_rule kVca = Searching(kRightLocalPlayback);

// Without an ability record the answer is no, so the null test must come before the feature bit is
// read.
bool HasPictures() {
    return g_dev_ability && (g_dev_ability->features1 & SIM_FEATURE_PICTURES);
}
bool HasPlates() {
    return g_dev_ability && (g_dev_ability->features1 & SIM_FEATURE_PLATES);
}
bool HasIpChannels() {
    return g_dev_ability && g_dev_ability->ip_channels > 0;
}

// Row order matters: BeforeExportPage knows the general search page by its index 0, so a row put
// before it would move the span reset to the wrong page.
constexpr menu_entry_row kExportEntries[] = {
    {"export_gen", "genexport_bmp", "genexport_sel_bmp", "search_gen", &search_gen_page, kExport},
    {"export_event", "eventexport_bmp", "eventexport_sel_bmp", "search_event", &search_event_page,
     kExport},
    {"export_pic", "picexport_bmp", "picexport_sel_bmp", "search_pic", &search_pic_page, kExport,
     menu_hide::with_gap, HasPictures},
};

constexpr menu_entry_row kVcaEntries[] = {
    {"vcasearch_bh", "vcasearch_bh_bmp", "vcasearch_bh_sel_bmp", "vcasearch_bh", &vcasearch_bh_page,
     kVca},
    {"vcasearch_face", "vcasearch_face_bmp", "vcasearch_face_sel_bmp", "vcasearch_face",
     &vcasearch_face_page, kVca},
    {"vcasearch_plate", "vcasearch_plate_bmp", "vcasearch_plate_sel_bmp", "vcasearch_plate",
     &vcasearch_plate_page, kVca, menu_hide::with_shift, HasPlates},
    {"traffic", "vcasearch_traffic_bmp", "vcasearch_traffic_sel_bmp", "traffic", &traffic_page,
     kVca, menu_hide::with_gap, HasIpChannels},
    {"heatmap", "vcasearch_heatmap_bmp", "vcasearch_heatmap_sel_bmp", "heatmap", &heatmap_page,
     kVca, menu_hide::with_gap, HasIpChannels},
};

// The general search page starts from fresh time spans.
void BeforeExportPage(int, int entry) {
    // Only entry 0 raises the flag; opening the event or picture page leaves it as it was.
    if (entry == 0) search_gen_reset_spans = 1;
}

} // namespace

// The entry count is taken from the table, so a new row needs no change here. The gate is the same
// rule the rows carry, and the state pointer is how the pages find the frame.
const menu_area kExportArea{
    .section = "exportmenu",
    .rect_key = "export_rect",
    .id_base = kExportMenuIdBase,
    .usage_group = kGroupExport,
    .entries = kExportEntries,
    .entry_count = static_cast<int>(std::size(kExportEntries)),
    .fallback_section = "search_gen",
    .fallback_key = "win_search_gen",
    .gate = kExport,
    .before_page = BeforeExportPage,
    .state = &exportmenu_state,
};

const menu_area kVcaSearchArea{
    .section = "vcasearchmenu",
    .rect_key = "vcasearch_rect",
    .id_base = kVcaSearchMenuIdBase,
    .usage_group = kGroupVcaSearch,
    .entries = kVcaEntries,
    .entry_count = static_cast<int>(std::size(kVcaEntries)),
    .fallback_section = "vcasearch_face",
    .fallback_key = "win_vcasearch_face",
    .gate = kVca,
    .state = &vcasearchmenu_state,
};

extern "C" {

// The permission is asked for the main display, the same one search_tab_proc passes to a tab's
// create and run hooks.
int exportmenu_permission(HWND owner, int item) {
    return menu_area_permission(kExportArea, MainDisplayIndex, owner, item);
}

int exportmenu_open(HWND owner, int start) {
    return menu_area_open(kExportArea, owner, start);
}

int vcasearchmenu_permission(HWND owner, int item) {
    return menu_area_permission(kVcaSearchArea, MainDisplayIndex, owner, item);
}

int vcasearchmenu_open(HWND owner, int start) {
    return menu_area_open(kVcaSearchArea, owner, start);
}

} // extern "C"
