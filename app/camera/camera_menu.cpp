#include "app/camera/camera_menu.h"

#include "app/camera/camera_pages.h"
#include "app/common/labelled_controls.h"
#include "app/common/message_box.h"
#include "app/common/page_background.h"
#include "app/core/login.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/propsheet.h"
#include "ov/dialog.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/window.h"
#include "sim/device.h"

HWND cameramenu_frame = HWND_INVALID;
HWND cameramenu_page = HWND_INVALID;
intptr_t cameramenu_current_item = 0;
int ptz_entry_flag[4] = {};

namespace {

constexpr const char* kSection = "cameramenu";
constexpr uint32_t kRightCamera = 0x80;
constexpr uint32_t kRightParameters = 0x8;
constexpr int kNoKind = 0;
constexpr int kKeyLeft = 105;
constexpr int kKeyRight = 106;

using PageCreator = HWND (*)(HWND frame);

struct CameraItem {
    const char* key;
    const char* normal;
    const char* selected;
    uint32_t right;
    int kind; // function kind whose channels the page needs
    PageCreator create;
};

// The items in column order; item i is button 19200 + i.
constexpr CameraItem kItems[kCameraItemCount] = {
    {"cameraset", "cameraconfig_bmp", "cameraconfig_sel_bmp", kRightCamera, kNoKind,
     cameraset_create},
    {"osdset", "osdconfig_bmp", "osdconfig_sel_bmp", kRightParameters, 1, osdset_create},
    {"colorset", "colorconfig_bmp", "colorconfig_sel_bmp", kRightParameters, 2, colorset_create},
    {"ptzset", "ptzconfig_bmp", "ptzconfig_sel_bmp", kRightParameters, 3, ptzset_create},
    {"motionset", "motionconfig_bmp", "motionconfig_sel_bmp", kRightParameters, 4,
     motionset_create},
    {"privacyset", "privacyconfig_bmp", "privacyconfig_sel_bmp", kRightParameters, 5,
     privacyset_create},
    {"tamperset", "temperconfig_bmp", "temperconfig_sel_bmp", kRightParameters, 6,
     videotamperset_create},
    {"lossset", "lossconfig_bmp", "lossconfig_sel_bmp", kRightParameters, -1, videolossset_create},
    {"vcadetectionset", "vcadetectionconfig_bmp", "vcadetectionconfig_sel_bmp", kRightParameters,
     13, vcadetectionset_create},
    {"diagnosisset", "diagnosisconfig_bmp", "diagnosisconfig_sel_bmp", kRightParameters, 12,
     videodiagnosisset_create},
};
// The video diagnosis page opens only as a first page: it has no button.
constexpr int kButtonlessItem = 9;

menu_entry g_entries[kCameraItemCount];

// The frame's own copies of the pictures, alive while its buttons are.
Bitmap g_normal[kCameraItemCount];
Bitmap g_selected[kCameraItemCount];
Bitmap g_home[2];

bool HasIpChannels() {
    return g_dev_ability && g_dev_ability->ip_channels > 0;
}

bool Valid(HWND w) {
    return w && w != HWND_INVALID && IsWindow(w);
}

LRESULT StandInPageProc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_CREATE:
            cameramenu_page = page;
            break;
        case WMSG_DESTROY:
            if (cameramenu_page == page) cameramenu_page = HWND_INVALID;
            break;
        case WMSG_ERASE_BACKGROUND:
            paint_page_background(page, reinterpret_cast<HDC>(wParam),
                                  reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WMSG_CLOSE:
            if (DestroyMainWindow(page)) MainWindowThreadCleanup(page);
            return 0;
        default:
            break;
    }
    return DefaultWindowProc(page, message, wParam, lParam);
}

} // namespace

HWND camera_stand_in_page(HWND frame, const char* section, const char* key) {
    return menu_frame_create_page(frame, kSection, section, key, StandInPageProc);
}

