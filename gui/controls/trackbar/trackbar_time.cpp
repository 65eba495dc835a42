// The track bar's time-bar mode: positions are pixels of a day's axis (or of
// a zoomed window of it), with the time at the cursor as text and two zoom
// buttons. The axis is a whole number of 120-pixel steps so every mark lands
// on a pixel.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "gui/controls/common/draw_util.h"
#include "gui/controls/common/paint_scope.h"
#include "gui/controls/trackbar/trackbar_internal.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/text.h"
#include "ov/window.h"

namespace {

// Indexed by zoom_level, widest first. Each span divides 24, so the 24 intervals between major
// marks split evenly into hours: one interval an hour at 24, four at 6 and all 24 at 1.
constexpr int kSpans[TIMEBAR_ZOOM_LEVELS] = {24, 6, 1};
constexpr int kHoursPerDay = 24;
constexpr int kSecondsPerHour = 3600;
constexpr int kZoomGap = 2;        // between the two buttons at the left end
constexpr int kZoomRightGap = 4;   // between the two buttons at the right end
constexpr int kZoomAfterAxis = 12; // from the axis to the buttons at the right end
constexpr int kTextGap = 4;        // from the cursor to its time text
constexpr int kTextMargin = 2;
constexpr DWORD kZoomInStyle =
    WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_TYPE_IMAGE | BUTTON_LAYOUT_IMAGE_ONLY;
constexpr DWORD kZoomOutStyle = kZoomInStyle | WSTYLE_DISABLED; // created disabled
constexpr int kStateNormal = 1;
constexpr int kStateHover = 2;
constexpr int kStateDisabled = 3;

// Reads leading digits only: "8", "08" and "08:30" all give 8, and a text without digits gives 0.
int Hour(const char* text) {
    return std::atoi(text);
}

// A missing bitmap counts as 0 wide, so the layout closes up instead of reading through a null
// pointer.
int BitmapWidth(const char* name) {
    const Bitmap* b = ctrl::Stock(name);
    return b ? static_cast<int>(b->width) : 0;
}
int BitmapHeight(const char* name) {
    const Bitmap* b = ctrl::Stock(name);
    return b ? static_cast<int>(b->height) : 0;
}

// The two texts are the only record of the shown range; Hour turns them back into numbers wherever
// it is needed.
void WriteHours(TrackBarData* d, int start, int end) {
    std::snprintf(d->start_text, sizeof d->start_text, "%d", start);
    std::snprintf(d->end_text, sizeof d->end_text, "%d", end);
}

// 3725 becomes "01:02:03". The out buffer must hold TIMEBAR_TEXT_SIZE bytes.
void WriteTime(char* out, int secs) {
    std::snprintf(out, TIMEBAR_TEXT_SIZE, "%02d:%02d:%02d", secs / kSecondsPerHour,
                  secs % kSecondsPerHour / 60, secs % 60);
}

// Two digits at text[at], 0 where the text ends early or holds no digits.
int TwoDigits(const char* text, size_t at) {
    // The length test comes first so that both reads stay inside the string. In "12:3" the minutes
    // at 3 lack their second character and count as 0.
    if (std::strlen(text) < at + 2) return 0;
    const char a = text[at], b = text[at + 1];
    if (a < '0' || a > '9') return 0;
    // A lone digit before another character still counts: "7:" at 0 gives 7.
    if (b < '0' || b > '9') return a - '0';
    return (a - '0') * 10 + (b - '0');
}

// Room kept free before the axis: two buttons and the gap between them, 42 pixels for a bitmap 20
// wide. LeftZoomRow in the painter repeats this sum, so change both together.
int ZoomButtonRowLeft(HWND window) {
    return TrackHas(window, TRACKBAR_STYLE_ZOOM_LEFT) ? 2 * BitmapWidth("zoom_bk_normal") + 2 : 0;
}

// With both styles set the left end wins and nothing is reserved here, the same choice that
// TimeBarPlaceZoomButtons makes.
int ZoomButtonRowRight(HWND window) {
    return TrackHas(window, TRACKBAR_STYLE_ZOOM_RIGHT) &&
                   !TrackHas(window, TRACKBAR_STYLE_ZOOM_LEFT)
               ? 2 * BitmapWidth("zoom_bk_normal") + 2
               : 0;
}

// Bars without zoom buttons come through here too, so a handle that is no window is simply
// skipped.
void EnableButton(HWND button, bool enable) {
    if (button != HWND_INVALID && IsWindow(button)) EnableWindow(button, enable ? TRUE : FALSE);
}

// Has to follow every change of zoom_level: zooming in stops at the last span, zooming out at
// level 0, the whole day.
void UpdateZoomButtons(const TrackBarData& d) {
    EnableButton(d.zoom_in_button, d.zoom_level < TIMEBAR_ZOOM_LEVELS - 1);
    EnableButton(d.zoom_out_button, d.zoom_level > 0);
}

// The button is made at 0,0 and gets its place later from TimeBarPlaceZoomButtons. On failure
// HWND_INVALID is returned and stored, which the later IsWindow tests cope with.
HWND MakeZoomButton(HWND bar, const char* caption, DWORD style, int id, const char* fg,
                    const char* fgDisabled) {
    Bitmap* picture = ctrl::Stock(fg);
    const HWND b = CreateWindowEx(BUTTON_CLASS_NAME, caption, style, 0, id, 0, 0,
                                  BitmapWidth("zoom_bk_normal"), BitmapHeight("zoom_bk_normal"),
                                  bar, reinterpret_cast<uintptr_t>(picture));
    if (b == HWND_INVALID) return b;
    SetWindowStateBitmaps(b, picture, ctrl::Stock("zoom_bk_normal"), kStateNormal);
    SetWindowStateBitmaps(b, picture, ctrl::Stock("zoom_bk_hover"), kStateHover);
    // The disabled state swaps the foreground picture and keeps the normal background, while hover
    // does the reverse.
    SetWindowStateBitmaps(b, ctrl::Stock(fgDisabled), ctrl::Stock("zoom_bk_normal"),
                          kStateDisabled);
    return b;
}

// Moves the shown window so it holds the hour, clamped into the day.
void ShowHourWindow(TrackBarData* d, int hour) {
    const int span = TimeBarSpan(*d);
    int start = hour, end = hour + span;
    // Hour 22 with a span of 6 would end at 28, so the window becomes 18 to 24 and still holds 22.
    // Otherwise the hour is the left edge.
    if (end > kHoursPerDay) {
        end = kHoursPerDay;
        start = kHoursPerDay - span;
    }
    WriteHours(d, start, end);
}

// A null pointer leaves that end as it was, so a caller can change one end alone.
LRESULT SetTimeRange(HWND window, TrackBarData* d, WPARAM wParam, LPARAM lParam) {
    if (const auto* start = reinterpret_cast<const char*>(wParam))
        std::snprintf(d->start_text, sizeof d->start_text, "%.31s", start);
    if (const auto* end = reinterpret_cast<const char*>(lParam))
        std::snprintf(d->end_text, sizeof d->end_text, "%.31s", end);
    // Parsed from the stored texts, not from the arguments, so an end that was not passed takes
    // part in the check as well.
    const int start = Hour(d->start_text), end = Hour(d->end_text);
    const int span = end - start;
    if (start < 0 || end < start) return -1;
    // The zoom level follows from the span: 6 to 12 is 6 hours, index 1. A span that is not in the
    // table gives -1.
    const int* level = std::find(std::begin(kSpans), std::end(kSpans), span);
    if (level == std::end(kSpans)) return -1;
    d->zoom_level = static_cast<int>(level - std::begin(kSpans));
    UpdateZoomButtons(*d);
    InvalidateRect(window, nullptr, TRUE);
    return 0;
}

// Takes the time as text in wParam or, when that is null, as seconds in lParam. A time outside the
// shown hours moves the window first, because the pixel position is counted from the window's
// start.
LRESULT SetTime(HWND window, TrackBarData* d, WPARAM wParam, LPARAM lParam) {
    // Read before time_text is overwritten; the test for passing midnight below needs the previous
    // time.
    const int old = TimeBarSeconds(d->time_text);
    if (const auto* text = reinterpret_cast<const char*>(wParam))
        std::snprintf(d->time_text, sizeof d->time_text, "%.31s", text);
    else
        WriteTime(d->time_text, std::clamp(static_cast<int>(lParam), 0, TIMEBAR_DAY_SECONDS - 1));
    // Parsed back from the text so that both forms of input go through the same steps.
    const int now = TimeBarSeconds(d->time_text);
    const int hour = now / kSecondsPerHour;
    const int span = TimeBarSpan(*d);
    const int start = Hour(d->start_text), end = Hour(d->end_text);
    int code = 0;
    if (hour < start) {
        ShowHourWindow(d, hour);
        code = TRACKBAR_NOTE_MIN;
    } else if (hour >= end) {
        // Going forward, the window moves just far enough to make the hour its last one: 14 with 6
        // to 12 shown gives 9 to 15. Going back, ShowHourWindow makes the hour the first one.
        int s = hour + 1 - span, e = hour + 1;
        if (s < 0) {
            s = 0;
            e = span;
        }
        WriteHours(d, s, e);
        code = TRACKBAR_NOTE_MAX;
    }
    // At this point the range and the text are new but d->pos is still the old position.
    if (code) {
        NotifyTrackStyled(window, TRACKBAR_NOTE_CHANGED);
        NotifyTrackStyled(window, code);
    }
    // Only a step between the first and the last second of the day counts as passing midnight:
    // 00:00:00 to 23:59:59 reports the day's start, the reverse its end. Jumps between other times
    // report neither.
    if (now == TIMEBAR_DAY_SECONDS - 1 && old == 0) NotifyTrack(window, TRACKBAR_NOTE_DAY_START);
    if (now == 0 && old == TIMEBAR_DAY_SECONDS - 1) NotifyTrack(window, TRACKBAR_NOTE_DAY_END);
    // Taken before SetTrackPosition replaces d->pos; afterwards the place of the old text could no
    // longer be worked out.
    const RECT before = TimeBarTextRect(window, *d, d->pos);
    SetTrackPosition(window, d, TimeBarPositionOfText(*d, d->time_text));
    // A moved window changes every hour label, so the whole bar is repainted. Otherwise the text's
    // old and new places are enough.
    if (code) {
        InvalidateRect(window, nullptr, TRUE);
    } else {
        InvalidateTrackPart(window, before);
        InvalidateTrackPart(window, TimeBarTextRect(window, *d, d->pos));
    }
    return 0;
}

// Gives whole hours, not seconds. Either pointer may be null when the caller wants only one end.
LRESULT GetTimeRange(const TrackBarData& d, WPARAM wParam, LPARAM lParam) {
    if (auto* start = reinterpret_cast<int*>(wParam)) *start = Hour(d.start_text);
    if (auto* end = reinterpret_cast<int*>(lParam)) *end = Hour(d.end_text);
    return 0;
}

// The caller's buffer must hold TIMEBAR_TEXT_SIZE + 1 bytes, since the whole array is copied and a
// terminator put behind it. The result is that fixed size, not the length of the text.
LRESULT GetTimeText(const TrackBarData& d, WPARAM wParam, LPARAM lParam) {
    if (auto* out = reinterpret_cast<char*>(wParam)) {
        std::memcpy(out, d.time_text, TIMEBAR_TEXT_SIZE);
        out[TIMEBAR_TEXT_SIZE] = '\0';
    }
    if (auto* secs = reinterpret_cast<int*>(lParam)) *secs = TimeBarSeconds(d.time_text);
    return TIMEBAR_TEXT_SIZE;
}

LRESULT SetZoomTexts(const TrackBarData& d, WPARAM wParam, LPARAM lParam) {
    // Both captions are needed; if one is null, neither button changes.
    if (!wParam || !lParam) return 0;
    if (IsWindow(d.zoom_in_button)) SendMessage(d.zoom_in_button, WMSG_SET_TEXT, 0, wParam);
    if (IsWindow(d.zoom_out_button)) SendMessage(d.zoom_out_button, WMSG_SET_TEXT, 0, lParam);
    return 0;
}

// TrackHas is true when any of the given bits is set, so one of the two styles is enough.
bool HasZoomButtons(HWND window) {
    return TrackHas(window, TRACKBAR_STYLE_ZOOM_LEFT | TRACKBAR_STYLE_ZOOM_RIGHT);
}

} // namespace

