/*
 * Connects the search area to the application core. WireSearchServices registers the menu areas,
 * the hook table, the new-folder dialog and the log page; the core then opens search windows
 * through the hooks. Most adapters here first set the shared state a window works from, then open
 * it, and some report whether the search came back empty.
 */
#include "app/search/wiring.h"

#include "app/common/selection_state.h"
#include "app/core/menu_groups.h"
#include "app/core/search_hooks.h"
#include "app/search/event_fill.h"
#include "app/search/export_dialog.h"
#include "app/search/face_filter.h"
#include "app/search/filemanage.h"
#include "app/search/log_search.h"
#include "app/search/new_folder.h"
#include "app/search/result_bar.h"
#include "app/search/search.h"
#include "app/search/search_gen.h"
#include "app/search/searching_window.h"
#include "app/search/tag_custom.h"

namespace {

// Reads the outcome the latest search left behind, so it is only meaningful after a search window
// has run.
int FoundNothing() {
    return searching_outcome().code == kSearchNothingFound ? 1 : 0;
}

int SmartSearch(int display, HWND owner) {
    search_kind_of(display) = kSearchKindSmart;
    searching_create(owner);
    searching_finish(display, owner);
    return FoundNothing();
}

void OpenCustomTag(HWND owner) {
    tag_dialog_mode() = kTagDialogNew;
    tag_custom_create(owner);
}

void SideSearch(int display, HWND owner) {
    searching_create(owner);
    searching_finish(display, owner);
}

int OpenFaceFilter(HWND owner) {
    filter_create(owner);
    return FoundNothing();
}

// The kind is set before the dialog is created, because export_create is given only the owner.
void ExportClip(HWND owner) {
    export_kind = kExportKindClip;
    export_create(owner);
}

void ExportPlateList(HWND owner) {
    export_kind = kExportKindPlateList;
    export_create(owner);
}

// The entries are matched by position, so their order must follow the members of search_hooks.
constexpr search_hooks kSearch{
    searchresult_load_bitmaps,
    filemanage_forget_windows,
    SmartSearch,
    OpenCustomTag,
    [](HWND owner, int playback_mode) { filemanage_create(owner, playback_mode); },
    OpenFaceFilter,
    ExportClip,
    SideSearch,
    searchresult_create_page_bar,
    [](HDC dc, const RECT* box) {
        // The hook passes a pointer but the painter takes a reference, so a null box paints
        // nothing.
        if (box) searchresult_paint_page_band(dc, *box);
    },
    [] { return static_cast<int>(result_bitmap("page_bkg")->height); },
    search_event_fill_event_types,
    search_event_fill_rule_types,
    search_event_fill_ahead,
    search_event_fill_delay,
    [](const big_bit* set) {
        if (set) search_gen_reset_time_spans(*set);
    },
    [](HWND window, intptr_t id, const big_bit* set) {
        if (set) search_gen_show_time_span(window, id, *set);
    },
    ExportPlateList,
};

} // namespace

void WireSearchServices() {
    set_menu_area(&kExportArea);
    set_menu_area(&kVcaSearchArea);
    set_search_hooks(&kSearch);
    set_new_folder_dialog(newfolder_open);
    // The maintenance frame's Log entry.
    register_menu_page(&logsearch_page);
}
