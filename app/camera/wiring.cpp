#include "app/camera/wiring.h"

#include "app/camera/camera_menu.h"
#include "app/core/right_menu.h"

void WireCameraServices() {
    set_menu_entry_source(
        kGroupCamera,
        menu_entry_source{cameramenu_entries, cameramenu_entry_table, kCameraItemCount});
    set_menu_frame_source(kGroupCamera, menu_frame_source{cameramenu_permission, cameramenu_open});
}
