#include "app/search/wiring.h"

#include "app/core/area_hooks.h"
#include "app/core/menu_groups.h"
#include "app/search/log_search.h"
#include "app/search/search.h"

namespace {

constexpr search_hooks kSearch{
    searchresult_load_bitmaps,
    filemanage_forget_windows,
};

} // namespace

void WireSearchServices() {
    set_menu_area(&kExportArea);
    set_menu_area(&kVcaSearchArea);
    set_search_hooks(&kSearch);
    // The maintenance frame's Log entry.
    register_menu_page(&logsearch_page);
}
