// Seams of the camera menu: pages not written yet open as empty pages of
// their own caption and place, so the menu can be walked through.
#include "app/camera/camera_pages.h"
#include "app/camera/ipc_dialogs.h"
#include "app/camera/ptz_panel.h"

#include "app/core/area_hooks.h"
#include "base/seam.h"

#define OV_SEAM_OWNER "app/camera"

extern "C" {

OV_SEAM(HWND, cameraset_create, (HWND frame),
        return camera_stand_in_page(frame, "cameraset", "win_cameraset");)
OV_SEAM(HWND, osdset_create, (HWND frame),
        return camera_stand_in_page(frame, "osdset", "win_osdset");)
OV_SEAM(HWND, colorset_create, (HWND frame),
        return camera_stand_in_page(frame, "colorset", "win_colorset");)
OV_SEAM(HWND, ptzset_create, (HWND frame),
        return camera_stand_in_page(frame, "ptzset", "win_ptzset");)
OV_SEAM(HWND, motionset_create, (HWND frame),
        return camera_stand_in_page(frame, "motionset", "win_motionset");)
OV_SEAM(HWND, privacyset_create, (HWND frame),
        return camera_stand_in_page(frame, "privacyset", "win_privacyset");)
OV_SEAM(HWND, videotamperset_create, (HWND frame),
        return camera_stand_in_page(frame, "videotamperset", "win_videotamperset");)
OV_SEAM(HWND, videolossset_create, (HWND frame),
        return camera_stand_in_page(frame, "videolossset", "win_videolossset");)
OV_SEAM(HWND, vcadetectionset_create, (HWND frame),
        return camera_stand_in_page(frame, "vcadetectionset", "win_vcadetectionset");)
OV_SEAM(HWND, videodiagnosisset_create, (HWND frame),
        return camera_stand_in_page(frame, "videodiagnosisset", "win_videodiagnosisset");)

// ---- The IP-camera dialogs open as their stand-ins.
OV_SEAM(int, ipcmanage_create, (HWND owner), return kCameraStandIn.open_ipc_manage(owner);)
OV_SEAM(int, ipcadding_open, (HWND owner), return kCameraStandIn.open_ipc_adding(owner);)
OV_SEAM(int, cameraset_next_free_channel, (int start),
        return kCameraStandIn.next_free_channel(start);)

// ---- The PTZ settings dialog shows nothing; no rectangle is drawn.
OV_SEAM(int, ptzplay_ptzset_create, (HWND), return 0;)
OV_SEAM(int, get_ptz_rect_phase, (void), return 0;)
OV_SEAM(void, set_ptz_rect_phase, (int), )

// ---- The motion page's area editor: it never draws until it exists.
OV_SEAM(int, motionset_area_drawing, (void), return 0;)
OV_SEAM(void, motionset_reload_grid, (HWND), )
}
