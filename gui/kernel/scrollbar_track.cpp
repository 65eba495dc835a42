// Scroll-bar mouse tracking: a press on an arrow or a page area notifies the
// window at once and again on every idle tick while the button is held; a
// press on the thumb drags it and reports the new position on release.
#include <algorithm>
#include <array>
#include <atomic>

#include "gui/kernel/default_proc.h"
#include "gui/kernel/scrollbar.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/paint.h"

namespace {

constexpr ScrollTrackState kIdle = {0, kPartNone, kPartNone, 0, 0, 0, 0, 0};

std::array<ScrollTrackState, 2> g_tracking = {kIdle, kIdle};
std::atomic<int> g_dragFlag{0};

ScrollTrackState& StateOf(int which) {
    return g_tracking[which == SB_HORZ ? 0 : 1];
}

bool Pressed(const ScrollTrackState& t) {
    return t.pressedPart != kPartNone;
}

bool Repeats(int code) {
    return code != 0 && code != kScrollCodeDragging;
}

int NotificationOf(int which) {
    return which == SB_HORZ ? WMSG_HSCROLL : WMSG_VSCROLL;
}

// The scroll code of a press, 0 when the bar is already at that end.
int CodeOfPress(int which, int part, const ScrollBarInfo& bar) {
    const bool horizontal = which == SB_HORZ;
    const int64_t position = bar.position, page = bar.page, maximum = bar.maximum;
    switch (part) {
        case kPartLeftArrow:
        case kPartUpArrow:
            return position <= bar.minimum ? 0 : horizontal ? SB_LINE_LEFT : SB_LINE_UP;
        case kPartRightArrow:
        case kPartDownArrow:
            if (horizontal) return position + page >= maximum ? 0 : SB_LINE_RIGHT;
            return position + page - 1 >= maximum ? 0 : SB_LINE_DOWN;
        case kPartPageLeft:
        case kPartPageUp:
            return position <= bar.minimum ? 0 : horizontal ? SB_PAGE_LEFT : SB_PAGE_UP;
        case kPartPageRight:
        case kPartPageDown:
            if (horizontal) return position == maximum ? 0 : SB_PAGE_RIGHT;
            return position >= maximum ? 0 : SB_PAGE_DOWN;
        case kPartThumb:
            return kScrollCodeDragging;
        default:
            return 0;
    }
}

// The position the dragged thumb stands for with the pointer at `along`.
int DraggedPosition(HWND window, int which, const ScrollTrackState& t, int along) {
    const ScrollBarInfo* bar = ScrollBarOf(window, which);
    if (!bar) return t.position;
    const int track = ScrollTrackLength(window, which);
    // A bar too short for a track has nowhere to drag to.
    if (track <= 0) return t.position;
    const int64_t range = static_cast<int64_t>(bar->maximum) - bar->minimum + 1;
    const int64_t moved = static_cast<int64_t>(t.thumbOffset) + along - t.pointer;
    const int64_t position = bar->minimum + moved * range / track;
    return static_cast<int>(std::clamp<int64_t>(position, bar->minimum, bar->maximum));
}

void Notify(HWND window, int which, int code, LPARAM lParam) {
    SendNotifyMessage(window, NotificationOf(which), static_cast<WPARAM>(code), lParam);
}

// Ends a press that sent a line or page code: the end notice, and the
// repetition stops.
void EndRepeating(const ScrollTrackState& t, int which) {
    if (!Repeats(t.code)) return;
    Notify(t.window, which, SB_END_SCROLL, 0);
    ClearAutoRepeatOf(t.window);
}

int Press(HWND window, int which, int part, int along) {
    // A new press ends whatever tracking lost its release.
    for (ScrollTrackState& old : g_tracking) {
        if (Pressed(old) && Repeats(old.code)) ClearAutoRepeatOf(old.window);
        old = kIdle;
    }
    const ScrollBarInfo& bar = *ScrollBarOf(window, which);
    ScrollTrackState& t = StateOf(which);
    t.window = window;
    t.pressedPart = t.currentPart = part;
    t.thumbOffset = bar.thumbOffset;
    t.position = t.lastPosition = bar.position;
    t.pointer = along;
    t.code = CodeOfPress(which, part, bar);
    g_dragFlag = 1;
    SetCursorOverrideFlag(1);
    if (Repeats(t.code)) {
        Notify(window, which, t.code, along);
        SetAutoRepeatMessage(window, NotificationOf(which), static_cast<WPARAM>(t.code), along);
    }
    return 1;
}

int Move(HWND window, int which, int part, int along) {
    ScrollTrackState& t = StateOf(which);
    if (!Pressed(t)) return 1;
    t.currentPart = part;
    if (t.code == kScrollCodeDragging) {
        const int position = DraggedPosition(window, which, t, along);
        if (position != t.lastPosition) t.lastPosition = position;
    }
    // The release went to another window: end here rather than repeat on.
    if (!g_dragFlag.load()) {
        const ScrollTrackState ended = t;
        t = kIdle;
        if (ended.code == kScrollCodeDragging)
            Notify(window, which, SB_END_SCROLL, 0);
        else
            EndRepeating(ended, which);
        return -1;
    }
    return 1;
}

int Release(HWND window, int which, int along) {
    ScrollTrackState& t = StateOf(which);
    const ScrollTrackState ended = t;
    t = kIdle;
    if (!Pressed(ended)) return -1;
    if (ended.code == kScrollCodeDragging) {
        if (along != ended.pointer)
            Notify(window, which, SB_THUMB_POSITION, DraggedPosition(window, which, ended, along));
    } else {
        EndRepeating(ended, which);
    }
    return -1;
}

int Track(int which, HWND window, int message, int x, int y) {
    if (!ScrollBarOf(window, which)) return 0;
    ScrollTrackState& t = StateOf(which);
    const ScrollTrackState& other = StateOf(which == SB_HORZ ? SB_VERT : SB_HORZ);
    // A tracking bar whose window went away is forgotten.
    for (ScrollTrackState& s : g_tracking)
        if (Pressed(s) && !IsValidWindowHandle(s.window)) s = kIdle;
    const bool mine = Pressed(t) && t.window == window;
    // While another bar tracks, its moves and release are not taken here.
    if (message != WMSG_NC_LBUTTON_DOWN && !mine && (Pressed(t) || Pressed(other))) return 0;
    const int part = ScrollBarHitTest(window, which, x, y);
    if (part == kPartNone && !mine) return 0;
    const int along = which == SB_HORZ ? x : y;
    switch (message) {
        case WMSG_NC_LBUTTON_DOWN:
            if (part == kPartNone) return 0;
            return Press(window, which, part, along);
        case WMSG_NC_MOUSE_MOVE:
            return Move(window, which, part, along);
        case WMSG_NC_LBUTTON_UP:
            return Release(window, which, along);
        default:
            return 1;
    }
}

} // namespace

int TrackHScrollBar(HWND window, int message, int, int x, int y) {
    return Track(SB_HORZ, window, message, x, y);
}

int TrackVScrollBar(HWND window, int message, int, int x, int y) {
    return Track(SB_VERT, window, message, x, y);
}

ScrollTrackState GetScrollTrackState(int which) {
    return StateOf(which);
}

void ResetScrollTracking() {
    g_tracking = {kIdle, kIdle};
    g_dragFlag = 0;
}

void ClearScrollBarDragFlag() {
    g_dragFlag = 0;
}

int GetScrollBarDragFlag() {
    return g_dragFlag.load();
}
