#include "app/camera/camera_menu.h"

#include "app/camera/cameraset_page.h"
#include "app/camera/colorset_page.h"
#include "app/camera/diagnosisset_page.h"
#include "app/camera/osdset_page.h"
#include "app/camera/privacyset_page.h"
#include "app/camera/tamperset_page.h"
#include "app/common/message_box.h"
#include "app/common/rights.h"
#include "app/core/login.h"
#include "app/core/menu_groups.h"
#include "base/display_model.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/window.h"
#include "sim/device.h"

menu_frame_state cameramenu_state;
int ptz_entry_flag[4] = {};

namespace {

bool HasIpChannels() {
    return g_dev_ability && g_dev_ability->ip_channels > 0;
}

bool Valid(HWND w) {
    return w && w != HWND_INVALID && IsWindow(w);
}

// A camera page: the parameters right and a channel of the page's kind.
constexpr menu_rule Parameters(int kind) {
    return menu_rule{.any_right = kRightLocalParameters, .channel_kind = kind};
}

// The entries in column order. Camera management exists only with IP
// channels; the video diagnosis page opens only as a first page.
constexpr menu_entry_row kEntries[kCameraItemCount] = {
    {"cameraset", "cameraconfig_bmp", "cameraconfig_sel_bmp", "cameraset", &cameraset_page,
     menu_rule{.any_right = kRightLocalCamera}, menu_hide::with_shift, HasIpChannels},
    {"osdset", "osdconfig_bmp", "osdconfig_sel_bmp", "osdset", &osdset_page,
     Parameters(kChannelOsd)},
    {"colorset", "colorconfig_bmp", "colorconfig_sel_bmp", "colorset", &colorset_page,
     Parameters(kChannelColour)},
    // The PTZ page is registered for its section (wiring.cpp): the live
    // view's PTZ panel opens it too.
    {"ptzset", "ptzconfig_bmp", "ptzconfig_sel_bmp", "ptzset", nullptr, Parameters(kChannelPtz)},
    {"motionset", "motionconfig_bmp", "motionconfig_sel_bmp", "motionset", nullptr,
     Parameters(kChannelMotion)},
    {"privacyset", "privacyconfig_bmp", "privacyconfig_sel_bmp", "privacyset", &privacyset_page,
     Parameters(kChannelPrivacy)},
    {"tamperset", "temperconfig_bmp", "temperconfig_sel_bmp", "videotamperset",
     &videotamperset_page, Parameters(kChannelTamper)},
    {"lossset", "lossconfig_bmp", "lossconfig_sel_bmp", "videolossset", nullptr,
     Parameters(kChannelVideo)},
    {"vcadetectionset", "vcadetectionconfig_bmp", "vcadetectionconfig_sel_bmp", "vcadetectionset",
     nullptr, Parameters(kChannelVca)},
    {"diagnosisset", "diagnosisconfig_bmp", "diagnosisconfig_sel_bmp", "videodiagnosisset",
     &videodiagnosisset_page, Parameters(kChannelDiagnosis), menu_hide::with_gap},
};

} // namespace

// A camera page has a channel to show: any page of the column but camera
// management and the VCA page, whose kinds the menus do not ask here.
extern "C" int has_camera_page_channel(void) {
    for (const menu_entry_row& row : kEntries) {
        const int kind = row.rule.channel_kind;
        if (kind == kMenuNoChannelTest || kind == kChannelVca) continue;
        if (has_available_channel(kind)) return 1;
    }
    return 0;
}

namespace {

// The first page: camera management on an IP recorder for a user with the
// camera right, else the first page with a channel of its kind.
int FirstPage(const menu_area& area, HWND owner) {
    const bool camera = check_user_right(kRightLocalCamera, -1);
    const bool parameters = check_user_right(kRightLocalParameters, -1);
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
    for (int i = 1; i < area.entry_count; ++i)
        if (has_available_channel(area.entries[i].rule.channel_kind)) return i;
    return 1;
}

int Permission(const menu_area& area, int display, HWND owner, int item) {
    if (item == -1) return FirstPage(area, owner);
    if (item < 0 || item >= area.entry_count) return -1;
    return menu_rule_holds(area.entries[item].rule, display, owner) ? item : -1;
}

// The item's rules again; a box over the open page may wipe what it draws
// itself (the motion page's grid), so it draws that again afterwards.
int InFrameCheck(const menu_area& area, int display, HWND parent, int entry) {
    const bool pageOpen = Valid(area.state->page);
    const int allowed = Permission(area, display, parent, entry);
    if (pageOpen && entry != kCameraMotionItem) cameramenu_refresh_motion_page();
    return allowed;
}

void BeforePage(int display, int entry) {
    if (entry == kCameraPtzItem && display >= 0 && display < 4) ptz_entry_flag[display] = 1;
}

} // namespace

const menu_area kCameraArea{
    .section = "cameramenu",
    .rect_key = "cameramg_rect",
    .id_base = kCameraMenuIdBase,
    .usage_group = kGroupCamera,
    .entries = kEntries,
    .entry_count = kCameraItemCount,
    .fallback_section = "osdset",
    .fallback_key = "win_osdset",
    .permission = Permission,
    .in_frame_check = InFrameCheck,
    .before_page = BeforePage,
    .state = &cameramenu_state,
};

extern "C" {

int cameramenu_permission(HWND owner, int item) {
    return menu_area_permission(kCameraArea, MainDisplayIndex, owner, item);
}

int cameramenu_open(HWND owner, int start) {
    return menu_area_open(kCameraArea, owner, start);
}

int cameramenu_page_rect(HWND frame, RECT* out) {
    return menu_area_page_rect(kCameraArea, frame, out);
}

void cameramenu_refresh_motion_page(void) {
    if (cameramenu_current_item != kCameraItemBase + kCameraMotionItem) return;
    if (!Valid(cameramenu_page)) return;
    const page_descriptor* page = cameramenu_state.hosted.page;
    if (page && page->after_box) page->after_box(cameramenu_page);
}

} // extern "C"
