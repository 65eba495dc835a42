// The exported scroll-bar calls: reading and changing range, page and
// position, enabling and showing a bar, and ScrollWindow. A change of a bar
// is drawn by the window's next paint, so a list filled item by item draws
// its bar once, and a hidden one not at all.
#include <algorithm>

#include "gui/kernel/app_services.h"
#include "gui/kernel/desktop_ops.h"
#include "gui/kernel/message_queue.h"
#include "gui/kernel/nonclient.h"
#include "gui/kernel/paint_internal.h"
#include "gui/kernel/paint_services.h"
#include "gui/kernel/scrollbar.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/rect.h"

namespace {

// Runs the window procedure directly on the calling thread, past any queue; a window without a
// procedure answers 0.
LRESULT CallProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    const WNDPROC proc = WindowFromHandle(window)->proc;
    return proc ? proc(window, message, wParam, lParam) : 0;
}

void Shift(RECT* rc, int dx, int dy) {
    rc->left += dx;
    rc->right += dx;
    rc->top += dy;
    rc->bottom += dy;
}

} // namespace

extern "C" int GetScrollPos(HWND window, int which, int* position) {
    const ScrollBarInfo* bar = ScrollBarOf(window, which);
    if (!bar || !position) return 0;
    *position = bar->position;
    return 1;
}

extern "C" int GetScrollRange(HWND window, int which, int* minimum, int* maximum) {
    const ScrollBarInfo* bar = ScrollBarOf(window, which);
    if (!bar || !minimum || !maximum) return 0;
    *minimum = bar->minimum;
    *maximum = bar->maximum;
    return 1;
}

// Writes only the fields named in fMask; the others keep what the caller had in them.
extern "C" int GetScrollInfo(HWND window, int which, ScrollInfo* info) {
    const ScrollBarInfo* bar = ScrollBarOf(window, which);
    if (!bar || !info) return 0;
    if (info->fMask & SIF_RANGE) {
        info->nMin = bar->minimum;
        info->nMax = bar->maximum;
    }
    if (info->fMask & SIF_PAGE) info->nPage = bar->page;
    if (info->fMask & SIF_POS) info->nPos = bar->position;
    return 1;
}

extern "C" int SetScrollPos(HWND window, int which, int position) {
    ScrollBarInfo* bar = ScrollBarOf(window, which);
    if (!bar) return 0;
    if (bar->position == position) return 1;
    // Only the lower limit is applied here; NormalizeScrollBar then fits the position to the rest
    // of the range and the page.
    bar->position = std::max(position, bar->minimum);
    NormalizeScrollBar(bar);
    // Must be read before CalcScrollThumb replaces the thumb's offset and length. With a long
    // range on a short track many positions share one pixel, and such a step then costs no paint.
    const int oldStart = ScrollThumbStart(window, which);
    CalcScrollThumb(window, which);
    if (ScrollThumbStart(window, which) != oldStart) MarkScrollBarsForPaint(window);
    return 1;
}

extern "C" int SetScrollRange(HWND window, int which, int minimum, int maximum) {
    ScrollBarInfo* bar = ScrollBarOf(window, which);
    if (!bar) return 0;
    if (bar->minimum == minimum && bar->maximum == maximum) return 1;
    // Limits given in reverse are sorted: 100 and 0 are stored as 0 to 100.
    bar->minimum = std::min(minimum, maximum);
    bar->maximum = std::max(minimum, maximum);
    NormalizeScrollBar(bar);
    CalcScrollThumb(window, which);
    MarkScrollBarsForPaint(window);
    return 1;
}

extern "C" int SetScrollInfo(HWND window, int which, const ScrollInfo* info, BOOL redraw) {
    ScrollBarInfo* bar = ScrollBarOf(window, which);
    if (!bar || !info) return 0;
    // Each flag means that the field is in the mask and differs from the bar, so a call that
    // changes nothing returns 1 without touching the thumb or the paint state.
    const bool range =
        (info->fMask & SIF_RANGE) && (info->nMin != bar->minimum || info->nMax != bar->maximum);
    const bool page = (info->fMask & SIF_PAGE) && info->nPage != bar->page;
    const bool position = (info->fMask & SIF_POS) && info->nPos != bar->position;
    if (!range && !page && !position) return 1;
    // A change of position alone goes through SetScrollPos, which marks the bars only when the
    // thumb moves by at least a pixel.
    if (position && !range && !page) return SetScrollPos(window, which, info->nPos);
    // Fields outside the mask are the caller's garbage, never stored.
    if (info->fMask & SIF_RANGE) {
        bar->minimum = std::min(info->nMin, info->nMax);
        bar->maximum = std::max(info->nMin, info->nMax);
    }
    if (info->fMask & SIF_POS) bar->position = info->nPos;
    if (info->fMask & SIF_PAGE) bar->page = info->nPage;
    NormalizeScrollBar(bar);
    // Without redraw the new values are stored, but the thumb keeps its old offset and length
    // until a later CalcScrollThumb.
    if (redraw) {
        CalcScrollThumb(window, which);
        MarkScrollBarsForPaint(window);
    }
    return 1;
}