int TimeBarSpan(const TrackBarData& d) {
    // The clamp keeps the index inside the table whatever zoom_level holds.
    return kSpans[std::clamp(d.zoom_level, 0, TIMEBAR_ZOOM_LEVELS - 1)];
}

int TimeBarSeconds(const char* text) {
    // The fields sit at fixed offsets 0, 3 and 6 and the separators are not checked. "01:02:03"
    // gives 3725; parts missing at the end count as 0, so "08" gives 28800.
    return TwoDigits(text, 0) * kSecondsPerHour + TwoDigits(text, 3) * 60 + TwoDigits(text, 6);
}

void TimeBarComputeAxis(HWND window, TrackBarData* d) {
    RECT rc;
    GetClientRect(window, &rc);
    const int lp = ZoomButtonRowLeft(window), rp = ZoomButtonRowRight(window);
    // Client 0 to 1000, no buttons, hour mark 2 wide: the remainder 40 is split, min is 20 - 2 =
    // 18, r1 is 980, and max drops by 962 % 120 = 2 to 978. The axis is 960 pixels, 8 for each
    // step.
    const int rem = std::max(0, rc.right - rc.left - lp - rp) % TIMEBAR_STEPS;
    d->min = rc.left + lp + rem / 2 - BitmapWidth("timebar_hour");
    const int r1 = rc.right - rem / 2 - rp;
    // A bar narrower than one step still keeps a step of one pixel per mark.
    d->max = std::max(d->min + TIMEBAR_STEPS, r1 - (r1 - d->min) % TIMEBAR_STEPS);
}

