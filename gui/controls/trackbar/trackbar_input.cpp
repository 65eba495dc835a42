// The track bar's mouse, wheel, keys, focus and hover: every path sets the
// position through SetTrackPosition and reports how it was set.
#include <algorithm>
#include <atomic>

#include "gui/controls/trackbar/trackbar_internal.h"
#include "ov/control.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"

namespace {

// One dialog code and one editing flag for all track bars.
std::atomic<int> g_dialog_code{TRACKBAR_DLG_CODE_IDLE};
std::atomic<bool> g_editing{false};

bool Enabled(HWND window) {
    return !TrackHas(window, WSTYLE_DISABLED);
}

POINT PointOf(HWND window, WPARAM wParam, LPARAM lParam) {
    // The halves are read as signed 16-bit values because a drag can leave the bar at the left or
    // the top. Without the cast, -5 would arrive as 65531.
    POINT p{static_cast<int16_t> LOWORD(lParam), static_cast<int16_t>(HIWORD(lParam))};
    // While the mouse is captured the message carries screen coordinates, which the geometry code
    // cannot use.
    if (wParam & KS_CAPTURED) ScreenToClient(window, &p.x, &p.y);
    return p;
}

bool OnZoomButton(const TrackBarData& d, POINT p) {
    for (HWND b : {d.zoom_in_button, d.zoom_out_button}) {
        // Bars whose buttons were never created still hold HWND_INVALID here, so their presses go
        // on to the bar itself.
        if (b == HWND_INVALID || !IsWindow(b)) continue;
        RECT rc;
        GetWindowRect(b, &rc); // in the bar's client coordinates
        if (p.x >= rc.left && p.x < rc.right && p.y >= rc.top && p.y < rc.bottom) return true;
    }
    return false;
}

// A click or a drag step: the time text first, then the position.
void SetFromPoint(HWND window, TrackBarData* d, POINT p) {
    const int pos = PositionFromPoint(window, *d, p.x, p.y);
    if (IsTimeBar(window)) {
        InvalidateRect(window, nullptr, TRUE);
        TimeBarTextFromPosition(d, pos);
    }
    SetTrackPosition(window, d, pos);
    // Sent for each click or drag step, even when SetTrackPosition found the position unchanged
    // and reported nothing.
    NotifyTrackStyled(window, TRACKBAR_NOTE_DRAGGED);
}

LRESULT ButtonDown(HWND window, TrackBarData* d, WPARAM wParam, LPARAM lParam) {
    const POINT p = PointOf(window, wParam, lParam);
    // A press on a zoom button is the button's: it zooms when released.
    if (OnZoomButton(*d, p)) return PassOn(window, WMSG_LBUTTON_DOWN, wParam, lParam);
    // A second press during a drag is swallowed, as is a press on a disabled bar.
    if (GetCapture() == window || !Enabled(window)) return 0;
    // The capture marks a drag in progress: MouseMove and ButtonUp act only while this window
    // holds it. It is taken before the parent is notified and before the first position is set.
    SetCapture(window);
    NotifyTrack(window, TRACKBAR_NOTE_PRESSED);
    SetFromPoint(window, d, p);
    return 0;
}

LRESULT MouseMove(HWND window, TrackBarData* d, WPARAM wParam, LPARAM lParam) {
    if (GetCapture() != window) return PassOn(window, WMSG_MOUSE_MOVE, wParam, lParam);
    // A segment bar reacts to the press alone. Clicking the last filled segment empties it, so
    // following the mouse inside one segment would fill and empty it again at each move.
    if (Enabled(window) && !TrackHas(window, TRACKBAR_STYLE_SEGMENTS))
        SetFromPoint(window, d, PointOf(window, wParam, lParam));
    return 0;
}

LRESULT ButtonUp(HWND window, WPARAM wParam, LPARAM lParam) {
    if (GetCapture() != window) return PassOn(window, WMSG_LBUTTON_UP, wParam, lParam);
    // The capture is given up before the parent hears of the release, so its handler runs with the
    // drag already over.
    ReleaseCapture();
    NotifyTrack(window, TRACKBAR_NOTE_RELEASED);
    return 0;
}

// A line or page step: time bars move their time text along first.
void Step(HWND window, TrackBarData* d, int delta, bool withTime) {
    if (withTime && IsTimeBar(window)) {
        InvalidateRect(window, nullptr, TRUE);
        // Worked out from the position before the step and limited just as SetTrackPosition will
        // limit it, so the text matches where the bar ends up.
        TimeBarTextFromPosition(d, std::clamp(d->pos + delta, d->min, d->max));
    }
    // The sum may leave the range: from 9 a step of 5 with a maximum of 10 ends at 10. The stepped
    // note follows even when the bar was already at its end.
    SetTrackPosition(window, d, d->pos + delta);
    NotifyTrackStyled(window, TRACKBAR_NOTE_STEPPED);
}

// The wheel works only on an enabled bar under the pointer. Time bars use it to zoom, keeping the
// level between 0 and TIMEBAR_ZOOM_LEVELS - 1; other bars move by one line.
LRESULT Wheel(HWND window, TrackBarData* d, int message) {
    if (!Enabled(window) || !TrackHas(window, TRACKBAR_STYLE_HOVER)) return 0;
    if (IsTimeBar(window)) {
        if (message == WMSG_WHEEL_A && d->zoom_level > 0)
            TimeBarZoom(window, d, TIMEBAR_ZOOM_OUT_ID);
        else if (message == WMSG_WHEEL_B && d->zoom_level < TIMEBAR_ZOOM_LEVELS - 1)
            TimeBarZoom(window, d, TIMEBAR_ZOOM_IN_ID);
        return 0;
    }
    Step(window, d, message == WMSG_WHEEL_A ? d->line_size : -d->line_size, true);
    return 0;
}

// The flag, the control edit mode and the dialog code change together. The dialog code is what
// TrackBarDialogCode returns when the bar is asked which keys it wants.
void ToggleEditing() {
    if (g_editing) {
        g_editing = false;
        ClearControlEditMode();
        g_dialog_code = TRACKBAR_DLG_CODE_IDLE;
    } else {
        g_editing = true;
        SetControlEditModeFlag();
        g_dialog_code = TRACKBAR_DLG_CODE_EDITING;
    }
}

// Home and End report the end even when the bar already stood there.
void JumpTo(HWND window, TrackBarData* d, int p) {
    // Stored directly because SetTrackPosition returns early when the position is unchanged. No
    // limit is needed, as p is the minimum or maximum itself, but the repaint has to be asked for
    // here.
    d->pos = p;
    if (IsTimeBar(window)) TimeBarTextFromPosition(d, p);
    NotifyPositionReached(window, *d);
    NotifyTrackStyled(window, TRACKBAR_NOTE_STEPPED);
    InvalidateRect(window, nullptr, TRUE);
}

LRESULT KeyDown(HWND window, TrackBarData* d, WPARAM wParam, LPARAM lParam) {
    const int key = static_cast<int> LOWORD(wParam);
    if (key == SCANCODE_ENTER) {
        ToggleEditing();
        return 0;
    }
    if (key == SCANCODE_ESCAPE) {
        // Outside editing, Escape is not the bar's key and goes on to the default handling.
        if (!g_editing) return PassOn(window, WMSG_KEY_DOWN, wParam, lParam);
        ToggleEditing();
        return 0;
    }
    int delta = 0;
    bool line = true;
    switch (key) {
        case SCANCODE_HOME:
        case SCANCODE_END:
            // A disabled bar ignores the jump but still counts the key as handled. The same holds
            // for the steps below.
            if (Enabled(window)) JumpTo(window, d, key == SCANCODE_HOME ? d->min : d->max);
            return 0;
        case SCANCODE_CURSORBLOCKUP:
        case SCANCODE_CURSORBLOCKLEFT:
            delta = -d->line_size;
            break;
        case SCANCODE_CURSORBLOCKDOWN:
        case SCANCODE_CURSORBLOCKRIGHT:
            delta = d->line_size;
            break;
        case SCANCODE_PAGEUP:
            delta = d->page_size;
            line = false;
            break;
        case SCANCODE_PAGEDOWN:
            delta = -d->page_size;
            line = false;
            break;
        default:
            return PassOn(window, WMSG_KEY_DOWN, wParam, lParam);
    }
    if (Enabled(window)) Step(window, d, delta, line);
    return 0;
}

bool RepaintsOnFocus(HWND window) {
    return !TrackHas(window, TRACKBAR_STYLE_NO_FOCUS_REPAINT | TRACKBAR_STYLE_TIME_BAR);
}

// The hover and the focus both lead here; the bar reports each change once.
LRESULT SetFocus(HWND window, WPARAM wParam, LPARAM lParam) {
    // The style bit remembers that the focus was already reported. A repeated message is still
    // passed on, but sends no second note and causes no repaint.
    if (!TrackHas(window, TRACKBAR_STYLE_FOCUSED)) {
        IncludeWindowStyle(window, TRACKBAR_STYLE_FOCUSED);
        NotifyTrackStyled(window, TRACKBAR_NOTE_SET_FOCUS);
        if (RepaintsOnFocus(window)) InvalidateRect(window, nullptr, TRUE);
    }
    return PassOn(window, WMSG_SET_FOCUS, wParam, lParam);
}

LRESULT KillFocus(HWND window, WPARAM wParam, LPARAM lParam) {
    g_dialog_code = TRACKBAR_DLG_CODE_IDLE;
    // Read before the style is cleared on the next line; otherwise the loss of focus could never
    // be reported.
    const bool had = TrackHas(window, TRACKBAR_STYLE_FOCUSED);
    ExcludeWindowStyle(window, TRACKBAR_STYLE_FOCUSED | TRACKBAR_STYLE_HOVER);
    ClearControlEditMode();
    if (had) {
        NotifyTrackStyled(window, TRACKBAR_NOTE_KILL_FOCUS);
        if (RepaintsOnFocus(window)) InvalidateRect(window, nullptr, TRUE);
    }
    return PassOn(window, WMSG_KILL_FOCUS, wParam, lParam);
}

LRESULT Hover(HWND window, WPARAM entered) {
    if (entered) {
        const HWND parent = GetParent(window);
        // Hovering takes the focus from the sibling that holds it, which is told to drop both
        // focus and hover before this bar claims them. The tests leave out this bar itself and a
        // parent without a focus child.
        const HWND old = GetFocusChild(parent);
        if (old != window && IsWindow(old) && old != HWND_INVALID && old != 0) {
            SendMessage(old, WMSG_KILL_FOCUS, 0, 0);
            SendMessage(old, WMSG_MOUSE_HOVER, 0, 0);
        }
        // Set before the focus message, so the repaint which that message may ask for already
        // shows the hover.
        IncludeWindowStyle(window, TRACKBAR_STYLE_HOVER);
        SetFocusChild(window);
        SendMessage(window, WMSG_SET_FOCUS, 0, 0);
    } else {
        ExcludeWindowStyle(window, TRACKBAR_STYLE_HOVER);
        // Leaving with the pointer also ends the focus. KillFocus then clears the focus style and
        // reports the loss if the bar had it.
        SendMessage(window, WMSG_KILL_FOCUS, 0, 0);
    }
    return 0;
}

} // namespace

LRESULT TrackBarDialogCode() {
    return g_dialog_code;
}

// Reached from OnMessage, for time bars only when TimeBarMessage has left the message unhandled.
// The record must exist, because the handlers use d without testing it.
LRESULT TrackBarInput(HWND window, TrackBarData* d, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_LBUTTON_DOWN:
            return ButtonDown(window, d, wParam, lParam);
        case WMSG_MOUSE_MOVE:
            return MouseMove(window, d, wParam, lParam);
        case WMSG_LBUTTON_UP:
            return ButtonUp(window, wParam, lParam);
        case WMSG_WHEEL_A:
        case WMSG_WHEEL_B:
            return Wheel(window, d, message);
        case WMSG_KEY_DOWN:
            return KeyDown(window, d, wParam, lParam);
        case WMSG_SET_FOCUS:
            return SetFocus(window, wParam, lParam);
        case WMSG_KILL_FOCUS:
            return KillFocus(window, wParam, lParam);
        case WMSG_MOUSE_HOVER:
            return Hover(window, wParam);
        default:
            return PassOn(window, message, wParam, lParam);
    }
}
