// Seams of the storage area: each answers as the application core's stand-in
// does (app/core/menu_groups.h), counted.
#include "app/storage/storage.h"

#include "app/core/menu_groups.h"
#include "base/seam.h"

#define OV_SEAM_OWNER "app/storage"

extern "C" {
OV_SEAM(int, diskmenu_permission, (HWND owner, int item),
        return menu_frame_stand_in(kGroupDisk).permission(owner, item);)
OV_SEAM(int, diskmenu_open, (HWND owner), return menu_frame_stand_in(kGroupDisk).open(owner);)
}
