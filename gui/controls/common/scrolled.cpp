// Scrolled windows: the visible area, the content plane, the position and
// the window's own scroll bars kept in step with them.
#include <algorithm>

#include "gui/controls/common/control_class.h"
#include "ov/message.h"
#include "ov/sysres.h"
#include "ov/ctrl/scrolled.h"
#include "ov/keyboard.h"
#include "ov/paint.h"
#include "ov/scrollbar.h"
#include "ov/window.h"

namespace {

// The Left / Right step handed to the next key of that window only.
HWND g_keyStepWindow = HWND_INVALID;
// One step is pending at a time, shared by all scrolled windows; scrolled_get_key_step answers 0
// to a window it was not set for.
int g_keyStep = 0;

// The callback is optional. Flag 1 comes from the calls that settle the visible and content areas,
// 0 from a changed position or content size.
void Move(HWND window, ScrolledData* sd, int flag) {
    if (sd->moveContent) sd->moveContent(window, sd, flag);
}

// Hides the bar when the policy forbids it, or when bars are shown on need and the content fits;
// otherwise hands it range, page and position in one call. The result is 0 either way.
int SetBar(HWND window, const ScrolledData* sd, int which, int content, int visible, int pos) {
    if (sd->barPolicy == SCROLLED_BARS_NEVER ||
        (sd->barPolicy == SCROLLED_BARS_WHEN_NEEDED && content <= visible)) {
        ShowScrollBar(window, which, FALSE);
        return 0;
    }
    ScrollInfo info{};
    info.fMask = SIF_ALL;
    info.nMin = 0;
    // The range is inclusive and starts at 0, so content of 500 runs from 0 to 499.
    info.nMax = content - 1;
    info.nPage = visible;
    info.nPos = pos;
    SetScrollInfo(window, which, &info, TRUE);
    ShowScrollBar(window, which, TRUE);
    return 0;
}

// The signed delta of a scroll code for one direction; `absolute` receives
// whether the value is a position instead.
int Delta(int code, int value, bool vertical, const ScrolledData* sd, bool* absolute) {
    *absolute = false;
    // A thumb position says where to go, not how far, and is the same for both directions, so it
    // is answered before the codes are split by axis.
    if (code == SCROLL_THUMB_POSITION) {
        *absolute = true;
        return value;
    }
    if (vertical) {
        switch (code) {
            case SCROLL_LINE_UP:
                return -sd->vLineStep;
            case SCROLL_LINE_DOWN:
                return sd->vLineStep;
            case SCROLL_PAGE_UP:
                return -sd->vPageStep;
            case SCROLL_PAGE_DOWN:
                return sd->vPageStep;
            case SCROLL_UP_BY:
                return -value;
            case SCROLL_DOWN_BY:
                return value;
            default:
                // A code of no meaning for this axis gives no movement, which Scrolled reports as
                // -1.
                return 0;
        }
    }
    switch (code) {
        case SCROLL_LINE_LEFT:
            return -sd->hLineStep;
        case SCROLL_LINE_RIGHT:
            return sd->hLineStep;
        case SCROLL_PAGE_LEFT:
            return -sd->hPageStep;
        case SCROLL_PAGE_RIGHT:
            return sd->hPageStep;
        case SCROLL_LEFT_BY:
            return -value;
        case SCROLL_RIGHT_BY:
            return value;
        default:
            return 0;
    }
}

// The new position after a scroll, or -1 when it stays.
int Scrolled(int code, int value, bool vertical, const ScrolledData* sd) {
    const int pos = vertical ? sd->contentY : sd->contentX;
    // The furthest position still fills the visible area: content 500 with 100 visible stops at
    // 400.
    const int limit =
        vertical ? sd->contentHeight - sd->visibleHeight : sd->contentWidth - sd->visibleWidth;
    bool absolute = false;
    int delta = Delta(code, value, vertical, sd, &absolute);
    if (absolute) {
        if (delta < 0) return -1;
        // Turning the target into a distance lets the clamping below serve both kinds of scroll.
        // With pos 40, limit 80 and a thumb at 100, the delta is 60 and the result min(100, 80) =
        // 80.
        delta -= pos;
    }
    // A window already at the end it is pushed towards falls through to -1, so the caller skips
    // the move and the repaint that may come with it.
    if (delta > 0 && pos < limit) return std::min(pos + delta, limit);
    if (delta < 0 && pos > 0) return std::max(pos + delta, 0);
    return -1;
}

// WPARAM is unsigned; going through the signed type brings a negative int back as negative, which
// the position and margin calls read as "leave alone".
int Int(WPARAM w) {
    return static_cast<int>(static_cast<intptr_t>(w));
}

} // namespace

