// Seams of the record area: each answers as the application core's stand-in
// does (app/core/area_hooks.h, app/core/menu_groups.h), counted.
#include "app/record/record.h"

#include "app/core/area_hooks.h"
#include "app/core/menu_groups.h"
#include "base/seam.h"

#define OV_SEAM_OWNER "app/record"

extern "C" {
OV_SEAM(int, manualmenu_permission, (HWND owner, int item),
        return menu_frame_stand_in(kGroupManual).permission(owner, item);)
OV_SEAM(int, manualmenu_open, (HWND owner), return menu_frame_stand_in(kGroupManual).open(owner);)
OV_SEAM(int, recordmenu_permission, (HWND owner, int item),
        return menu_frame_stand_in(kGroupRecord).permission(owner, item);)
OV_SEAM(int, recordmenu_open, (HWND owner), return menu_frame_stand_in(kGroupRecord).open(owner);)
OV_SEAM(void, start_all_day_timing_record, (int display, HWND owner),
        kRecordStandIn.start_all_day_timing(display, owner);)
OV_SEAM(void, start_all_day_motion_record, (int display, HWND owner),
        kRecordStandIn.start_all_day_motion(display, owner);)
}