// Needs min and max from TimeBarComputeAxis. An axis without width gives the start hour.
void TimeBarTextFromPosition(TrackBarData* d, int x) {
    const int width = d->max - d->min;
    // 64 bits because the product is large: 25000 pixels times the 86400 seconds of a full day no
    // longer fits an int.
    long long secs = 0;
    if (width > 0)
        secs = static_cast<long long>(x - d->min) * TimeBarSpan(*d) * kSecondsPerHour / width;
    // The right end stands for the last second shown. With 6 to 12 it gives 11:59:59; 12:00:00
    // would already lie outside the window by SetTime's test.
    if (x == d->max && secs > 0) --secs;
    secs = std::clamp(secs + static_cast<long long>(Hour(d->start_text)) * kSecondsPerHour, 0LL,
                      static_cast<long long>(TIMEBAR_DAY_SECONDS - 1));
    WriteTime(d->time_text, static_cast<int>(secs));
}

int TimeBarPositionOfText(const TrackBarData& d, const char* text) {
    const int h = TwoDigits(text, 0), m = TwoDigits(text, 3), s = TwoDigits(text, 6);
    const int start = Hour(d.start_text), span = TimeBarSpan(d);
    // Times outside the window stick to the nearer end. The hour equal to start + span passes on,
    // so 12:00:00 in 6 to 12 lands exactly on max.
    if (h < start) return d.min;
    if (h > start + span) return d.max;
    // 09:00:00 in 6 to 12 is 10800 of 21600 seconds, so on an axis from 18 to 978 it falls on 480
    // + 18 = 498.
    const long long offset = s + 60LL * m + kSecondsPerHour * (h - static_cast<long long>(start));
    return static_cast<int>(offset * (d.max - d.min) / (span * kSecondsPerHour)) + d.min;
}

