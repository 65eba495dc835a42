#include "app/camera/wiring.h"

#include "app/camera/camera_menu.h"
#include "app/camera/ipc_dialogs.h"
#include "app/camera/ptz_panel.h"
#include "app/core/area_hooks.h"
#include "app/core/right_menu.h"

namespace {

int OpenPtzPanel(int display, int mode, HWND owner) {
    ptzplay_set_open_mode(display, mode);
    return ptzplay_create(owner);
}

constexpr camera_hooks kCamera{
    ipcmanage_create,     ipcadding_open,       cameraset_next_free_channel, OpenPtzPanel,
    get_ptz_panel_window, ptzplay_on_key,       ptzplay_set_channel,         get_ptz_rect_phase,
    set_ptz_rect_phase,   ptzset_alloc_buffers, ptzset_free_buffers,
};

} // namespace

void WireCameraServices() {
    set_menu_entry_source(
        kGroupCamera,
        menu_entry_source{cameramenu_entries, cameramenu_entry_table, kCameraItemCount});
    set_menu_frame_source(kGroupCamera, menu_frame_source{cameramenu_permission, cameramenu_open});
    set_camera_hooks(&kCamera);
}
