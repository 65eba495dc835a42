// The track bar's procedure: the record, the range, line and page setters and
// setting the position with its notifications and repaint.
#include <algorithm>
#include <cstring>

#include "gui/controls/common/draw_util.h"
#include "gui/controls/common/edit_frame.h"
#include "gui/controls/common/paint_scope.h"
#include "gui/controls/trackbar/trackbar_internal.h"
#include "ov/control.h"
#include "ov/cursor.h"
#include "ov/framedraw.h"
#include "ov/gui.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"

namespace {

constexpr int kDefaultMax = 10;
constexpr int kDefaultPageSize = 5;

// A rectangle with its sides swapped counts as empty too, not just one without width or height.
bool RectEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// An empty rectangle is left out rather than merged. SliderRect returns all zeros for an empty
// range, and merging that would stretch the result to the client's top left corner.
RECT Union(const RECT& a, const RECT& b) {
    if (RectEmpty(a)) return b;
    if (RectEmpty(b)) return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// The texts "0" and "24" are the very strings NotifyPositionReached compares with to send the day
// notes. HWND_INVALID marks the zoom buttons as not created, which OnZoomButton tests for.
void InitData(TrackBarData* d) {
    d->min = 0;
    d->max = kDefaultMax;
    d->pos = 0;
    d->line_size = 1;
    d->page_size = kDefaultPageSize;
    std::strcpy(d->start_text, "0");
    std::strcpy(d->end_text, "24");
    std::strcpy(d->time_text, "00:00:00");
    d->zoom_level = 0;
    d->zoom_out_button = HWND_INVALID;
    d->zoom_in_button = HWND_INVALID;
}

// Returns -1 when the record cannot be made. The result of loading the bitmaps is not checked: the
// window is created all the same, and the channel and slider painters skip a bitmap that is
// missing.
LRESULT Create(HWND window) {
    TrackBarData* d = CreateControlState<TrackBarData>(window);
    if (!d) return -1;
    InitData(d);
    LoadTrackBarBitmaps();
    if (IsTimeBar(window)) {
        // The order matters: the axis is worked out first, and the position is then put at
        // whatever minimum is in force, replacing the 0 from InitData.
        TimeBarComputeAxis(window, d);
        d->pos = d->min;
        TimeBarCreateZoomButtons(window, d);
    }
    return 0;
}

// The record is gone after this, so d must not be used again. OnMessage still passes the message
// on afterwards, using the window alone.
void Destroy(HWND window) {
    ClearControlEditMode();
    DestroyControlState<TrackBarData>(window);
}

// The time text follows the position on time bars before it is set.
void SetPosFromMessage(HWND window, TrackBarData* d, int p) {
    if (IsTimeBar(window)) {
        // The old text's rectangle has to be taken before TimeBarTextFromPosition changes the
        // record it is worked out from.
        const RECT before = TimeBarTextRect(window, *d, d->pos);
        // SetTrackPosition limits only its own copy of the position, so the same limit is applied
        // here to keep text and position in step.
        TimeBarTextFromPosition(d, std::clamp(p, d->min, d->max));
        InvalidateTrackPart(window, before);
    }
    SetTrackPosition(window, d, p);
}

// Time bars ignore both arguments and work their range out afresh. Other bars accept the two ends
// in either order, so 20 and 5 give the range 5 to 20, and refuse equal ends, which would leave no
// range to divide by.
LRESULT SetRange(HWND window, TrackBarData* d, WPARAM a, LPARAM b) {
    if (IsTimeBar(window)) {
        TimeBarComputeAxis(window, d);
    } else {
        const int lo = static_cast<int>(a), hi = static_cast<int>(b);
        if (lo == hi) return -1;
        d->min = std::min(lo, hi);
        d->max = std::max(lo, hi);
    }
    // The limited position is not stored here but sent as a message, so SetTrackPosition still
    // sees a change and reports it. With the position at 8 and a new range of 0 to 5, the bar
    // moves to 5 and the changed and maximum notes go out.
    const int p = std::clamp(d->pos, d->min, d->max);
    InvalidateRect(window, nullptr, TRUE);
    SendMessage(window, TRACKBAR_SET_POS, static_cast<WPARAM>(p), 0);
    return 0;
}

// Serves both the line and the page size; field points into the same record as d. In a range of 0
// to 10 a step of 10 is taken, while 11 returns -1 and leaves the old value.
LRESULT SetStepSize(const TrackBarData& d, int* field, WPARAM value) {
    const auto v = static_cast<intptr_t>(value);
    if (v > d.max - d.min) return -1;
    *field = static_cast<int>(v);
    return 0;
}

// Refuses a minimum at or above the maximum, so the range stays at least 1. With 0 to 10 and the
// position at 3, a new minimum of 5 also moves the position to 5.
LRESULT SetMin(HWND window, TrackBarData* d, WPARAM value) {
    const int v = static_cast<int>(value);
    if (v == d->min || v >= d->max) return -1;
    d->min = v;
    d->pos = std::max(d->pos, v);
    InvalidateRect(window, nullptr, TRUE);
    // The position is already stored, so SetTrackPosition finds it unchanged and sends no note.
    // The repaint comes from the call above.
    SendMessage(window, TRACKBAR_SET_POS, static_cast<WPARAM>(d->pos), 0);
    return 0;
}

// The mirror of SetMin: with 0 to 10 and the position at 8, a new maximum of 6 pulls the position
// down to 6. A value equal to the present maximum returns -1 as well.
LRESULT SetMax(HWND window, TrackBarData* d, WPARAM value) {
    const int v = static_cast<int>(value);
    if (v == d->max || v <= d->min) return -1;
    d->max = v;
    d->pos = std::min(d->pos, v);
    InvalidateRect(window, nullptr, TRUE);
    SendMessage(window, TRACKBAR_SET_POS, static_cast<WPARAM>(d->pos), 0);
    return 0;
}

// Compares the request with the present style, so asking for the state the bar is already in
// causes no repaint. The result is 0 either way.
LRESULT Enable(HWND window, WPARAM enable) {
    const bool disabled = TrackHas(window, WSTYLE_DISABLED);
    if (enable && disabled) {
        ExcludeWindowStyle(window, WSTYLE_DISABLED);
        InvalidateRect(window, nullptr, TRUE);
    } else if (!enable && !disabled) {
        IncludeWindowStyle(window, WSTYLE_DISABLED);
        InvalidateRect(window, nullptr, TRUE);
    }
    return 0;
}

// The time bar may leave its background bare and the segment bar has none.
BOOL ErasesOpaque(HWND window) {
    // The tests follow the order of those in EraseBackground. A change to what is erased there has
    // to be matched here, because this tells the class whether the background gets fully covered.
    if (TrackHas(window, TRACKBAR_STYLE_FRAMED)) return ctrl::EditFrameCoversClient(window);
    return !IsTimeBar(window) && !IsSegmentBar(window);
}

LRESULT EraseBackground(HWND window, WPARAM wParam, LPARAM lParam) {
    const HDC dc = static_cast<HDC>(wParam);
    const auto* rc = reinterpret_cast<const RECT*>(lParam);
    // The framed style is tested first, so a framed time or segment bar gets the frame's
    // background rather than its own treatment.
    if (TrackHas(window, TRACKBAR_STYLE_FRAMED))
        DrawEditFrameBackground(window, dc, rc);
    else if (IsTimeBar(window))
        EraseTimeBarBackground(window, dc, rc);
    else if (!IsSegmentBar(window))
        EraseTrackBarBackground(window, dc, rc);
    return 0;
}

LRESULT Paint(HWND window, const TrackBarData& d) {
    ctrl::PaintWindow(window, [&](HDC dc) {
        // The font is selected before either painter runs, because the strength bar measures its
        // caption to decide how wide the segments may be.
        SelectControlFont(window, dc);
        if (IsTimeBar(window))
            PaintTimeBar(window, dc, d);
        else
            PaintTrackBar(window, dc, d);
    });
    return 0;
}

// A strength bar passes the text on here so that the repaint is asked for afterwards. For other
// bars the -1 makes OnMessage pass the message on itself, so it goes on exactly once in both
// cases.
LRESULT SetText(HWND window, WPARAM wParam, LPARAM lParam) {
    if (!TrackHas(window, TRACKBAR_STYLE_STRENGTH)) return -1;
    PassOn(window, WMSG_SET_TEXT, wParam, lParam);
    InvalidateRect(window, nullptr, FALSE);
    return 0;
}

} // namespace

// The time bar's background is one picture from top to bottom: its parts are
// repainted as whole columns so the marks and labels in them come back too.
void InvalidateTrackPart(HWND window, const RECT& part) {
    // Tested before the columns are widened: on a time bar a part without height would otherwise
    // grow to the full client height and be repainted for nothing.
    if (RectEmpty(part)) return;
    RECT r = part;
    if (IsTimeBar(window)) {
        RECT client;
        GetClientRect(window, &client);
        r.top = client.top;
        r.bottom = client.bottom;
    }
    InvalidateRect(window, &r, TRUE);
}

// Sends without looking at the notify style. The pressed and released notes come straight here;
// NotifyTrackStyled adds the style test for the others.
void NotifyTrack(HWND window, int code, uintptr_t addData) {
    NotifyParentEx(window, GetDlgCtrlID(window), code, addData);
}

void NotifyTrackStyled(HWND window, int code) {
    if (TrackHas(window, TRACKBAR_STYLE_NOTIFY)) NotifyTrack(window, code);
}

// Reads the position from the record, so the new one must be stored before the call. With the
// default texts and a range of 0 to 10, arriving at 10 sends the changed, day end and maximum
// notes in that order. Time bars send none of them.
void NotifyPositionReached(HWND window, const TrackBarData& d) {
    if (IsTimeBar(window)) return;
    NotifyTrackStyled(window, TRACKBAR_NOTE_CHANGED);
    if (d.pos == d.max) {
        if (std::strcmp(d.end_text, "24") == 0) NotifyTrackStyled(window, TRACKBAR_NOTE_DAY_END);
        NotifyTrackStyled(window, TRACKBAR_NOTE_MAX);
    }
    if (d.pos == d.min) {
        if (std::strcmp(d.start_text, "0") == 0) NotifyTrackStyled(window, TRACKBAR_NOTE_DAY_START);
        NotifyTrackStyled(window, TRACKBAR_NOTE_MIN);
    }
}

// The common way to move the bar, for messages, mouse and steps alike. It limits the position,
// stores it, notifies, and then repaints as little as the style allows. Callers may pass a value
// outside the range.
void SetTrackPosition(HWND window, TrackBarData* d, int p) {
    p = std::clamp(p, d->min, d->max);
    const bool whole = IsSegmentBar(window) || TrackHas(window, TRACKBAR_STYLE_REPAINT_ALL);
    // An unchanged position sends no note. JumpTo goes round this function for that reason.
    if (p == d->pos) {
        if (IsSegmentBar(window)) InvalidateRect(window, nullptr, TRUE);
        return;
    }
    // SliderRect works from the stored position, so the old rectangle must be taken before the new
    // position goes in.
    const RECT oldSlider = SliderRect(window, *d);
    const int oldPos = d->pos;
    d->pos = p;
    // Sent once the new position is stored, so a parent that asks for it while handling the note
    // gets the new value.
    NotifyPositionReached(window, *d);
    if (whole) {
        InvalidateRect(window, nullptr, TRUE);
        return;
    }
    const RECT newSlider = SliderRect(window, *d);
    // A small step may not move the slider by a whole pixel. On a channel of 100 pixels with a
    // range of 0 to 1000, positions 500 and 505 both give an offset of 50, and nothing needs
    // repainting.
    if (std::memcmp(&oldSlider, &newSlider, sizeof oldSlider) == 0) return;
    // The union of both sliders also covers the channel between them.
    InvalidateTrackPart(window, Union(oldSlider, newSlider));
    // The time text moves with the position, so the place it leaves and the place it takes are
    // both repainted.
    if (IsTimeBar(window)) {
        InvalidateTrackPart(window, TimeBarTextRect(window, *d, oldPos));
        InvalidateTrackPart(window, TimeBarTextRect(window, *d, d->pos));
    }
}

namespace {

LRESULT OnMessage(HWND window, TrackBarData* d, int message, WPARAM wParam, LPARAM lParam) {
    // Time bars see each message first. The flag starts as true, so TimeBarMessage has to clear it
    // for the shared switch below to run. The record is tested because it does not exist until
    // Create has made it.
    if (d && IsTimeBar(window)) {
        bool handled = true;
        const LRESULT r = TimeBarMessage(window, d, message, wParam, lParam, &handled);
        if (handled) return r;
    }
    switch (message) {
        case WMSG_CREATE:
            return Create(window);
        case WMSG_DESTROY:
            Destroy(window);
            break;
        case WMSG_LBUTTON_DOWN:
        case WMSG_LBUTTON_UP:
        case WMSG_MOUSE_MOVE:
        case WMSG_WHEEL_A:
        case WMSG_WHEEL_B:
        case WMSG_KEY_DOWN:
        case WMSG_SET_FOCUS:
        case WMSG_KILL_FOCUS:
        case WMSG_MOUSE_HOVER:
            return TrackBarInput(window, d, message, wParam, lParam);
        case WMSG_ERASE_BACKGROUND:
            return EraseBackground(window, wParam, lParam);
        case WMSG_PAINT:
            return Paint(window, *d);
        case WMSG_NC_PAINT:
            // Answered without passing it on, so the default handling gets no chance to draw a
            // non-client area.
            return 0;
        case WMSG_GET_DLG_CODE:
            return TrackBarDialogCode();
        case WMSG_GET_TEXT_LENGTH:
        case WMSG_GET_TEXT:
            // The caption cannot be read through messages. The strength bar's painter asks for it
            // with GetWindowCaption instead.
            return -1;
        case WMSG_SET_TEXT:
            if (SetText(window, wParam, lParam) == 0) return 0;
            break;
        case WMSG_ENABLE:
            return Enable(window, wParam);
        case WMSG_FONT_CHANGED:
            InvalidateRect(window, nullptr, TRUE);
            break;
        case TRACKBAR_SET_RANGE:
            return SetRange(window, d, wParam, lParam);
        case TRACKBAR_GET_MIN:
            return d->min;
        case TRACKBAR_SET_POS:
            SetPosFromMessage(window, d, static_cast<int>(wParam));
            return 0;
        case TRACKBAR_GET_POS:
            return d->pos;
        case TRACKBAR_SET_LINE_SIZE:
            return SetStepSize(*d, &d->line_size, wParam);
        case TRACKBAR_GET_LINE_SIZE:
            return d->line_size;
        case TRACKBAR_SET_PAGE_SIZE:
            return SetStepSize(*d, &d->page_size, wParam);
        case TRACKBAR_GET_PAGE_SIZE:
            return d->page_size;
        case TRACKBAR_SET_MIN:
            return SetMin(window, d, wParam);
        case TRACKBAR_SET_MAX:
            return SetMax(window, d, wParam);
        case TRACKBAR_GET_MAX:
            return d->max;
        default:
            break;
    }
    return PassOn(window, message, wParam, lParam);
}

} // namespace

extern "C" LRESULT TrackBarCtrlProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    return ControlProc<TrackBarData, OnMessage>(window, message, wParam, lParam);
}

// Stops at the first required bitmap that is missing and returns 0, so the names after it are not
// looked up by this call. It returns 1 when the whole list has been gone through.
int LoadTrackBarBitmaps() {
    for (const char* name :
         {"trackbar_hslider", "trackbar_hslider_dis", "trackbar_vbg", "trackbar_vslider",
          "timebar_bk", "timebar_hour", "timebar_min", "zoom_bk_normal", "zoom_bk_hover",
          "zoomin_fg_normal", "zoomin_fg_dis", "zoomout_fg_normal", "zoomout_fg_dis"}) {
        // A missing background only leaves the time bar its plain fill.
        if (!ctrl::Stock(name) && std::strcmp(name, "timebar_bk") != 0) return 0;
    }
    return 1;
}

const ControlClassDescriptor kTrackBarClass = {
    .name = TRACKBAR_CLASS_NAME,
    .cursor = IDC_ARROW,
    .background = {ColorTable::kElement, WEC_BKC_CONTROL_NORMAL},
    .proc = TrackBarCtrlProc,
    .behaviour = {0, nullptr, nullptr, ErasesOpaque},
};
