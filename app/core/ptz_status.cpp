// The PTZ status window: a picture near the bottom-left of a display that
// stands for the PTZ panel while the panel hides in a positioning mode; a
// click on it ends the mode and brings the panel back.
#include "app/common/app_ids.h"
#include "app/core/area_hooks.h"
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
constexpr int kCursorArrow = 0;

HWND g_window[kSlots] = {HWND_INVALID, HWND_INVALID, HWND_INVALID, HWND_INVALID};
Bitmap g_picture[kSlots]{};

bool Valid(int display) {
    return display >= 0 && display < kSlots;
}

const Bitmap& Picture(int display) {
    static const Bitmap kNone{};
    return Valid(display) ? g_picture[display] : kNone;
}

void OnClick() {
    const auto end = area_camera().end_ptz_positioning;
    if (!end || !end()) return;
    PrevInvalidateRect(GetPreviewWindow(CurrentDisplayIndex), nullptr, TRUE);
    const HWND panel = area_camera().ptz_panel_window();
    if (IsWindow(panel)) SendMessage(panel, kMsgPtzShowPanel, 0, 0);
    SetCursorEx(GetSystemCursor(kCursorArrow), TRUE);
}

} // namespace

void reset_ptz_status() {
    for (HWND& w : g_window)
        w = HWND_INVALID;
}

extern "C" {

HWND ptzstatus_create(int display, HWND host) {
    if (!Valid(display)) return HWND_INVALID;
    Bitmap& picture = g_picture[display];
    // The main output's picture on the main display, the auxiliary layout's
    // elsewhere (the main one's when that layout has none).
    const bool aux = display != MainDisplayIndex;
    if (!(aux && GetAuxBitmapResource(kPtzStatusSection, "ptzstatus_bmp", &picture)) &&
        !GetBitmapResource(kPtzStatusSection, "ptzstatus_bmp", &picture))
        picture = Bitmap{};
    int width = 0, height = 0;
    GetScreenExtentEx(display, &width, &height);
    DialogTemplate t{};
    t.dwStyle = kStyle;
    t.dwExStyle = kExStyle;
    t.caption = "";
    t.w = static_cast<int>(picture.width);
    t.h = static_cast<int>(picture.height);
    t.x = 2 * t.w;
    t.y = height - 3 * t.h;
    return CreateMainWindowIndirectParam(&t, host, ptzstatus_proc, 0);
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
        case WMSG_ERASE_BACKGROUND:
            paint_picture_window(window, reinterpret_cast<HDC>(wParam),
                                 reinterpret_cast<const RECT*>(lParam), Picture(display));
            return 0;
        case WMSG_CLOSE:
            if (Valid(display) && g_window[display] == window) g_window[display] = HWND_INVALID;
            if (DestroyMainWindow(window)) MainWindowThreadCleanup(window);
            return 0;
        case WMSG_DESTROY:
            DestroyAllControls(window);
            return 0;
        default:
            break;
    }
    return DefaultWindowProc(window, message, wParam, lParam);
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
