// Seams of the system area: each answers as the application core's stand-in
// does (app/core/menu_groups.h), counted.
#include "app/system/system.h"

#include "app/core/menu_groups.h"
#include "base/seam.h"

#define OV_SEAM_OWNER "app/system"

extern "C" {
OV_SEAM(int, systemmenu_permission, (HWND owner, int item),
        return menu_frame_stand_in(kGroupSystem).permission(owner, item);)
OV_SEAM(int, systemmenu_open, (HWND owner), return menu_frame_stand_in(kGroupSystem).open(owner);)
OV_SEAM(int, maintenancemenu_permission, (HWND owner, int item),
        return menu_frame_stand_in(kGroupMaintenance).permission(owner, item);)
OV_SEAM(int, maintenancemenu_open, (HWND owner),
        return menu_frame_stand_in(kGroupMaintenance).open(owner);)
}
