#include "app/camera/wiring.h"

#include <cstring>

#include "app/camera/camera_menu.h"
#include "app/camera/imagecopychan.h"
#include "app/camera/ipc_device.h"
#include "app/camera/ipc_dialogs.h"
#include "app/camera/ipc_record.h"
#include "app/camera/ptz_panel.h"
#include "app/camera/ptzset_page.h"
#include "app/common/log_texts.h"
#include "app/core/camera_hooks.h"
#include "app/core/menu_groups.h"
#include "app/core/menu_page.h"

namespace {

void CopyImageSettings(HWND panel, int channel, big_bit* chosen, RECT* last) {
    imagecopychan_run(panel, channel, last);
    if (chosen) *chosen = imagecopychan_result;
}

// IP device n of an alarm-port code is the camera of IP channel n.
int AlarmDeviceHost(int device, log_remote_host* host) {
    ipc_record camera{};
    int32_t status = 0;
    if (ipc_requests().read_config(device, &camera, &status) != 0) return -1;
    static_assert(sizeof host->host >= sizeof camera.address);
    memcpy(host->host, camera.address, sizeof camera.address);
    host->host[sizeof camera.address] = '\0';
    host->port = camera.manage_port;
    return 0;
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
    set_alarm_device_host_source(AlarmDeviceHost);
    // The frame's PTZ row and the live view's PTZ panel open the page through
    // its section, where a test may stand another page in.
    register_menu_page(&ptzset_page);
}
