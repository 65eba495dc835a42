// The live view's idle work: the repaint a pointer drag left waiting, and
// the desktop's idle time-out, which takes the quick menu and the pane
// buttons off the screen.
#include <utility>

#include "app/core/camera_hooks.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/live_view_panes.h"
#include "app/core/quick_menu.h"
#include "app/core/seams.h"
#include "base/display_model.h"
#include "ov/cursor.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/window.h"

namespace {

// Normalised copy of a rectangle drawn from any corner.
RECT Normalised(RECT r) {
    // Each axis is swapped on its own, so a drag up and to the left gives an ordered rectangle:
    // left 300, top 50, right 100, bottom 200 becomes 100, 50, 300, 200.
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    return r;
}

void RepaintWaiting(HWND window, int display) {
    live_view_drag_state& d = live_view_drag();
    switch (get_preview_mode(display)) {
        case PREVIEW_MODE_ZOOM:
            if (d.zoom_dragging) {
                RECT box{};
                get_zoom_box(display, &box);
                PrevInvalidateRect(window, &box, TRUE);
            }
            break;
        case PREVIEW_MODE_SELECTING:
            if (d.ptz_rect_active && area_camera().ptz_rect_phase() == 1) {
                // PtzMove stores ptz_last_point before it drops odd points, so the corner may lag
                // behind the pointer. With the corner at 200,100 and a last move to 205,101, the
                // corner catches up here.
                d.ptz_rect.right = d.ptz_last_point.x;
                d.ptz_rect.bottom = d.ptz_last_point.y;
                const RECT& r = d.ptz_rect;
                if (r.right == r.left || r.bottom == r.top)
                    PrevInvalidateRect(window, nullptr, TRUE);
            }
            break;
        case PREVIEW_MODE_AREA_DRAWING: {
            const smart_search_state& smart = smart_search_values();
            if (smart.area_drawing) {
                // The area may have been drawn from any corner, so it is ordered before it is
                // passed on for repainting.
                const RECT area = Normalised(smart.area_rect[0]);
                PrevInvalidateRect(window, &area, TRUE);
            }
            break;
        }
        default:
            break;
    }
}

} // namespace

extern "C" {

void preview_on_idle(HWND window, WPARAM wParam) {
    live_view_drag_state& d = live_view_drag();
    // A wParam other than 0 or 1 returns with the flag still set, so the waiting repaint is kept
    // for a later call.
    if ((wParam != 0 && wParam != 1) || !d.redraw_pending) return;
    RepaintWaiting(window, CurrentDisplayIndex);
    // The flag is cleared even when the mode had nothing to repaint, so a request does not outlive
    // one pass.
    d.redraw_pending = 0;
}

void preview_on_desktop_idle(HWND window, int display) {
    const int mode = get_preview_mode(display);
    if (mode != PREVIEW_MODE_LIVE && mode != PREVIEW_MODE_ZOOM) return;
    // In zoom mode, or on a display that is not the current one, the menu and buttons are left
    // alone and the context refresh below is the sole effect.
    if (display == CurrentDisplayIndex && mode == PREVIEW_MODE_LIVE) {
        if (live_view_state_of(display).quick_menu_shown) {
            hide_quick_menu(window);
            SendMessage(__ov_hwnd_desktop, WMSG_SET_CAPTURE, 0, 0);
            leftmenu_clear_capture(get_left_menu_window(display));
            SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
        }
        // This stands outside the menu test because pane buttons can be on screen without the
        // menu.
        hide_pane_buttons(window);
    }
    refresh_display_context(display);
}

} // extern "C"