extern "C" {

// Fills in the whole record except moveContent, which stays as the caller left it. No callback
// runs and no bar is touched here.
int scrolled_init(HWND window, ScrolledData* sd, int width, int height) {
    sd->leftMargin = sd->topMargin = sd->rightMargin = sd->bottomMargin = SCROLLED_MARGIN;
    sd->contentX = sd->contentY = 0;
    // If either size is missing, both are measured from the client area, even when the other was
    // given.
    if (width <= 0 || height <= 0) {
        RECT rc{};
        GetClientRect(window, &rc);
        width = rc.right - rc.left;
        height = rc.bottom - rc.top;
    }
    // Clamped before narrowing: a negative size cast to 16 bits would turn into a huge one, -5
    // into 65531.
    sd->visibleWidth = static_cast<uint16_t>(std::max(width, 0));
    sd->visibleHeight = static_cast<uint16_t>(std::max(height, 0));
    // Content equal to the visible area needs no bar, and scrolled_recalc_areas takes that
    // equality to mean the content follows the window's size.
    sd->contentWidth = sd->visibleWidth;
    sd->contentHeight = sd->visibleHeight;
    sd->window = window;
    sd->barPolicy = SCROLLED_BARS_WHEN_NEEDED;
    sd->hLineStep = sd->vLineStep = SCROLLED_LINE_STEP;
    // The page steps are copies of the first visible size; a later resize leaves them, and
    // scrolled_set_scrollpageval changes them.
    sd->hPageStep = sd->visibleWidth;
    sd->vPageStep = sd->visibleHeight;
    return 0;
}

// Drops back to content that just fills the visible area, at the origin. Neither the callback nor
// the bars hear of it, so the caller brings those up to date.
void scrolled_init_contsize(HWND, ScrolledData* sd) {
    sd->contentWidth = sd->visibleWidth;
    sd->contentHeight = sd->visibleHeight;
    sd->contentX = sd->contentY = 0;
}

// Stores the margins without recomputing the visible area, unlike scrolled_set_margins, so it
// suits setup before the sizes are known.
void scrolled_init_margins(ScrolledData* sd, int left, int top, int right, int bottom) {
    sd->leftMargin = static_cast<uint16_t>(left);
    sd->topMargin = static_cast<uint16_t>(top);
    sd->rightMargin = static_cast<uint16_t>(right);
    sd->bottomMargin = static_cast<uint16_t>(bottom);
}

// The rectangle carries four margins, not corners. A negative side keeps its present margin, so
// one side can be changed alone.
void scrolled_set_margins(ScrolledData* sd, const RECT* rc) {
    if (!sd || !rc) return;
    if (rc->left >= 0) sd->leftMargin = static_cast<uint16_t>(rc->left);
    if (rc->top >= 0) sd->topMargin = static_cast<uint16_t>(rc->top);
    if (rc->right >= 0) sd->rightMargin = static_cast<uint16_t>(rc->right);
    if (rc->bottom >= 0) sd->bottomMargin = static_cast<uint16_t>(rc->bottom);
    RECT client{};
    GetClientRect(sd->window, &client);
    // The visible area is what the margins leave of the client: 200 wide with margins of 5 and 5
    // gives 190.
    const int w = client.right - client.left - sd->leftMargin - sd->rightMargin;
    const int h = client.bottom - client.top - sd->topMargin - sd->bottomMargin;
    scrolled_recalc_areas(sd->window, sd, std::max(w, 0), std::max(h, 0));
}

// Takes a new visible size, fits the content size to it, and then updates the bars. Content that
// had exactly the old visible size follows the window both ways; larger content keeps its size
// unless the window outgrows it.
void scrolled_recalc_areas(HWND window, ScrolledData* sd, int visibleWidth, int visibleHeight) {
    if (!sd) return;
    const int oldW = sd->visibleWidth;
    const int oldH = sd->visibleHeight;
    sd->visibleWidth = static_cast<uint16_t>(std::max(visibleWidth, 0));
    sd->visibleHeight = static_cast<uint16_t>(std::max(visibleHeight, 0));
    // Must be read before the content size is raised below, while it can still be compared with
    // the old visible size.
    const bool widthFollowed = sd->contentWidth == oldW;
    const bool heightFollowed = sd->contentHeight == oldH;
    sd->contentWidth = std::max(sd->contentWidth, static_cast<int>(sd->visibleWidth));
    sd->contentHeight = std::max(sd->contentHeight, static_cast<int>(sd->visibleHeight));
    Move(window, sd, 1);
    // Reached when the window shrank: content and view were both 200, the view is now 150, and the
    // maximum above left the content at 200. It is cut to 150 so that no bar appears for content
    // that was merely filling the window.
    if (widthFollowed && sd->contentWidth != sd->visibleWidth) {
        sd->contentWidth = sd->visibleWidth;
        // Content as wide as the view has nowhere to scroll, so a positive position returns to 0.
        sd->contentX = std::min(sd->contentX, 0);
        Move(window, sd, 1);
    }
    if (heightFollowed && sd->contentHeight != sd->visibleHeight) {
        sd->contentHeight = sd->visibleHeight;
        sd->contentY = std::min(sd->contentY, 0);
        Move(window, sd, 1);
    }
    // The bars come last because they are built from the sizes and positions settled above.
    scrolled_set_hscrollinfo(window, sd);
    scrolled_set_vscrollinfo(window, sd);
}

// Restores the rule that content is at least as large as the visible area, then runs the callback.
// The bars are left to the caller.
void scrolled_set_visible(HWND window, ScrolledData* sd) {
    sd->contentWidth = std::max(sd->contentWidth, static_cast<int>(sd->visibleWidth));
    sd->contentHeight = std::max(sd->contentHeight, static_cast<int>(sd->visibleHeight));
    Move(window, sd, 1);
}

int scrolled_set_hscrollinfo(HWND window, ScrolledData* sd) {
    return SetBar(window, sd, SB_HORZ, sd->contentWidth, sd->visibleWidth, sd->contentX);
}

int scrolled_set_vscrollinfo(HWND window, ScrolledData* sd) {
    return SetBar(window, sd, SB_VERT, sd->contentHeight, sd->visibleHeight, sd->contentY);
}

// Moves to a content position, each axis on its own; a negative coordinate leaves its axis alone.
// Answers 1 when either axis moved. When both do, the callback runs twice, the first time with the
// old y still in place.
int scrolled_set_cont_pos(HWND window, ScrolledData* sd, int x, int y) {
    int changed = 0;
    if (x >= 0) {
        const int limit = sd->contentWidth - sd->visibleWidth;
        x = std::min(x, limit);
        if (x >= 0 && x != sd->contentX) {
            // Stored before the callback, which is handed the record and finds the new position in
            // it.
            sd->contentX = x;
            Move(window, sd, 0);
            SetScrollPos(window, SB_HORZ, x);
            changed = 1;
        }
    }
    if (y >= 0) {
        const int limit = sd->contentHeight - sd->visibleHeight;
        y = std::min(y, limit);
        if (y >= 0 && y != sd->contentY) {
            sd->contentY = y;
            Move(window, sd, 0);
            SetScrollPos(window, SB_VERT, y);
            changed = 1;
        }
    }
    return changed;
}

// Scrolls by the least amount that brings the point into view. A point already visible on an axis
// leaves -1 there, which scrolled_set_cont_pos skips.
int scrolled_make_pos_visible(HWND window, ScrolledData* sd, int x, int y) {
    int nx = -1, ny = -1;
    if (x >= 0) {
        x = std::min(x, sd->contentWidth - 1);
        // A point before the view becomes its first column; one beyond it becomes its last. With
        // contentX 100 and 50 visible, x = 170 gives 121, so columns 121 to 170 show.
        if (x < sd->contentX)
            nx = x;
        else if (x > sd->contentX + sd->visibleWidth - 1)
            nx = x - sd->visibleWidth + 1;
    }
    if (y >= 0) {
        y = std::min(y, sd->contentHeight - 1);
        if (y < sd->contentY)
            ny = y;
        else if (y > sd->contentY + sd->visibleHeight - 1)
            ny = y - sd->visibleHeight + 1;
    }
    return scrolled_set_cont_pos(window, sd, nx, ny);
}

// Scrolled has already clamped the target, and -1 for y keeps the other axis where it is.
void scrolled_hscroll(HWND window, ScrolledData* sd, int code, int value) {
    const int x = Scrolled(code, value, false, sd);
    if (x >= 0) scrolled_set_cont_pos(window, sd, x, -1);
}

void scrolled_vscroll(HWND window, ScrolledData* sd, int code, int value) {
    const int y = Scrolled(code, value, true, sd);
    if (y >= 0) scrolled_set_cont_pos(window, sd, -1, y);
}

// Answers the width put in force, or 0 when nothing changed or the request was negative. A width
// below the visible one is raised to it, so the answer can exceed the request.
int scrolled_set_cont_width(HWND window, ScrolledData* sd, int width) {
    if (width < 0) return 0;
    width = std::max(width, static_cast<int>(sd->visibleWidth));
    if (width == sd->contentWidth) return 0;
    sd->contentWidth = width;
    // Shrinking content may leave the position past its new end: with 100 visible, contentX 350 in
    // content cut to 300 comes back to 200.
    sd->contentX = std::max(0, std::min(sd->contentX, width - sd->visibleWidth));
    scrolled_set_hscrollinfo(window, sd);
    Move(window, sd, 0);
    return width;
}

// The vertical twin of scrolled_set_cont_width, with the same clamping and the same meaning of 0.
int scrolled_set_cont_height(HWND window, ScrolledData* sd, int height) {
    if (height < 0) return 0;
    height = std::max(height, static_cast<int>(sd->visibleHeight));
    if (height == sd->contentHeight) return 0;
    sd->contentHeight = height;
    sd->contentY = std::max(0, std::min(sd->contentY, height - sd->visibleHeight));
    scrolled_set_vscrollinfo(window, sd);
    Move(window, sd, 0);
    return height;
}

// Zero or a negative value keeps the present step, so one direction can be set alone.
void scrolled_set_scrollval(ScrolledData* sd, int horizontal, int vertical) {
    if (horizontal > 0) sd->hLineStep = static_cast<uint16_t>(horizontal);
    if (vertical > 0) sd->vLineStep = static_cast<uint16_t>(vertical);
}

void scrolled_set_scrollpageval(ScrolledData* sd, int horizontal, int vertical) {
    if (horizontal > 0) sd->hPageStep = static_cast<uint16_t>(horizontal);
    if (vertical > 0) sd->vPageStep = static_cast<uint16_t>(vertical);
}

// Adds the scroll position and leaves the margins out, so the point must be relative to the
// visible area, not the client. Either pointer may be null.
int scrolled_visible_to_content(ScrolledData* sd, int* x, int* y) {
    if (x) *x += sd->contentX;
    if (y) *y += sd->contentY;
    return 0;
}

// Needs both pointers. The converted point is written back even when it lies outside the view and
// the answer is -1: x = 20 with contentX 30 becomes -10.
int scrolled_content_to_visible(ScrolledData* sd, int* x, int* y) {
    if (!x || !y) return -1;
    *x -= sd->contentX;
    *y -= sd->contentY;
    if (*x < 0 || *x > sd->visibleWidth || *y < 0 || *y > sd->visibleHeight) return -1;
    return 0;
}

void scrolled_refresh_rect(ScrolledData* sd, const RECT* rc) {
    if (!sd || !rc) return;
    RECT band{};
    // From content to client coordinates: a top of 120 with contentY 100 and a top margin of 5
    // lands at 25.
    band.top = rc->top - sd->contentY + sd->topMargin;
    band.bottom = band.top + (rc->bottom - rc->top);
    // A right edge of 0 stands for the whole row, whatever the left edge says.
    if (rc->right == 0) {
        band.left = sd->leftMargin - sd->contentX;
        // Once scrolled past the margin, the row starts left of the window and needs the full
        // content width to reach across: margin 5, contentX 50 and content 300 give -45 to 255.
        band.right = band.left + (band.left < 0 ? sd->contentWidth : sd->visibleWidth);
    } else {
        band.left = rc->left;
        band.right = rc->right;
    }
    InvalidateRect(sd->window, &band, TRUE);
}

int scrolled_get_key_step(HWND window) {
    return window == g_keyStepWindow ? g_keyStep : 0;
}

void scrolled_set_key_step(HWND window, int step) {
    g_keyStepWindow = window;
    g_keyStep = step;
}

LRESULT DefaultScrolledProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    // During WMSG_CREATE the state is not looked up; a window without state gets plain default
    // handling for every message.
    ScrolledData* sd = message == WMSG_CREATE ? nullptr : ControlState<ScrolledData>(window);
    if (!sd) return PassOn(window, message, wParam, lParam);
    switch (message) {
        case WMSG_KEY_DOWN: {
            const int step = scrolled_get_key_step(window);
            switch (Int(wParam)) {
                case SCANCODE_PAGEUP:
                    // Sent as a message rather than called directly, so the window's own procedure
                    // sees a key scroll just as it sees one from the bar.
                    SendMessage(window, WMSG_VSCROLL, SCROLL_PAGE_UP, 0);
                    break;
                case SCANCODE_PAGEDOWN:
                    SendMessage(window, WMSG_VSCROLL, SCROLL_PAGE_DOWN, 0);
                    break;
                case SCANCODE_CURSORBLOCKLEFT:
                    // With no step set for this window the distance is 0, and the scroll changes
                    // nothing.
                    SendMessage(window, WMSG_HSCROLL, SCROLL_LEFT_BY, step);
                    break;
                case SCANCODE_CURSORBLOCKRIGHT:
                    SendMessage(window, WMSG_HSCROLL, SCROLL_RIGHT_BY, step);
                    break;
                default:
                    break;
            }
            // The step serves a single key press. Any key uses it up, not just Left and Right, so
            // a stale step cannot move the window later.
            scrolled_set_key_step(HWND_INVALID, 0);
            break;
        }
        case WMSG_SIZE_CHANGED: {
            const RECT* rc = reinterpret_cast<const RECT*>(lParam);
            // The new rectangle less the margins is the visible area; without a rectangle the
            // sizes stay as they are.
            if (rc)
                scrolled_recalc_areas(window, sd,
                                      rc->right - sd->rightMargin - sd->leftMargin - rc->left,
                                      rc->bottom - sd->bottomMargin - sd->topMargin - rc->top);
            return 0;
        }
        case WMSG_HSCROLL:
            scrolled_hscroll(window, sd, Int(wParam), static_cast<int>(lParam));
            break;
        case WMSG_VSCROLL:
            scrolled_vscroll(window, sd, Int(wParam), static_cast<int>(lParam));
            break;
        case SCROLLWND_SET_CONTENT_WIDTH:
            return scrolled_set_cont_width(window, sd, Int(wParam));
        case SCROLLWND_SET_CONTENT_HEIGHT:
            return scrolled_set_cont_height(window, sd, Int(wParam));
        case SCROLLWND_GET_MARGINS:
            // The four fields carry the margins by side, in the form SCROLLWND_SET_MARGINS takes
            // back.
            if (RECT* rc = reinterpret_cast<RECT*>(lParam))
                *rc = RECT{sd->leftMargin, sd->topMargin, sd->rightMargin, sd->bottomMargin};
            return 0;
        case SCROLLWND_SET_MARGINS:
            scrolled_set_margins(sd, reinterpret_cast<const RECT*>(lParam));
            return 0;
        case SCROLLWND_GET_LEFT_MARGIN:
            return sd->leftMargin;
        case SCROLLWND_GET_TOP_MARGIN:
            return sd->topMargin;
        case SCROLLWND_GET_RIGHT_MARGIN:
            return sd->rightMargin;
        case SCROLLWND_GET_BOTTOM_MARGIN:
            return sd->bottomMargin;
        case SCROLLWND_GET_VISIBLE_WIDTH:
            return sd->visibleWidth;
        case SCROLLWND_GET_VISIBLE_HEIGHT:
            return sd->visibleHeight;
        case SCROLLWND_GET_CONTENT_WIDTH:
            return sd->contentWidth;
        case SCROLLWND_GET_CONTENT_HEIGHT:
            return sd->contentHeight;
        case SCROLLWND_SET_CONTENT_SIZE:
            scrolled_set_cont_width(window, sd, Int(wParam));
            scrolled_set_cont_height(window, sd, static_cast<int>(lParam));
            // The height call may show or hide the vertical bar. If that changes the visible
            // width, the requested width has to be held against the new minimum; if not, this
            // repeat finds the same width and returns at once.
            scrolled_set_cont_width(window, sd, Int(wParam));
            return 0;
        case SCROLLWND_GET_CONTENT_X:
            return sd->contentX;
        case SCROLLWND_GET_CONTENT_Y:
            return sd->contentY;
        case SCROLLWND_SET_CONTENT_POS:
            // A negative coordinate leaves its axis alone; whether anything moved is not reported
            // to the sender.
            scrolled_set_cont_pos(window, sd, Int(wParam), static_cast<int>(lParam));
            return 0;
        case SCROLLWND_MAKE_POS_VISIBLE:
            scrolled_make_pos_visible(window, sd, Int(wParam), static_cast<int>(lParam));
            return 0;
        case SCROLLWND_GET_HLINE_STEP:
            return sd->hLineStep;
        case SCROLLWND_GET_VLINE_STEP:
            return sd->vLineStep;
        case SCROLLWND_GET_HPAGE_STEP:
            return sd->hPageStep;
        case SCROLLWND_GET_VPAGE_STEP:
            return sd->vPageStep;
        case SCROLLWND_SET_LINE_STEPS:
            scrolled_set_scrollval(sd, Int(wParam), static_cast<int>(lParam));
            return 0;
        case SCROLLWND_SET_PAGE_STEPS:
            scrolled_set_scrollpageval(sd, Int(wParam), static_cast<int>(lParam));
            return 0;
        default:
            break;
    }
    // Keys and scroll messages come here too after being handled, so the default procedure still
    // sees them.
    return PassOn(window, message, wParam, lParam);
}

} // extern "C"