// Measures with the control's own font on a temporary DC. The painter draws at this rectangle and
// SetTime invalidates it, so both depend on the same result. Without a DC it is empty.
RECT TimeBarTextRect(HWND window, const TrackBarData& d, int pos) {
    RECT rc;
    GetClientRect(window, &rc);
    ctrl::ClientDC dc(window, 0);
    if (!dc) return RECT{0, 0, 0, 0};
    SelectControlFont(window, dc);
    const int fh = GetFontHeight(dc);
    SIZE size{};
    GetTextExtent(dc, d.time_text, -1, &size);
    const int hourH = BitmapHeight("timebar_hour");
    // Beside the cursor line, never across it: on its left where the right
    // has no room.
    int left = pos + kTextGap;
    // Client width 1000, text 48 wide, position 960: 964 + 48 passes 998, so the text starts at
    // 960 - 4 - 48 = 908.
    if (left + size.cx > rc.right - kTextMargin) left = std::max(0, pos - kTextGap - size.cx);
    int top;
    // The text keeps clear of the marks and the label row. With a font height of 16 and marks 10
    // high it starts 44 above the bottom or 28 below the top, and the bounds hold it inside a low
    // bar.
    if (TrackHas(window, TRACKBAR_STYLE_TIME_BELOW))
        top = std::max(0, rc.bottom - (2 * fh + hourH + 2));
    else
        top = std::min(rc.bottom - fh, fh + hourH + 2);
    return RECT{left, top, left + size.cx, top + fh};
}

void TimeBarCreateZoomButtons(HWND window, TrackBarData* d) {
    if (!HasZoomButtons(window)) return;
    d->zoom_in_button = MakeZoomButton(window, "ZoomIn", kZoomInStyle, TIMEBAR_ZOOM_IN_ID,
                                       "zoomin_fg_normal", "zoomin_fg_dis");
    d->zoom_out_button = MakeZoomButton(window, "ZoomOut", kZoomOutStyle, TIMEBAR_ZOOM_OUT_ID,
                                        "zoomout_fg_normal", "zoomout_fg_dis");
    RECT rc;
    GetClientRect(window, &rc);
    // Placement at the right end reads d->max, so the axis has to be set before this call.
    TimeBarPlaceZoomButtons(window, *d, rc);
}

