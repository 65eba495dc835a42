// The zoom-exit window: a picture button at the top-right corner of the
// digital-zoom rectangle; a click, or Esc while it is active, ends the zoom
// (the playback screen's zoom while the display plays back).
#include <new>

#include "app/common/dialog_background.h"
#include "app/common/layout.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/live_view_panes.h"
#include "app/core/status_windows.h"
#include "base/display_model.h"
#include "ov/bitmap.h"
#include "ov/control.h"
#include "ov/dialog.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/window.h"

namespace {

constexpr DWORD kStyle = WSTYLE_VISIBLE;
constexpr DWORD kExStyle = WEXSTYLE_NO_CLOSE_BOX;

// One handle and one display for the whole program: zoomexit_window answers only for the display
// last given to zoomexit_create.
HWND g_window = HWND_INVALID;
int g_display = 0;

// The mode is read when the zoom ends, not when the window opens, so a display that has since gone
// to playback ends the playback zoom.
void EndZoom() {
    const HWND live = GetPreviewWindow(CurrentDisplayIndex);
    if (get_preview_mode(g_display) == PREVIEW_MODE_PLAYBACK)
        end_playback_zoom(g_display, live);
    else
        end_preview_zoom(g_display, live);
}

// The comparison keeps the end of an older window from clearing the handle a newer one has stored.
void Forget(HWND window) {
    if (g_window == window) g_window = HWND_INVALID;
}

constexpr window_tail kTail{window_kind::main_window, paint_picture_window, Forget};

} // namespace

// Takes t by value, so the caller's template keeps its own size and data. Once the window exists
// it owns the state, and its procedure must end in picture_window_tail, which frees it; when
// creation fails the state is freed here. HWND_INVALID when there is no memory or no window.
HWND open_picture_window(DialogTemplate t, HWND host, WNDPROC proc, const Bitmap& picture) {
    auto* state = new (std::nothrow) picture_window_state{picture};
    if (!state) return HWND_INVALID;
    t.w = static_cast<int>(picture.width);
    t.h = static_cast<int>(picture.height);
    t.dwAddData = reinterpret_cast<uintptr_t>(state);
    const HWND window = CreateMainWindowIndirectParam(&t, host, proc, 0);
    if (window == HWND_INVALID) delete state;
    return window;
}

void paint_picture_window(HWND window, HDC dc, const RECT* rc) {
    const picture_window_state* s = window_state<picture_window_state>(window);
    if (!s) return;
    const Bitmap& picture = s->picture;
    const dialog_paint_dc paint(window, dc, rc);
    if (!paint.ok()) return;
    const RECT& c = paint.client();
    SetDCAttr(paint.dc(), DC_ATTR_BRUSH_COLOR, static_cast<uint32_t>(SystemInfo.menu_bkcolor));
    FillBox(paint.dc(), c.left, c.top, c.right - c.left, c.bottom - c.top);
    FillBoxWithBitmapEx(paint.dc(), 0, 0, static_cast<int>(picture.width),
                        static_cast<int>(picture.height), &picture, 0);
}

// The state is freed only after the tail has handled WMSG_DESTROY, so nothing the tail calls finds
// it gone.
LRESULT picture_window_tail(const window_tail& tail, HWND window, int message, WPARAM wParam,
                            LPARAM lParam) {
    const LRESULT answer = window_tail_proc(tail, window, message, wParam, lParam);
    if (message == WMSG_DESTROY) delete_window_state<picture_window_state>(window);
    return answer;
}

void reset_zoom_exit() {
    g_window = HWND_INVALID;
    g_display = 0;
}

extern "C" {

// The button's right edge meets the zoom box's: with box.right 1000 and a picture 40 wide, x is
// 960.
HWND zoomexit_create(int display, HWND host) {
    g_display = display;
    const RECT box = live_view_state_of(display).zoom_box;
    Bitmap picture{};
    layout_bitmap("preview", "zoomexit_bmp", &picture);
    DialogTemplate t{};
    t.dwStyle = kStyle;
    t.dwExStyle = kExStyle;
    t.caption = "";
    t.x = box.right - static_cast<int>(picture.width);
    t.y = box.top;
    return open_picture_window(t, host, zoomexit_proc, picture);
}

// Keys other than Esc go on to the tail. The handle is stored at WMSG_INIT_DIALOG, so
// zoomexit_window knows the window before zoomexit_create has returned.
LRESULT zoomexit_proc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_LBUTTON_DOWN:
            EndZoom();
            return 0;
        case WMSG_KEY_DOWN:
            if (wParam != SCANCODE_ESCAPE) break;
            EndZoom();
            return 0;
        case WMSG_INIT_DIALOG:
            g_window = window;
            break;
        default:
            break;
    }
    return picture_window_tail(kTail, window, message, wParam, lParam);
}

HWND zoomexit_window(int display) {
    return display == g_display ? g_window : HWND_INVALID;
}

} // extern "C"