extern "C" {

const menu_entry* cameramenu_entry_table(void) {
    return g_entries;
}

void cameramenu_entries(void) {
    for (int i = 0; i < kCameraItemCount; ++i) {
        ControlResource* r = nullptr;
        g_entries[i].resource = GetControlResource(kSection, kItems[i].key, &r) == 1 ? r : nullptr;
        GetBitmapResource(kSection, kItems[i].normal, &g_entries[i].normal);
        GetBitmapResource(kSection, kItems[i].selected, &g_entries[i].selected);
    }
}

int cameramenu_permission(HWND owner, int item) {
    const bool camera = check_user_right(kRightCamera, -1);
    const bool parameters = check_user_right(kRightParameters, -1);
    if (item == 0) {
        if (camera) return 0;
        show_no_permission_box(owner);
        return -1;
    }
    if (item >= 1 && item < kCameraItemCount) {
        if (!parameters) {
            show_no_permission_box(owner);
            return -1;
        }
        if (has_available_channel(kItems[item].kind)) return item;
        show_no_channel_box(owner);
        return -1;
    }
    if (item != -1) return -1;
    const bool ip = HasIpChannels();
    if (ip) {
        if (!camera && !parameters) {
            show_no_permission_box(owner);
            return -1;
        }
        if (parameters && !has_camera_page_channel() && !camera) {
            show_no_channel_box(owner);
            return -1;
        }
    } else {
        if (!parameters) {
            show_msg_box(owner, "commons", "permission", MSGBOX_ICON_INFO);
            SetPowerKeyDownFlag(0);
            return -1;
        }
        if (!has_camera_page_channel()) {
            show_no_channel_box(owner);
            return -1;
        }
    }
    if (ip && camera) return 0;
    for (int i = 1; i < kCameraItemCount; ++i)
        if (has_available_channel(kItems[i].kind)) return i;
    return 1;
}

int cameramenu_open(HWND owner) {
    return menu_frame_open(owner, kSection, "cameramg_rect", cameramenu_proc);
}

void cameramenu_load_bitmaps(HWND frame) {
    cameramenu_current_item = 0;
    cameramenu_frame = frame;
    GetBitmapResource("systemmenu", "home_bmp", &g_home[0]);
    GetBitmapResource("systemmenu", "home_sel_bmp", &g_home[1]);
    for (int i = 0; i < kCameraItemCount; ++i) {
        GetBitmapResource(kSection, kItems[i].normal, &g_normal[i]);
        GetBitmapResource(kSection, kItems[i].selected, &g_selected[i]);
    }
}

void cameramenu_create_buttons(HWND frame) {
    // Without IP channels there is no camera management: the column moves up.
    const int first = HasIpChannels() ? 0 : 1;
    int shift = 0;
    for (int i = 0; i < kCameraItemCount; ++i) {
        ControlResource* r = nullptr;
        if (GetControlResource(kSection, kItems[i].key, &r) != 1 || !r) continue;
        if (i < first) {
            shift = r->h;
            continue;
        }
        if (i == kButtonlessItem) continue;
        menu_frame_item_button(frame, r, kCameraItemBase + i, r->y - shift, &g_normal[i],
                               &g_selected[i]);
    }
    menu_frame_exit_button(frame, kSection, &g_home[0], &g_home[1]);
}

void cameramenu_init_focus(HWND frame) {
    SetFocusChild(GetDlgItem(frame, kMenuExitId));
    SendNotifyMessage(frame, kMenuOpenPage, static_cast<WPARAM>(menu_start_page), 0);
}

void cameramenu_open_page(int display, HWND frame, int item) {
    if (item < 0 || item >= kCameraItemCount) return;
    cameramenu_current_item = kCameraItemBase + item;
    SendDlgItemMessage(frame, cameramenu_current_item, WMSG_ENABLE, 0, 0);
    if (item == kCameraPtzItem && display >= 0 && display < 4) ptz_entry_flag[display] = 1;
    kItems[item].create(frame);
}

void cameramenu_dispatch(int display, HWND frame, intptr_t id) {
    if (id == kMenuExitId) {
        SendMessage(__ov_hwnd_desktop, WMSG_CLOSE_ALL, 0, 0);
        return;
    }
    const intptr_t item = id - kCameraItemBase;
    if (item < 0 || item >= kCameraItemCount) return;
    const bool pageOpen = Valid(cameramenu_page);
    const int allowed =
        cameramenu_permission(pageOpen ? cameramenu_page : frame, static_cast<int>(item));
    // A box over the motion page's grid wipes it: have it drawn again.
    if (pageOpen && item != kCameraMotionItem) cameramenu_refresh_motion_page();
    if (allowed == -1) return;
    if (Valid(cameramenu_page)) SendMessage(cameramenu_page, WMSG_CLOSE, 0, 0);
    if (item == kCameraPtzItem && display >= 0 && display < 4) ptz_entry_flag[display] = 1;
    kItems[item].create(frame);
    if (cameramenu_current_item)
        SendDlgItemMessage(frame, cameramenu_current_item, WMSG_ENABLE, 1, 0);
    SendDlgItemMessage(frame, id, WMSG_ENABLE, 0, 0);
    cameramenu_current_item = id;
}

int cameramenu_page_rect(HWND frame, RECT* out) {
    return menu_frame_page_rect(frame, kSection, out);
}

void cameramenu_paint_divline(const RECT* clip, HWND frame, HDC dc) {
    menu_frame_paint(frame, dc, clip, kSection, "osdset", "win_osdset");
}

void cameramenu_refresh_motion_page(void) {
    if (cameramenu_current_item != kCameraItemBase + kCameraMotionItem) return;
    if (!Valid(cameramenu_page)) return;
    const HWND sheet = GetDlgItem(cameramenu_page, kPageSheetId);
    if (!Valid(sheet)) return;
    const HWND first = static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, 0, 0));
    if (!Valid(first)) return;
    if (motionset_area_drawing() == 1) motionset_reload_grid(cameramenu_page);
}

LRESULT cameramenu_proc(HWND frame, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG:
            cameramenu_load_bitmaps(frame);
            cameramenu_create_buttons(frame);
            cameramenu_init_focus(frame);
            break;
        case kMenuOpenPage:
            cameramenu_open_page(MainDisplayIndex, frame, static_cast<int>(wParam));
            break;
        case WMSG_COMMAND: {
            const intptr_t id = static_cast<intptr_t>(wParam & 0xFFFF);
            if ((id >= kCameraItemBase && id < kCameraItemBase + kCameraItemCount) ||
                id == kMenuExitId)
                cameramenu_dispatch(MainDisplayIndex, frame, id);
            break;
        }
        case WMSG_KEY_DOWN:
            if (wParam == kKeyLeft) return 0;
            if (wParam == kKeyRight) {
                if (Valid(cameramenu_page)) SetActiveWindow(cameramenu_page);
                return 0;
            }
            break;
        case WMSG_ERASE_BACKGROUND:
            cameramenu_paint_divline(reinterpret_cast<const RECT*>(lParam), frame,
                                     reinterpret_cast<HDC>(wParam));
            return 0;
        case WMSG_DESTROY:
            DestroyAllControls(frame);
            return 0;
        case WMSG_CLOSE:
            if (Valid(cameramenu_page)) SendMessage(cameramenu_page, WMSG_CLOSE, 0, 0);
            cameramenu_frame = HWND_INVALID;
            EndDialog(frame, static_cast<int>(lParam));
            return 0;
        default:
            break;
    }
    return DialogDefaultProc(frame, message, wParam, lParam);
}

} // extern "C"
