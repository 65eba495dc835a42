// The PTZ status window: a picture near the bottom-left of a display that
// stands for the PTZ panel while the panel hides in a positioning mode; a
// click on it ends the mode and brings the panel back.
#include "app/common/app_ids.h"
#include "app/common/layout.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/core/camera_hooks.h"
#include "app/core/status_windows.h"
#include "base/display_model.h"
#include "ov/bitmap.h"
#include "ov/control.h"
#include "ov/cursor.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/resource.h"
#include "ov/window.h"

namespace {

constexpr DWORD kStyle = WSTYLE_VISIBLE | WSTYLE_BORDER;
constexpr DWORD kExStyle = WEXSTYLE_NO_CLOSE_BOX;
constexpr int kSlots = 4;

HWND g_window[kSlots] = {HWND_INVALID, HWND_INVALID, HWND_INVALID, HWND_INVALID};

bool Valid(int display) {
    return display >= 0 && display < kSlots;
}

void Forget(HWND window) {
    const int display = CurrentDisplayIndex;
    if (Valid(display) && g_window[display] == window) g_window[display] = HWND_INVALID;
}

constexpr window_tail kTail{window_kind::main_window, paint_picture_window};

void OnClick() {
    const auto end = area_camera().end_ptz_positioning;
    if (!end || !end()) return;
    PrevInvalidateRect(GetPreviewWindow(CurrentDisplayIndex), nullptr, TRUE);
    const HWND panel = area_camera().ptz_panel_window();
    if (IsWindow(panel)) SendMessage(panel, kMsgPtzShowPanel, 0, 0);
    SetCursorEx(GetSystemCursor(IDC_ARROW), TRUE);
}

} // namespace

void reset_ptz_status() {
    for (HWND& w : g_window)
        w = HWND_INVALID;
}

extern "C" {

HWND ptzstatus_create(int display, HWND host) {
    if (!Valid(display)) return HWND_INVALID;
    // The main output's picture on the main display, the auxiliary layout's
    // elsewhere (the main one's when that layout has none).
    Bitmap picture{};
    layout_bitmap(kPtzStatusSection, "ptzstatus_bmp", &picture,
                  display != MainDisplayIndex ? layout_source::aux_or_main : layout_source::main);
    int width = 0, height = 0;
    GetScreenExtentEx(display, &width, &height);
    DialogTemplate t{};
    t.dwStyle = kStyle;
    t.dwExStyle = kExStyle;
    t.caption = "";
    t.x = 2 * static_cast<int>(picture.width);
    t.y = height - 3 * static_cast<int>(picture.height);
    return open_picture_window(t, host, ptzstatus_proc, picture);
}

LRESULT ptzstatus_proc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    const int display = CurrentDisplayIndex;
    switch (message) {
        case WMSG_LBUTTON_DOWN:
            OnClick();
            break;
        case WMSG_INIT_DIALOG:
            if (Valid(display)) g_window[display] = window;
            break;
        case WMSG_CLOSE:
            // Only the close forgets it (a display's window, as the live view finds it).
            Forget(window);
            break;
        default:
            break;
    }
    return picture_window_tail(kTail, window, message, wParam, lParam);
}

HWND ptzstatus_window(int display) {
    return Valid(display) ? g_window[display] : HWND_INVALID;
}

void ptzstatus_show(int display, int show) {
    const HWND w = ptzstatus_window(display);
    if (!IsWindow(w)) return;
    ShowWindow(w, show ? SW_SHOWNORMAL : SW_HIDE);
}

void ptzstatus_close(int display) {
    const HWND w = ptzstatus_window(display);
    if (IsWindow(w)) SendMessage(w, WMSG_CLOSE, 0, 0);
}

int get_ptz_selection_handle(int display) {
    return IsWindow(ptzstatus_window(display)) ? 0 : -1;
}

} // extern "C"