extern "C" int EnableScrollBar(HWND window, int which, BOOL enable) {
    ScrollBarInfo* bar = ScrollBarOf(window, which);
    if (!bar) return 0;
    const bool disabled = (bar->status & kScrollBarDisabled) != 0;
    // Already in the wanted state: 0 is returned, as for a missing bar, so 1 means that the state
    // really changed.
    if (disabled == !enable) return 0;
    if (enable)
        bar->status &= ~kScrollBarDisabled;
    else
        bar->status |= kScrollBarDisabled;
    // The same rectangle the drawing code uses, relative to the window, so just this bar is marked
    // and not the whole frame.
    const RECT rc = ScrollBarDrawRect(WindowFromHandle(window), which);
    MarkNonClientForPaint(window, &rc);
    return 1;
}

extern "C" int ShowScrollBar(HWND window, int which, BOOL show) {
    ScrollBarInfo* bar = ScrollBarOf(window, which);
    if (!bar) return 0;
    const bool hidden = (bar->status & kScrollBarHidden) != 0;
    if (hidden == !show) return 0;
    WindowRecord* w = WindowFromHandle(window);
    // Taken before the status changes, because the strip to repaint later is the one the bar
    // occupied until now.
    const RECT before = ScrollBarRectOf(w, which);
    if (show)
        bar->status &= ~kScrollBarHidden;
    else
        bar->status |= kScrollBarHidden;
    // Has to come before the strip is invalidated: the conversion below uses w->client, which must
    // already be the area without the bar.
    CallProc(window, WMSG_CHANGE_SIZE, 0, 0);
    // A window not on the screen draws its frame when it is shown; a list
    // filled while hidden would otherwise draw it for nothing.
    if (IsWindowShown(w)) CallProc(window, WMSG_NC_PAINT, 0, 0);
    // The procedure called above may have destroyed the window, so the handle is checked once
    // more.
    if (!show && IsValidWindowHandle(window)) {
        // The freed strip now belongs to the client area.
        RECT freed = before;
        // From the coordinates of the window record to client ones: a strip starting at 300 in a
        // client area starting at 100 becomes 200. It is then widened by a pixel on every side.
        Shift(&freed, -w->client.left, -w->client.top);
        freed.left -= 1;
        freed.top -= 1;
        freed.right += 1;
        freed.bottom += 1;
        InvalidateRect(window, &freed, TRUE);
    }
    return 1;
}

extern "C" void ScrollWindow(HWND window, int dx, int dy, const RECT* scroll, const RECT* clip) {
    if ((dx == 0 && dy == 0) || !IsValidWindowHandle(window) || IsDesktopHandle(window)) return;
    WindowRecord* w = WindowFromHandle(window);
    // The client area with its origin at (0, 0), the system in which the scroll rectangle is
    // given.
    const RECT client = {0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    RECT area = client;
    if (scroll && !IntersectRect(&area, scroll, &client)) area = client;
    // The caret must be off the screen before pixels are copied, or its image would be copied
    // along with them. It comes back at the end only if this call hid it.
    const bool caretWasVisible = ControlServices().hide_caret(window) == 1;
    // Only the records of the controls move here; they are sent no message. With a clip rectangle,
    // a control that fails the IsCovered test against it stays where it is.
    for (WindowRecord* child = w->firstChild; child;
         child = static_cast<ControlRecord*>(child)->nextSibling) {
        if (clip && !IsCovered(&child->window, clip)) continue;
        Shift(&child->window, dx, dy);
        Shift(&child->client, dx, dy);
    }
    // Holds pointers to the local area and to the caller's clip. That works across threads because
    // SendMessage returns only after the desktop has handled the request; a posted message would
    // outlive them.
    ScrollRequest request{dx, dy, &area, clip};
    // The window's own thread copies its pixels itself: a round trip to the
    // desktop would cost more than the copy (an edit scrolls at every key).
    if (IsWindowOfCallingThread(window))
        ScrollWindowPixels(w, request);
    else
        SendMessage(__ov_hwnd_desktop, WMSG_SCROLL_MAIN_WINDOW, window,
                    reinterpret_cast<LPARAM>(&request));
    if (caretWasVisible) ControlServices().show_caret(window);
}

extern "C" int GetVscrollBarRealWidth(void) {
    return 0;
}
