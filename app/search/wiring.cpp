#include "app/search/wiring.h"

#include "app/core/area_hooks.h"
#include "app/core/menu_groups.h"
#include "app/search/search.h"

namespace {

constexpr search_hooks kSearch{
    searchresult_load_bitmaps,
    filemanage_forget_windows,
};

} // namespace

void WireSearchServices() {
    set_menu_frame_source(kGroupExport, menu_frame_source{exportmenu_permission, exportmenu_open});
    set_menu_frame_source(kGroupVcaSearch,
                          menu_frame_source{vcasearchmenu_permission, vcasearchmenu_open});
    set_search_hooks(&kSearch);
}
