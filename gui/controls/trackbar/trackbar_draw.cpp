// Painting of the ordinary, tick-marked, segment and strength bars. The time
// bar paints in trackbar_time_draw.cpp.
#include <algorithm>

#include "gui/controls/common/draw_util.h"
#include "gui/controls/trackbar/trackbar_internal.h"
#include "ov/dc.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/text.h"
#include "ov/window.h"

namespace {

constexpr int kMarkLength = 6;
constexpr int kMarkWidth = 2;
// The frame of a framed bar and a pixel clear of it.
constexpr int kFramedMarkInset = 3;
constexpr int kVerticalFillWidth = 4;
constexpr int kSegmentGap = 2;
constexpr UINT kCaptionFormat = DTF_VCENTER | DTF_SINGLELINE;
// From a strength bar's last segment to its caption.
constexpr int kCaptionGap = 6;

struct Rgb {
    uint8_t r, g, b;
};
// Strength levels 1 (weak) to 3 (strong).
constexpr Rgb kStrengthColours[] = {{252, 101, 126}, {255, 200, 93}, {101, 210, 93}};

bool Disabled(HWND window) {
    return TrackHas(window, WSTYLE_DISABLED);
}

int W(const RECT& r) {
    return r.right - r.left;
}
int H(const RECT& r) {
    return r.bottom - r.top;
}

// A horizontal three-part strip bitmap from x0 to x1, centred across the channel.
void Strip(HDC dc, const Bitmap* b, const RECT& ch, int x0, int x1) {
    // An empty span is normal: with the slider at one end of the channel, the strip on that side
    // has no length.
    if (!b || !b->bits || x1 <= x0) return;
    const int h = static_cast<int>(b->height);
    // The strip keeps the bitmap's height and is stretched in length only. A bitmap 6 high in a
    // channel 30 high starts 12 pixels down.
    FillBoxWithBitampCombineEx(dc, x0, ch.top + (H(ch) - h) / 2, x1 - x0, h, b, 1, 1, 0, 0);
}

// The background covers the full length and the fill goes over it, so their order matters. The
// fill runs from the slider down to the bottom, because SliderRect puts the minimum of a vertical
// bar there.
void VerticalChannel(HWND window, HDC dc, const RECT& ch, int fillFrom, bool fill) {
    if (const Bitmap* b = ctrl::Stock("trackbar_vbg"); b && b->bits) {
        const int w = static_cast<int>(b->width);
        FillBoxWithBitampCombineEx(dc, ch.left + (W(ch) - w) / 2, ch.top, w, H(ch), b, 1, 1, 1, 0);
    }
    if (!fill || fillFrom >= ch.bottom) return;
    const int x = ch.left + (W(ch) - kVerticalFillWidth) / 2;
    ctrl::FillRect(dc, x, fillFrom, kVerticalFillWidth, ch.bottom - fillFrom,
                   ctrl::ElementColor(window, Disabled(window) ? WEC_BKC_CONTROL_DISABLED
                                                               : WEC_BKC_CONTROL_HILITE));
}

// A bar with tick marks shows a plain channel. Without them the channel is split at the slider's
// centre into a selected and an unselected part.
void Channel(HWND window, HDC dc, const TrackBarData& d, const RECT& ch, const RECT& slider) {
    const bool vertical = TrackHas(window, TRACKBAR_STYLE_VERTICAL);
    const bool ticks = TrackHas(window, TRACKBAR_STYLE_TICKS);
    if (vertical) {
        VerticalChannel(window, dc, ch, (slider.top + slider.bottom) / 2, !ticks);
    } else if (ticks) {
        Strip(dc, ctrl::Stock("trackbar"), ch, ch.left, ch.right);
    } else {
        // The limit keeps both strips inside the channel even when the slider rectangle is all
        // zeros, as it is for an empty range. The selected strip then has no length.
        const int centre = std::clamp((slider.left + slider.right) / 2, ch.left, ch.right);
        Strip(dc, ctrl::Stock(Disabled(window) ? "trackbarsel_dis" : "trackbarsel"), ch, ch.left,
              centre);
        Strip(dc, ctrl::Stock("trackbar"), ch, centre, ch.right);
    }
    // Besides bars without the style, a negative minimum draws no marks, and an empty range must
    // stop here because n divides below.
    if (!ticks || d.min < 0 || d.min >= d.max) return;
    const int n = d.max - d.min;
    const int length = vertical ? H(ch) : W(ch);
    const DWORD mark = ctrl::ElementColor(window, WEC_BKC_CONTROL_DISABLED);
    // A framed bar's marks end inside its frame, not on its edge.
    const int inset = TrackHas(window, TRACKBAR_STYLE_FRAMED) ? kFramedMarkInset : 0;
    // Both ends get a mark, so a range of 0 to 10 has eleven.
    for (int i = 0; i <= n; ++i) {
        // Rounds to the nearest pixel and steps back one, so the two-pixel mark straddles its
        // point. With length 200 and n 10, mark 5 comes to 99 and covers pixels 99 and 100.
        const int at = static_cast<int>(i * length / static_cast<float>(n) + 0.5f) - 1;
        if (vertical)
            ctrl::FillRect(dc, ch.right - inset - kMarkLength, ch.top + at, kMarkLength, kMarkWidth,
                           mark);
        else
            ctrl::FillRect(dc, ch.left + at, ch.bottom - inset - kMarkLength, kMarkWidth,
                           kMarkLength, mark);
    }
}

// A vertical bar uses the same image whether enabled or disabled. The image is scaled to the
// slider rectangle, whose size comes from the enabled bitmap.
void Slider(HWND window, HDC dc, const RECT& slider) {
    const char* name = TrackHas(window, TRACKBAR_STYLE_VERTICAL) ? "trackbar_vslider"
                       : Disabled(window)                        ? "trackbar_hslider_dis"
                                                                 : "trackbar_hslider";
    if (const Bitmap* b = ctrl::Stock(name); b && b->bits)
        FillBoxWithBitmapEx(dc, slider.left, slider.top, W(slider), H(slider), b, 0);
}

// The level is the position itself, not its distance from the minimum: position 1 takes the first
// colour and 3 the last. Any other position falls back to the ordinary highlight.
DWORD StrengthColour(HWND window, HDC dc, int pos) {
    if (pos >= 1 && pos <= 3) {
        const Rgb& c = kStrengthColours[pos - 1];
        return RGB2Pixel(dc, c.r, c.g, c.b);
    }
    return ctrl::ElementColor(window, WEC_BKC_RECTTRACKBAR_HILITE);
}

// The width a strength bar's caption takes right of its segments (with the
// gap before it), 0 without a caption; the segments keep two fifths.
int StrengthCaptionRoom(HWND window, HDC dc, const RECT& rc) {
    if (!TrackHas(window, TRACKBAR_STYLE_STRENGTH)) return 0;
    const char* caption = GetWindowCaption(window);
    if (!caption || !*caption) return 0;
    SIZE size{};
    GetTextExtent(dc, caption, -1, &size);
    // In a bar 100 wide, a caption of 30 takes 36 with its gap, while one of 80 is held to 60 and
    // leaves 40 for the segments. Segments then shortens the caption when drawing it.
    return std::min(size.cx + kCaptionGap, W(rc) * 3 / 5);
}

void Segments(HWND window, HDC dc, const TrackBarData& d) {
    RECT rc;
    GetClientRect(window, &rc);
    const int n = d.max - d.min;
    if (n <= 0) return;
    // The word sits beside the segments, never over them.
    const int room = StrengthCaptionRoom(window, dc, rc);
    // Each segment's slot includes the gap after it. A bar 102 wide with four segments and no
    // caption has slots of 25: the blocks are 23 wide, start at 2, 27, 52 and 77, and the last
    // ends at 100. The lower limit keeps the slot from becoming 0 when there are more segments
    // than pixels.
    const int s = std::max(1, (W(rc) - room - kSegmentGap) / n);
    const bool disabled = Disabled(window);
    const bool strength = TrackHas(window, TRACKBAR_STYLE_STRENGTH);
    const DWORD lit = strength   ? StrengthColour(window, dc, d.pos)
                      : disabled ? ctrl::ElementColor(window, WEC_BKC_RECTTRACKBAR_SELECTED)
                                 : ctrl::ElementColor(window, WEC_BKC_RECTTRACKBAR_HILITE);
    // A strength bar uses the disabled colour for its empty segments even while it is enabled.
    const DWORD unlit = ctrl::ElementColor(
        window, strength || disabled ? WEC_BKC_RECTTRACKBAR_DISABLED : WEC_BKC_RECTTRACKBAR_NORMAL);
    // The distance from the minimum gives the number of lit segments, so position 3 in a range
    // starting at 0 lights the first three.
    for (int i = 0; i < n; ++i)
        ctrl::FillRect(dc, kSegmentGap + i * s, 0, s - kSegmentGap, H(rc),
                       i < d.pos - d.min ? lit : unlit);
    // Room is above 0 only for a strength bar with a non-empty caption, so the caption read below
    // is known to exist.
    if (room == 0) return;
    SetDCAttr(dc, DC_ATTR_BK_MODE, BM_TRANSPARENT);
    SetDCAttr(dc, DC_ATTR_TEXT_COLOR, ctrl::ElementColor(window, WEC_FC_CONTROL_NORMAL));
    RECT text = rc;
    // Skips the gap that is part of room. With a width of 100 and a room of 36 the text starts at
    // 70 and has exactly the 30 pixels that were measured.
    text.left = rc.right - room + kCaptionGap;
    DrawTextOmitted(dc, GetWindowCaption(window), -1, &text, kCaptionFormat, W(text));
}

} // namespace

// Paints from back to front: the channel with its marks, the slider over it, and last the
// highlight along the edge of a framed bar. Segment bars have neither channel nor slider and are
// finished after their own painter.
void PaintTrackBar(HWND window, HDC dc, const TrackBarData& d) {
    if (IsSegmentBar(window)) {
        Segments(window, dc, d);
        return;
    }
    const RECT ch = ChannelRect(window);
    const RECT slider = SliderRect(window, d);
    Channel(window, dc, d, ch, slider);
    Slider(window, dc, slider);
    if (TrackHas(window, TRACKBAR_STYLE_FRAMED) &&
        TrackHas(window, TRACKBAR_STYLE_FOCUSED | TRACKBAR_STYLE_HOVER)) {
        RECT rc;
        GetClientRect(window, &rc);
        ctrl::SetPen(dc, ctrl::ElementColor(window, WEC_FRAME_CONTROL_HILITE));
        Rectangle2(dc, rc.left, rc.top, rc.right - 1, rc.bottom - 1);
    }
}
