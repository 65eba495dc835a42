// The zoom-exit window: a picture button at the top-right corner of the
// digital-zoom rectangle; a click, or Esc while it is active, ends the zoom
// (the playback screen's zoom while the display plays back).
#include "app/common/dialog_background.h"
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

HWND g_window = HWND_INVALID;
int g_display = 0;
Bitmap g_picture{};

void EndZoom() {
    const HWND live = GetPreviewWindow(CurrentDisplayIndex);
    if (get_preview_mode(g_display) == PREVIEW_MODE_PLAYBACK)
        end_playback_zoom(g_display, live);
    else
        end_preview_zoom(g_display, live);
}

} // namespace

void paint_picture_window(HWND window, HDC dc, const RECT* rc, const Bitmap& picture) {
    const dialog_paint_dc paint(window, dc, rc);
    if (!paint.ok()) return;
    const RECT& c = paint.client();
    SetDCAttr(paint.dc(), DC_ATTR_BRUSH_COLOR, static_cast<uint32_t>(SystemInfo.menu_bkcolor));
    FillBox(paint.dc(), c.left, c.top, c.right - c.left, c.bottom - c.top);
    FillBoxWithBitmapEx(paint.dc(), 0, 0, static_cast<int>(picture.width),
                        static_cast<int>(picture.height), &picture, 0);
}

void reset_zoom_exit() {
    g_window = HWND_INVALID;
    g_display = 0;
}

extern "C" {

HWND zoomexit_create(int display, HWND host) {
    g_display = display;
    const RECT box = live_view_state_of(display).zoom_box;
    if (!GetBitmapResource("preview", "zoomexit_bmp", &g_picture)) g_picture = Bitmap{};
    DialogTemplate t{};
    t.dwStyle = kStyle;
    t.dwExStyle = kExStyle;
    t.caption = "";
    t.w = static_cast<int>(g_picture.width);
    t.h = static_cast<int>(g_picture.height);
    t.x = box.right - t.w;
    t.y = box.top;
    return CreateMainWindowIndirectParam(&t, host, zoomexit_proc, 0);
}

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
        case WMSG_ERASE_BACKGROUND:
            paint_picture_window(window, reinterpret_cast<HDC>(wParam),
                                 reinterpret_cast<const RECT*>(lParam), g_picture);
            return 0;
        case WMSG_CLOSE:
            if (g_window == window) g_window = HWND_INVALID;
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

HWND zoomexit_window(int display) {
    return display == g_display ? g_window : HWND_INVALID;
}

} // extern "C"
