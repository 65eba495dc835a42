// Where the channel and the slider of a track bar lie, and which position a
// point of the bar stands for.
#include <algorithm>

#include "gui/controls/common/draw_util.h"
#include "gui/controls/trackbar/trackbar_internal.h"
#include "ov/window.h"

namespace {

constexpr int kFrameInset = 6;
constexpr int kFrameShorter = 10;
constexpr int kFrameShorterTight = 8;
constexpr int kCursorWidth = 2;
constexpr int kCursorMargin = 2;
constexpr int kSegmentEndMargin = 2;

RECT Client(HWND window) {
    RECT rc;
    GetClientRect(window, &rc);
    return rc;
}

bool Vertical(HWND window) {
    return TrackHas(window, TRACKBAR_STYLE_VERTICAL);
}

int Range(const TrackBarData& d) {
    return d.max - d.min;
}

// The segment a point falls in decides: clicking the last filled segment
// empties it, any other fills up to and including it.
int SegmentPosition(const RECT& rc, const TrackBarData& d, int x) {
    const int n = Range(d);
    if (x < rc.left || n <= 0) return d.min;
    if (x > rc.right - kSegmentEndMargin) return d.max;
    // A bar narrower than its segments still maps every pixel somewhere.
    const int s = std::max(1, (rc.right - rc.left - kSegmentEndMargin) / n);
    // Take a bar 102 wide with four segments of 25 and the position at 2 above the minimum. A
    // click at x 30 falls in the second segment, the last one filled, and empties it to leave 1. A
    // click at x 60 falls in the third and fills up to 3.
    const int k = (x - rc.left) / s, r = (x - rc.left) % s;
    int filled;
    if (r == 0)
        filled = k - 1;
    else
        filled = d.pos - d.min == k + 1 ? k : k + 1;
    // The limit is needed at both ends: a click on the very first pixel gives -1, and in a bar
    // with more segments than pixels k can pass n.
    return d.min + std::clamp(filled, 0, n);
}

} // namespace

// The slider is as large as its bitmap. Without one the size is 0, so no room is kept for it at
// the ends of the channel.
SliderSize SliderSizeOf(HWND window) {
    const Bitmap* b = ctrl::Stock(Vertical(window) ? "trackbar_vslider" : "trackbar_hslider");
    if (!b) return SliderSize{0, 0};
    return SliderSize{static_cast<int>(b->width), static_cast<int>(b->height)};
}

// The channel is the path of the slider's centre, so half a slider is left free at each end. In a
// horizontal bar 200 wide with a slider of 16, it runs from 10 to 190, and the slider itself stays
// between 2 and 198.
RECT ChannelRect(HWND window) {
    const RECT rc = Client(window);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    const SliderSize s = SliderSizeOf(window);
    RECT ch;
    // These point at the two ends of ch along the bar's direction, so the shortening for the frame
    // is written once for both directions.
    int* start;
    int* end;
    if (Vertical(window)) {
        ch = RECT{0, s.h / 2, w, s.h / 2 + h - s.h};
        start = &ch.top;
        end = &ch.bottom;
    } else {
        ch = RECT{s.w / 2 + 2, 0, s.w / 2 + 2 + w - s.w - 4, h};
        start = &ch.left;
        end = &ch.right;
    }
    if (TrackHas(window, TRACKBAR_STYLE_FRAMED)) {
        // The length has to be read before start is moved. A length of 180 becomes 170, one of 9
        // becomes 1, and from 8 down it is held at 0 so that the end never comes before the start.
        const int length = *end - *start;
        *start += kFrameInset;
        *end = *start +
               std::max(0, length - (length > kFrameShorter ? kFrameShorter : kFrameShorterTight));
    }
    return ch;
}

RECT SliderRect(HWND window, const TrackBarData& d) {
    const RECT rc = Client(window);
    // A time bar's position is already a pixel column, so its cursor needs no scaling.
    if (IsTimeBar(window))
        return RECT{d.pos, kCursorMargin, d.pos + kCursorWidth, rc.bottom - kCursorMargin};
    if (Range(d) <= 0) return RECT{0, 0, 0, 0};
    const RECT ch = ChannelRect(window);
    const SliderSize s = SliderSizeOf(window);
    int x, y;
    if (Vertical(window)) {
        // Counts from the maximum, which puts it at the top: with a channel 100 high and a range
        // of 0 to 10, position 7 gives y 30.
        y = static_cast<int>((ch.bottom - ch.top) * (d.max - d.pos) / static_cast<float>(Range(d)));
        x = (ch.right - ch.left - s.w) / 2;
    } else {
        // With a channel from 10 to 190, a slider of 16 and position 5 of 0 to 10, x is 90 + 10 -
        // 8 = 92, so the slider's centre is at 100.
        x = static_cast<int>((ch.right - ch.left) * (d.pos - d.min) /
                             static_cast<float>(Range(d))) +
            ch.left - s.w / 2;
        y = (rc.bottom - rc.top - s.h) / 2;
    }
    return RECT{x, y, x + s.w, y + s.h};
}

// The reverse of SliderRect for mouse input. Ordinary bars turn the point into a distance along
// the slider's travel, and points within half a slider of an end count as that end.
int PositionFromPoint(HWND window, const TrackBarData& d, int x, int y) {
    const RECT rc = Client(window);
    if (IsTimeBar(window)) return std::clamp(x, d.min, d.max);
    if (IsSegmentBar(window)) return SegmentPosition(rc, d, x);
    const SliderSize s = SliderSizeOf(window);
    int p, extent;
    if (Vertical(window)) {
        extent = rc.bottom - s.h - rc.top;
        if (y > rc.bottom - s.h / 2)
            p = 0;
        else if (y < s.h / 2)
            p = extent;
        else
            p = rc.bottom - rc.top - s.h / 2 - y;
    } else {
        extent = rc.right - s.w - rc.left;
        if (x < s.w / 2)
            p = 0;
        else if (x > rc.right - s.w / 2)
            p = extent;
        else
            p = x - s.w / 2;
    }
    // A client area no longer than the slider leaves no travel, and the division below needs a
    // positive one.
    if (extent <= 0) return d.min;
    // The added half rounds to the nearest position. With a width of 200 and a slider of 16 the
    // travel is 184, and x 100 gives 92 * 10 / 184 = 5.
    return static_cast<int>(p * Range(d) / static_cast<float>(extent) + 0.5f) + d.min;
}
