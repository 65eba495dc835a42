// Painting of the time bar: 121 marks, the hour labels, the cursor line with
// its time text and the base line.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "gui/controls/common/draw_util.h"
#include "gui/controls/trackbar/trackbar_internal.h"
#include "ov/dc.h"
#include "ov/sysres.h"
#include "ov/text.h"
#include "ov/window.h"

namespace {

// 120 steps give 25 major marks, one for each hour boundary of a full day.
constexpr int kMajorEvery = 5;
constexpr int kRowMargin = 2;
constexpr int kBaseLineHeight = 2;
constexpr int kLabelNudge = 2;
// The least room between two hour labels.
constexpr int kLabelGap = 4;

// Top y of each row in client coordinates.
struct Rows {
    int major, minor, labels, baseLine;
};

Rows RowsOf(HWND window, const RECT& rc, int fh, const Bitmap* hour, const Bitmap* minute) {
    const int hourH = hour ? static_cast<int>(hour->height) : 0;
    const int minH = minute ? static_cast<int>(minute->height) : 0;
    if (TrackHas(window, TRACKBAR_STYLE_TIME_ABOVE))
        return Rows{kRowMargin, kRowMargin, hourH + kRowMargin, kRowMargin};
    return Rows{rc.bottom - hourH - kRowMargin, rc.bottom - minH - kRowMargin,
                rc.bottom - hourH - fh - kRowMargin, rc.bottom - kRowMargin};
}

void DrawMark(HDC dc, const Bitmap* b, int x, int y) {
    if (b && b->bits)
        FillBoxWithBitmapEx(dc, x, y, static_cast<int>(b->width), static_cast<int>(b->height), b,
                            0);
}

// Must equal ZoomButtonRowLeft in trackbar_time.cpp, or the first label is tested against the
// wrong edge.
int LeftZoomRow(HWND window) {
    const Bitmap* zb = ctrl::Stock("zoom_bk_normal");
    return TrackHas(window, TRACKBAR_STYLE_ZOOM_LEFT) && zb ? 2 * static_cast<int>(zb->width) + 2
                                                            : 0;
}

struct HourLabel {
    // Twelve bytes hold any 32-bit int with its sign and terminator.
    char text[12];
    int left, width;
};

// Keeps the labels that stand clear of their neighbours: the first and the
// last always, a middle one only with room before it and before the last.
void DropCrowdedLabels(std::vector<HourLabel>* labels) {
    if (labels->size() < 3) return;
    const HourLabel last = labels->back();
    std::vector<HourLabel> kept{labels->front()};
    for (size_t i = 1; i + 1 < labels->size(); ++i) {
        const HourLabel& l = (*labels)[i];
        // Compared with the last label kept, not the last one seen, so a dropped label makes room
        // for the next. Labels 14 wide at 0, 16 and 32: 16 is below 0 + 14 + 4 and goes, 32 stays.
        const HourLabel& before = kept.back();
        if (l.left >= before.left + before.width + kLabelGap &&
            l.left + l.width + kLabelGap <= last.left)
            kept.push_back(l);
    }
    kept.push_back(last);
    labels->swap(kept);
}

void Labels(HWND window, HDC dc, const TrackBarData& d, const RECT& rc, int y, int step) {
    // Major marks for each hour: 1 at a span of 24, 4 at 6 and 24 at 1, where only the two ends
    // are labelled.
    const int every = 24 / TimeBarSpan(d);
    const int lp = LeftZoomRow(window);
    int hour = std::atoi(d.start_text);
    std::vector<HourLabel> labels;
    for (int i = 0; i <= TIMEBAR_STEPS; i += kMajorEvery) {
        if ((i / kMajorEvery) % every != 0) continue;
        HourLabel l{};
        std::snprintf(l.text, sizeof l.text, "%d", hour++);
        SIZE size{};
        GetTextExtent(dc, l.text, -1, &size);
        const int x = d.min + i * step;
        l.left = x - size.cx / 2;
        l.width = size.cx;
        // Centred, the first label could reach under the zoom buttons or off the left edge, so it
        // moves to the right of its mark. The last one ends at its mark when it would cross the
        // right edge.
        if (i == 0 && l.left < lp) l.left = x + kLabelNudge;
        if (i == TIMEBAR_STEPS && l.left + size.cx > rc.right) l.left = x - size.cx;
        labels.push_back(l);
    }
    DropCrowdedLabels(&labels);
    SetDCAttr(dc, DC_ATTR_BK_MODE, BM_TRANSPARENT);
    SetDCAttr(dc, DC_ATTR_TEXT_COLOR, ctrl::ElementColor(window, WEC_FGC_TIMETAGTRACK_NORMAL));
    for (const HourLabel& l : labels)
        TextOut(dc, l.left, y, l.text);
}

} // namespace

void PaintTimeBar(HWND window, HDC dc, const TrackBarData& d) {
    RECT rc;
    GetClientRect(window, &rc);
    const Bitmap* hour = ctrl::Stock("timebar_hour");
    const Bitmap* minute = ctrl::Stock("timebar_min");
    const int fh = GetFontHeight(dc);
    const Rows rows = RowsOf(window, rc, fh, hour, minute);
    // Divides without remainder because TimeBarComputeAxis keeps the width a multiple of the step
    // count, so the last mark lands exactly on d.max.
    const int step = (d.max - d.min) / TIMEBAR_STEPS;
    for (int i = 0; i <= TIMEBAR_STEPS; ++i) {
        const bool major = i % kMajorEvery == 0;
        DrawMark(dc, major ? hour : minute, d.min + i * step, major ? rows.major : rows.minor);
    }
    Labels(window, dc, d, rc, rows.labels, step);
    const DWORD hilite = ctrl::ElementColor(window, WEC_BKC_CONTROL_HILITE);
    // The cursor line leaves the row of hour labels free, so that it never
    // runs through a label's digits.
    const RECT cursor = SliderRect(window, d);
    // The clamps keep both pieces inside the cursor line and their heights from going negative. A
    // line from 0 to 60 with labels at 32 and font height 16 is filled from 0 to 32 and from 48 to
    // 60.
    const int gapTop = std::clamp(rows.labels, cursor.top, cursor.bottom);
    const int gapBottom = std::clamp(rows.labels + fh, gapTop, cursor.bottom);
    ctrl::FillRect(dc, cursor.left, cursor.top, cursor.right - cursor.left, gapTop - cursor.top,
                   hilite);
    ctrl::FillRect(dc, cursor.left, gapBottom, cursor.right - cursor.left,
                   cursor.bottom - gapBottom, hilite);
    // This is measured on another DC with the control's font, so dc must have that font selected
    // for the text to fit its rectangle.
    const RECT text = TimeBarTextRect(window, d, d.pos);
    SetDCAttr(dc, DC_ATTR_TEXT_COLOR, hilite);
    TextOut(dc, text.left, text.top, d.time_text);
    // The base line takes its colour from the hour mark's first pixel, so without that bitmap
    // there is none.
    if (hour && hour->bits) {
        // The last mark starts at d.max, so its width is added for the line to reach that mark's
        // right edge.
        const int width = d.max - d.min + static_cast<int>(hour->width);
        ctrl::FillRect(dc, d.min, rows.baseLine, width, kBaseLineHeight,
                       GetPixelInBitmap(hour, 0, 0));
    }
}
