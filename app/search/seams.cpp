// Seams of the search area: each answers as the application core's stand-in
// does (app/core/area_hooks.h, app/core/menu_groups.h), counted.
#include "app/search/search.h"

#include "app/core/area_hooks.h"
#include "app/core/menu_groups.h"
#include "base/seam.h"

#define OV_SEAM_OWNER "app/search"

extern "C" {
OV_SEAM(int, exportmenu_permission, (HWND owner, int item),
        return menu_frame_stand_in(kGroupExport).permission(owner, item);)
OV_SEAM(int, exportmenu_open, (HWND owner), return menu_frame_stand_in(kGroupExport).open(owner);)
OV_SEAM(int, vcasearchmenu_permission, (HWND owner, int item),
        return menu_frame_stand_in(kGroupVcaSearch).permission(owner, item);)
OV_SEAM(int, vcasearchmenu_open, (HWND owner),
        return menu_frame_stand_in(kGroupVcaSearch).open(owner);)
OV_SEAM(void, searchresult_load_bitmaps, (void), kSearchStandIn.load_result_bitmaps();)
OV_SEAM(void, filemanage_forget_windows, (void), kSearchStandIn.forget_file_windows();)
}
