// Scroll-bar geometry: which bar a call means, the bar and track lengths, the
// thumb computed from range, page and position, and the hit test.
#include <algorithm>
#include <climits>
#include <cmath>

#include "gui/kernel/display_state.h"
#include "gui/kernel/nonclient.h"
#include "gui/kernel/paint_services.h"
#include "gui/kernel/scrollbar.h"
#include "ov/video.h"

namespace {

// Turns a bar's range, page and position into a thumb in pixels, and a point back into the part
// under it. CalcScrollThumb stores the thumb in the bar's record and ScrollBarHitTest reads it
// from there without recomputing, so CalcScrollThumb has to run after a change of values or size
// and before the next hit test. The stored offset counts from the end of the first arrow, not from
// the edge of the bar.
constexpr int kAuxArrowLength = 16;

// trunc(v + 0.5) with v in single precision and the sum in double, kept
// inside int so that absurd ranges cannot overflow the conversion.
int RoundHalfUp(float v) {
    const double sum = static_cast<double>(v) + 0.5;
    // The negated comparison is also true for NaN, which therefore leaves here and never reaches
    // the cast.
    if (!(sum > INT_MIN)) return INT_MIN;
    if (!(sum < INT_MAX)) return INT_MAX;
    return static_cast<int>(std::trunc(sum));
}

// Both ends count, so 0..99 gives 100. Widening before the subtraction keeps INT_MIN..INT_MAX from
// overflowing.
int64_t RangeOf(const ScrollBarInfo& bar) {
    return static_cast<int64_t>(bar.maximum) - bar.minimum + 1;
}

int AlongLength(const RECT& rc, int which) {
    return which == SB_HORZ ? rc.right - rc.left : rc.bottom - rc.top;
}

} // namespace

// The pointer leads into the window's own record. A bar without its style bit counts as absent
// even though the record has a place for it.
ScrollBarInfo* ScrollBarOf(HWND window, int which) {
    if (!IsValidWindowHandle(window) || IsDesktopHandle(window)) return nullptr;
    WindowRecord* w = WindowFromHandle(window);
    if (which == SB_HORZ) return (w->style & WSTYLE_HSCROLL) ? &w->hScroll : nullptr;
    if (which == SB_VERT) return (w->style & WSTYLE_VSCROLL) ? &w->vScroll : nullptr;
    return nullptr;
}

int ScrollArrowLength(HWND window, int which) {
    if (IsAuxOutput(CurrentDisplayIndex)) return kAuxArrowLength;
    return GetWindowElementMetricsEx(window,
                                     which == SB_HORZ ? kMetricHScrollArrow : kMetricVScrollArrow);
}

RECT ScrollBarRectOf(const WindowRecord* w, int which) {
    return which == SB_HORZ ? HScrollBarRect(w) : VScrollBarRect(w);
}

// A 200 pixel bar with 16 pixel arrows leaves 168. The result is negative when the arrows do not
// fit, and DraggedPosition checks for that before dividing.
int ScrollTrackLength(HWND window, int which) {
    const RECT rc = ScrollBarRectOf(WindowFromHandle(window), which);
    return AlongLength(rc, which) - 2 * ScrollArrowLength(window, which);
}

// For 0..99, page 20, position 40 and track 168, the length is 33.6, rounded to 34, and the offset
// 67.2, rounded to 67.
ThumbGeometry ComputeScrollThumb(const ScrollBarInfo& bar, int trackLength, int minLength,
                                 int defaultLength) {
    // A range that is not positive cannot come from the setters; it is taken
    // as one step rather than divided by.
    const float range = static_cast<float>(std::max<int64_t>(RangeOf(bar), 1));
    const float track = static_cast<float>(trackLength);
    int length;
    if (bar.page == 0) {
        length = defaultLength > trackLength ? minLength : defaultLength;
    } else {
        length = RoundHalfUp(static_cast<float>(bar.page) * track / range);
        length = std::max(length, minLength);
    }
    const float steps = static_cast<float>(static_cast<int64_t>(bar.position) - bar.minimum);
    int offset = RoundHalfUp(steps * track / range);
    // Raising a short thumb to minLength can push it past the end: length 8 at offset 166 on a
    // track of 168 moves back to 160.
    if (static_cast<int64_t>(offset) + length > trackLength) offset = trackLength - length;
    // A thumb longer than the track makes the line above negative; it then starts at 0 and keeps
    // its length.
    offset = std::max(offset, 0);
    return ThumbGeometry{offset, length};
}

void NormalizeScrollBar(ScrollBarInfo* bar) {
    if (bar->position < bar->minimum) bar->position = bar->minimum;
    const int64_t range = RangeOf(*bar);
    if (bar->page <= 0)
        bar->page = 0;
    else if (bar->page > range)
        bar->page = static_cast<int>(range);
    // The page must be limited first, because the last position depends on it: 0..99 with page 20
    // ends at 80, with page 0 or 1 at 99.
    const int64_t last =
        bar->page >= 2 ? static_cast<int64_t>(bar->maximum) - (bar->page - 1) : bar->maximum;
    if (bar->position > last)
        bar->position = static_cast<int>(std::max<int64_t>(last, bar->minimum));
}

void CalcScrollThumb(HWND window, int which) {
    ScrollBarInfo* bar = ScrollBarOf(window, which);
    if (!bar) return;
    if (bar->minimum == bar->maximum) {
        // The old thumb values stay in the record; the hit test rejects a hidden bar before it
        // reads them.
        bar->status |= kScrollBarHidden;
        return;
    }
    const ThumbGeometry g =
        ComputeScrollThumb(*bar, ScrollTrackLength(window, which),
                           GetWindowElementMetricsEx(window, kMetricMinBarLength),
                           GetWindowElementMetricsEx(window, kMetricDefBarLength));
    bar->thumbOffset = g.offset;
    bar->thumbLength = g.length;
}

int ScrollBarHitTest(HWND window, int which, int x, int y) {
    const ScrollBarInfo* bar = ScrollBarOf(window, which);
    if (!bar || (bar->status & (kScrollBarDisabled | kScrollBarHidden))) return kPartNone;
    const RECT rc = ScrollBarRectOf(WindowFromHandle(window), which);
    if (!IsPointInRect(&rc, x, y)) return kPartNone;
    const bool horizontal = which == SB_HORZ;
    const int a = ScrollArrowLength(window, which);
    const int length = AlongLength(rc, which);
    const int u = horizontal ? x - rc.left : y - rc.top;
    // Arrows are tested before the thumb, so where they overlap in a short bar the first arrow
    // wins, then the second.
    if (u < a) return horizontal ? kPartLeftArrow : kPartUpArrow;
    if (u >= length - a) return horizontal ? kPartRightArrow : kPartDownArrow;
    // If the stored thumb dates from a longer bar, this pulls it back inside: offset 67 and length
    // 34 in a bar now 100 long start at 66, not 83.
    const int start = std::min(a + bar->thumbOffset, length - bar->thumbLength);
    if (u < start) return horizontal ? kPartPageLeft : kPartPageUp;
    if (u >= start + bar->thumbLength) return horizontal ? kPartPageRight : kPartPageDown;
    return kPartThumb;
}