void TimeBarPlaceZoomButtons(HWND window, const TrackBarData& d, const RECT& r) {
    const int zw = BitmapWidth("zoom_bk_normal"), zh = BitmapHeight("zoom_bk_normal");
    // The buttons stand on the bottom edge, or at 0 when the bar is lower than they are.
    const int y = std::max(0, r.bottom - zh - r.top);
    int inX, outX;
    if (TrackHas(window, TRACKBAR_STYLE_ZOOM_LEFT)) {
        inX = 0;
        outX = zw + kZoomGap;
    } else if (TrackHas(window, TRACKBAR_STYLE_ZOOM_RIGHT)) {
        // Pulled left when the pair would not fit: with max 978, right edge 1000 and buttons 20
        // wide, 990 becomes 960 and the second button goes to 980, directly beside the first.
        inX = std::min(d.max + kZoomAfterAxis, r.right - 2 * zw);
        outX = std::min(inX + zw + kZoomRightGap, r.right - zw);
    } else {
        return;
    }
    if (IsWindow(d.zoom_in_button)) MoveWindow(d.zoom_in_button, inX, y, zw, zh, TRUE);
    if (IsWindow(d.zoom_out_button)) MoveWindow(d.zoom_out_button, outX, y, zw, zh, TRUE);
}

// At either limit, or for another id, nothing changes and no notification goes out.
void TimeBarZoom(HWND window, TrackBarData* d, int id) {
    if (id == TIMEBAR_ZOOM_IN_ID && d->zoom_level < TIMEBAR_ZOOM_LEVELS - 1)
        ++d->zoom_level;
    else if (id == TIMEBAR_ZOOM_OUT_ID && d->zoom_level > 0)
        --d->zoom_level;
    else
        return;
    UpdateZoomButtons(*d);
    // The new window is built around the cursor's hour: at 14:30:00, zooming in from the full day
    // shows 14 to 20, then 14 to 15.
    ShowHourWindow(d, TwoDigits(d->time_text, 0));
    // The same time falls on another pixel in the new window, so this must come after
    // ShowHourWindow.
    SetTrackPosition(window, d, TimeBarPositionOfText(*d, d->time_text));
    InvalidateRect(window, nullptr, TRUE);
    // Start hour in the low word, end hour in the high word.
    const uintptr_t hours = MAKELONG(Hour(d->start_text), Hour(d->end_text));
    NotifyTrack(window, TRACKBAR_NOTE_ZOOMED, hours);
}

LRESULT TimeBarMessage(HWND window, TrackBarData* d, int message, WPARAM wParam, LPARAM lParam,
                       bool* handled) {
    *handled = true;
    switch (message) {
        case TRACKBAR_SET_TIME_RANGE:
            return SetTimeRange(window, d, wParam, lParam);
        case TRACKBAR_SET_TIME:
            return SetTime(window, d, wParam, lParam);
        case TRACKBAR_GET_TIME_RANGE:
            return GetTimeRange(*d, wParam, lParam);
        case TRACKBAR_GET_ZOOM_LEVEL:
            return d->zoom_level;
        case TRACKBAR_GET_TIME_TEXT:
            return GetTimeText(*d, wParam, lParam);
        case TRACKBAR_SET_ZOOM_TEXTS:
            return SetZoomTexts(*d, wParam, lParam);
        // Only moves the buttons. Those at the right end follow d->max, so the axis must already
        // fit the new size.
        case WMSG_SIZE_CHANGED:
            if (const auto* r = reinterpret_cast<const RECT*>(lParam))
                TimeBarPlaceZoomButtons(window, *d, *r);
            return 0;
        case WMSG_COMMAND: {
            const int id = static_cast<int> LOWORD(wParam);
            const int code = static_cast<int>(HIWORD(wParam));
            // Other children's commands and other button notifications leave through the break,
            // which clears handled so that the caller deals with them.
            if (HasZoomButtons(window) && code == BUTTON_NOTE_CLICKED &&
                (id == TIMEBAR_ZOOM_IN_ID || id == TIMEBAR_ZOOM_OUT_ID)) {
                TimeBarZoom(window, d, id);
                return 0;
            }
            break;
        }
        default:
            break;
    }
    *handled = false;
    return 0;
}
