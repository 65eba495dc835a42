// The camera menu: a sub-menu frame of the main menu (app/core/menu_frame.h)
// whose entries open the camera, image and detection pages.
#pragma once

#include <cstdint>

#include "app/common/app_ids.h"
#include "app/core/menu_frame.h"
#include "ov/types.h"

constexpr int kCameraItemCount = 10;
// Item i has the button id kCameraItemBase + i.
constexpr intptr_t kCameraItemBase = kCameraMenuIdBase;
constexpr intptr_t kCameraExitId = kCameraMenuIdBase + kMenuExitOffset;
// The item whose page is the PTZ page, and the motion page's.
constexpr int kCameraPtzItem = 3;
constexpr int kCameraMotionItem = 4;

// The frame as data, and what the runner keeps of it while the program runs.
extern const menu_area kCameraArea;
extern menu_frame_state cameramenu_state;
// The frame window (HWND_INVALID when closed), the open page
// (HWND_INVALID when none) and the button id of the open page (0 before
// the first), as the pages read them.
inline HWND& cameramenu_frame = cameramenu_state.frame;
inline HWND& cameramenu_page = cameramenu_state.page;
inline intptr_t& cameramenu_current_item = cameramenu_state.current_id;
// Set by the PTZ item for the display it was opened on.
extern int ptz_entry_flag[4];

extern "C" {
// The item to open (item -1: the first the user may open), or -1 after a box.
int cameramenu_permission(HWND owner, int item);
// Runs the frame modally; opens item start first.
int cameramenu_open(HWND owner, int start);
// The page area the camera pages open in, in screen coordinates.
int cameramenu_page_rect(HWND frame, RECT* out);
// The motion page's grid drawn again after a box covered it.
void cameramenu_refresh_motion_page(void);
// 1 when a camera page (of the OSD, colour, PTZ, motion, privacy, tamper,
// video-loss or diagnosis kind) has a channel to show.
int has_camera_page_channel(void);
}
