#include "app/core/window_drag.h"

#include <cstdlib>

#include "app/core/live_view_panes.h"
#include "base/display_model.h"
#include "ov/cursor.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/window.h"

namespace {

POINT ScreenPoint(LPARAM pointer) {
    return POINT{static_cast<int16_t>(LOWORD(pointer)), static_cast<int16_t>(HIWORD(pointer))};
}

// The window's rectangle moved by the pointer's distance from press, kept
// inside the current display; the size never changes.
RECT OffsetRect(HWND window, const POINT& press, LPARAM pointer) {
    RECT r{0, 0, 0, 0};
    GetWindowRect(window, &r);
    const POINT p = ScreenPoint(pointer);
    const int dx = p.x - press.x, dy = p.y - press.y;
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
    int width = 0, height = 0;
    GetScreenExtentEx(CurrentDisplayIndex, &width, &height);
    if (r.bottom > height) {
        r.top += height - r.bottom;
        r.bottom = height;
    }
    if (r.right > width) {
        r.left += width - r.right;
        r.right = width;
    }
    if (r.top < 0) {
        r.bottom -= r.top;
        r.top = 0;
    }
    if (r.left < 0) {
        r.right -= r.left;
        r.left = 0;
    }
    return r;
}

// Moves the window and repaints the live view where it was, including the
// focus pane's frame when the window covered it entirely.
void MoveTo(HWND window, const RECT& to) {
    RECT old{0, 0, 0, 0};
    GetWindowRect(window, &old);
    // Even coordinates: the video layer places overlays on 2-pixel steps.
    const int width = to.right - to.left, height = to.bottom - to.top;
    MoveWindow(window, to.left & ~1, to.top & ~1, width, height, TRUE);
    const HWND live = GetPreviewWindow(CurrentDisplayIndex);
    PrevInvalidateRect(live, &old, TRUE);
    RECT pane{0, 0, 0, 0};
    if (compute_left_menu_rect(&pane, nullptr) == 0 && pane.left >= old.left &&
        pane.top >= old.top && pane.right <= old.right && pane.bottom <= old.bottom)
        PrevInvalidateRect(live, &pane, FALSE);
}

bool Within(const POINT& a, int x, int y) {
    return std::abs(x - a.x) <= kDragSnap && std::abs(y - a.y) <= kDragSnap;
}

} // namespace

int drag_button_held() {
    return GetCursorOverrideFlag();
}

void set_drag_button_held(int held) {
    SetCursorOverrideFlag(held);
}

extern "C" {

void begin_window_drag(HWND window, RECT* start, POINT* press, LPARAM pointer) {
    int x = static_cast<int16_t>(LOWORD(pointer)), y = static_cast<int16_t>(HIWORD(pointer));
    ClientToScreen(window, &x, &y);
    *press = POINT{x, y};
    GetWindowRect(window, start);
}

void offset_drag_rect(HWND window, RECT* pending, const POINT* press, LPARAM pointer) {
    *pending = OffsetRect(window, *press, pointer);
}

void track_window_drag(RECT* pending, HWND window, POINT* press, LPARAM pointer) {
    const POINT p = ScreenPoint(pointer);
    if (!Within(*press, p.x, p.y)) {
        MoveTo(window, *pending);
        *press = p;
    }
    *pending = RECT{0, 0, 0, 0};
}

void drag_window(RECT* pending, HWND window, const RECT* start, POINT* press, LPARAM pointer) {
    const RECT to = OffsetRect(window, *press, pointer);
    *pending = RECT{0, 0, 0, 0};
    // Compared with where the drag began, not with the last idle step: a
    // short drag leaves the window where it was, also after idle steps
    // moved it on the way.
    if (Within(POINT{start->left, start->top}, to.left, to.top)) {
        RECT now{0, 0, 0, 0};
        GetWindowRect(window, &now);
        if (now.left != start->left || now.top != start->top) MoveTo(window, *start);
        return;
    }
    MoveTo(window, to);
    *press = ScreenPoint(pointer);
}

void end_window_drag(HWND window, const RECT* pending, POINT* press) {
    MoveTo(window, *pending);
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    *press = cursor;
}

} // extern "C"

void drag_on_press(HWND window, window_drag_state& s, LPARAM pointer) {
    SetCapture(window);
    set_drag_button_held(1);
    s.armed = 1;
    SetCursorEx(GetSystemCursor(IDC_MOVE), FALSE);
    begin_window_drag(window, &s.start, &s.press, pointer);
}

void drag_on_move(HWND window, window_drag_state& s, LPARAM pointer) {
    const bool held = drag_button_held() != 0;
    if (!held && !s.armed) {
        s.moved = 0;
        return;
    }
    offset_drag_rect(window, &s.pending, &s.press, pointer);
    if (held) {
        const POINT p = ScreenPoint(pointer);
        s.moved = p.x == s.press.x && p.y == s.press.y ? 0 : 1;
        return;
    }
    // The release was routed elsewhere: finish the move now.
    track_window_drag(&s.pending, window, &s.press, pointer);
    s.armed = 0;
    s.moved = 0;
}

void drag_on_idle(HWND window, window_drag_state& s) {
    if (!s.armed || !drag_button_held() || !s.moved) return;
    end_window_drag(window, &s.pending, &s.press);
    s.moved = 0;
}

void drag_on_release(HWND window, window_drag_state& s, LPARAM pointer) {
    if (s.armed) drag_window(&s.pending, window, &s.start, &s.press, pointer);
    ReleaseCapture();
    SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
    set_drag_button_held(0);
    s.armed = 0;
    s.moved = 0;
}
