#include "app/camera/wiring.h"

#include "app/camera/camera_menu.h"
#include "app/camera/imagecopychan.h"
#include "app/camera/ipc_dialogs.h"
#include "app/camera/ipc_record.h"
#include "app/camera/ptz_panel.h"
#include "app/camera/ptzset_page.h"
#include "app/core/camera_hooks.h"
#include "app/core/menu_groups.h"
#include "app/core/menu_page.h"

namespace {

void CopyImageSettings(HWND panel, int channel, big_bit* chosen, RECT* last) {
    imagecopychan_run(panel, channel, last);
    if (chosen) *chosen = imagecopychan_result;
}

int OpenPtzPanel(int display, int mode, HWND owner) {
    ptzplay_set_open_mode(display, mode);
    return ptzplay_create(owner);
}

constexpr camera_hooks kCamera{
    ipcmanage_create,        ipcadding_create,     cameraset_next_free_channel, OpenPtzPanel,
    get_ptz_panel_window,    ptzplay_on_key,       ptzplay_set_channel,         get_ptz_rect_phase,
    set_ptz_rect_phase,      ptzset_alloc_buffers, ptzset_free_buffers,         nullptr,
    ptzplay_end_positioning, CopyImageSettings,    is_protocol_name_used,
};

} // namespace

void WireCameraServices() {
    set_menu_area(&kCameraArea);
    set_camera_hooks(&kCamera);
    // The frame's PTZ row and the live view's PTZ panel open the page through
    // its section, where a test may stand another page in.
    register_menu_page(&ptzset_page);
}
