// The segment-rate bar's procedure: the count, ranges, values and colours,
// and dragging a divider with the mouse.
#include <algorithm>
#include <cstdio>

#include "gui/controls/common/draw_util.h"
#include "gui/controls/common/paint_scope.h"
#include "gui/controls/segrate/segrate_internal.h"
#include "ov/control.h"
#include "ov/cursor.h"
#include "ov/framedraw.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/video.h"

namespace {

// Runs a bar cut into percentage segments by dividers that can be dragged or set by message.
// SegRateState holds it all: each divider's value, limits and hit rectangle, and each segment's
// label and colour. OnMessage creates that state in WMSG_CREATE and routes later messages to the
// handlers. A drag starts in ButtonDown, which picks the divider and captures the mouse; MouseMove
// turns the position into a percentage for SetValue, and ButtonUp ends it. Holding the capture is
// the only sign that a drag is under way.
constexpr DWORD kStyleEditFrame = 0x2;
constexpr LRESULT kDlgCode = 0x11;
constexpr int kSysPixelRed = 12;
constexpr int kSysPixelGreen = 10;
constexpr int kSysPixelBlue = 9;

bool IsDisabled(HWND window) {
    return (GetWindowStyle(window) & WSTYLE_DISABLED) != 0;
}

// There is one divider fewer than segments, so a count of 3 accepts 0 and 1. The signed cast turns
// a -1 that arrived as a huge unsigned value back into a negative one, which is refused.
bool IsDivider(const SegRateState& s, WPARAM index) {
    return static_cast<intptr_t>(index) >= 0 && static_cast<intptr_t>(index) < s.count - 1;
}

void SetLabel(SegRateSegment* segment, int percent) {
    std::snprintf(segment->label, sizeof segment->label, "%d%s", percent, "%");
}

// The dividers stand at the running totals of the shares: 20, then 20 + 50 = 70. Their starting
// ranges, 0 to 20 and 70 to 100, do not overlap, so the two cannot cross.
void Initialise(SegRateState* s) {
    s->count = 3;
    // The theme's red, green and blue; the system's pure ones without a theme.
    const int pixels[] = {kSysPixelRed, kSysPixelGreen, kSysPixelBlue};
    const char* const keys[] = {"segrate_fill0", "segrate_fill1", "segrate_fill2"};
    const int shares[] = {20, 50, 30};
    for (int i = 0; i < 3; ++i) {
        s->segments[i].pixel = ctrl::ThemeColor(keys[i], SysPixelIndex[pixels[i]]);
        SetLabel(&s->segments[i], shares[i]);
    }
    s->dividers[0] = SegRateDivider{20, 0, 20, {}};
    s->dividers[1] = SegRateDivider{70, 70, 100, {}};
}

// The value of a divider; its neighbours' labels follow and both segments
// are repainted.
void SetValue(HWND window, SegRateState* s, int index, int value) {
    SegRateDivider& d = s->dividers[index];
    // std::clamp requires the minimum not to exceed the maximum, which SetRange guarantees by
    // refusing such pairs.
    value = std::clamp(value, d.minimum, d.maximum);
    if (value == d.value) return;
    d.value = value;
    // A label shows the distance between neighbouring dividers, with 0 and 100 as the outer ends.
    // Moving the first divider from 20 to 15 while the second stands at 70 gives labels of 15% and
    // 55%.
    const int before = index > 0 ? s->dividers[index - 1].value : 0;
    const int after = index + 1 < s->count - 1 ? s->dividers[index + 1].value : 100;
    SetLabel(&s->segments[index], value - before);
    SetLabel(&s->segments[index + 1], after - value);
    InvalidateRect(window, nullptr, TRUE);
}

// The low word carries the minimum and the high word the maximum. A refused range returns 0 just
// like an accepted one, and the current value is not moved into the new range until the next
// SetValue.
LRESULT SetRange(SegRateState* s, WPARAM range, LPARAM index) {
    if (!IsDivider(*s, static_cast<WPARAM>(index))) return 0;
    const int minimum = static_cast<int>(LOWORD(range));
    const int maximum = static_cast<int>(HIWORD(range));
    if (minimum > 100 || maximum > 100 || minimum > maximum) return 0;
    s->dividers[index].minimum = minimum;
    s->dividers[index].maximum = maximum;
    return 0;
}

LRESULT EraseBackground(HWND window, WPARAM dc, LPARAM lParam) {
    if (GetWindowExStyle(window) & WEXSTYLE_TRANSPARENT) return 0;
    ctrl::ClientDC paint(window, static_cast<HDC>(dc));
    if (!paint) return 0;
    // A null rectangle means no limit, and the whole client area is filled.
    if (const auto* limit = reinterpret_cast<const RECT*>(lParam)) ClipRectIntersect(paint, limit);
    const DWORD fill = ctrl::ElementColor(window, IsDisabled(window) ? WEC_BKC_CONTROL_DISABLED
                                                                     : WEC_BKC_CONTROL_NORMAL);
    RECT rc;
    GetClientRect(window, &rc);
    if (GetWindowStyle(window) & kStyleEditFrame) {
        DrawEditFrame(paint, GetWindowStyle(window), GetWindowExStyle(window), &rc, 0, TRUE, fill);
    } else {
        ctrl::FillRect(paint, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, fill);
    }
    return 0;
}

POINT ClientPoint(HWND window, WPARAM keys, LPARAM lParam) {
    // The 16-bit signed casts keep positions left of or above the window negative during a drag:
    // 0xFFFB becomes -5 instead of 65531. Captured positions arrive in screen coordinates and are
    // converted below.
    POINT p{static_cast<int16_t> LOWORD(lParam), static_cast<int16_t>(HIWORD(lParam))};
    if (keys & KS_CAPTURED) ScreenToClient(window, &p.x, &p.y);
    return p;
}

// If two hit rectangles overlap, the lower index wins; -1 means no divider is under the point.
int DividerAt(const SegRateState& s, POINT p) {
    for (int i = 0; i < s.count - 1; ++i)
        if (PtInRect(&s.dividers[i].hit, p.x, p.y)) return i;
    return -1;
}

void ShowCursor(int index) {
    SetCursorEx(GetSystemCursor(index), 0);
}

LRESULT ButtonDown(HWND window, SegRateState* s, WPARAM keys, LPARAM lParam) {
    // A press during a drag is ignored, so the active divider cannot change halfway.
    if (GetCapture() == window || IsDisabled(window)) return 0;
    const int hit = DividerAt(*s, ClientPoint(window, keys, lParam));
    if (hit < 0) {
        ShowCursor(IDC_ARROW);
        return 0;
    }
    s->active = hit;
    ShowCursor(IDC_SPLIT_WE);
    SetCapture(window);
    return 0;
}

LRESULT MouseMove(HWND window, SegRateState* s, WPARAM keys, LPARAM lParam) {
    if (IsDisabled(window)) return 0;
    const POINT p = ClientPoint(window, keys, lParam);
    // Without the capture, movement only updates the cursor to show whether a divider could be
    // grabbed.
    if (GetCapture() != window) {
        ShowCursor(DividerAt(*s, p) >= 0 ? IDC_SPLIT_WE : IDC_ARROW);
        return 0;
    }
    ShowCursor(IDC_SPLIT_WE);
    RECT rc;
    GetClientRect(window, &rc);
    const int width = rc.right - rc.left;
    // Positions left of the bar stay at 0 and those at or past the right edge give 100. Between
    // them, x = 50 on a bar 200 wide gives 25. The width test prevents a division by zero.
    int value = 0;
    if (p.x >= rc.right) {
        value = 100;
    } else if (p.x >= rc.left && width > 0) {
        value = (p.x - rc.left) * 100 / width;
    }
    // The index is checked again because SEGRATE_SET_COUNT may have lowered the count since the
    // press. The parent is notified on every captured move, even when the value stays the same.
    if (IsDivider(*s, static_cast<WPARAM>(s->active))) SetValue(window, s, s->active, value);
    NotifyParent(window, GetDlgCtrlID(window), SEGRATE_NOTE_DRAGGING);
    return 0;
}

LRESULT ButtonUp(HWND window) {
    // A release without the capture did not end a drag, so the parent hears nothing.
    if (GetCapture() != window) return 0;
    ReleaseCapture();
    NotifyParent(window, GetDlgCtrlID(window), SEGRATE_NOTE_DRAG_END);
    return 0;
}

LRESULT Paint(HWND window, SegRateState* s) {
    ctrl::PaintWindow(window, [&](HDC dc) { PaintSegRate(window, dc, s); });
    return 0;
}

LRESULT OnMessage(HWND window, SegRateState* s, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_CREATE:
            s = CreateControlState<SegRateState>(window);
            if (!s) return -1;
            Initialise(s);
            break;
        case WMSG_DESTROY:
            // A window destroyed in mid-drag must give the mouse back.
            if (GetCapture() == window) ReleaseCapture();
            DestroyControlState<SegRateState>(window);
            break;
        case WMSG_PAINT:
            return Paint(window, s);
        case WMSG_ERASE_BACKGROUND:
            return EraseBackground(window, wParam, lParam);
        case WMSG_NC_PAINT:
            return 0;
        case WMSG_FONT_CHANGED:
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        case WMSG_GET_DLG_CODE:
            return kDlgCode;
        case WMSG_GET_TEXT_LENGTH:
        case WMSG_GET_TEXT:
        case WMSG_SET_TEXT:
            return -1;
        case WMSG_LBUTTON_DOWN:
            return ButtonDown(window, s, wParam, lParam);
        case WMSG_MOUSE_MOVE:
            return MouseMove(window, s, wParam, lParam);
        case WMSG_LBUTTON_UP:
            return ButtonUp(window);
        case SEGRATE_SET_COUNT:
            // A count outside the limits is ignored. Set the count before ranges, values and
            // colours, since their indexes are checked against it.
            if (static_cast<intptr_t>(wParam) >= SEGRATE_MIN_SEGMENTS &&
                static_cast<intptr_t>(wParam) <= SEGRATE_MAX_SEGMENTS)
                s->count = static_cast<int>(wParam);
            return 0;
        case SEGRATE_SET_RANGE:
            return SetRange(s, wParam, lParam);
        case SEGRATE_SET_VALUE:
            if (IsDivider(*s, static_cast<WPARAM>(lParam)))
                SetValue(window, s, static_cast<int>(lParam), static_cast<int>(wParam));
            return 0;
        case SEGRATE_SET_COLOR:
            // Colours belong to segments, not dividers, so the last index is valid here: a count
            // of 3 accepts 0 to 2.
            if (lParam >= 0 && lParam < s->count) {
                s->segments[lParam].pixel = static_cast<DWORD>(wParam);
                InvalidateRect(window, nullptr, TRUE);
            }
            return 0;
        case SEGRATE_GET_VALUE:
            // Values stay within 0 to 100, so -1 can only mean a bad index.
            return IsDivider(*s, wParam) ? s->dividers[wParam].value : -1;
        default:
            break;
    }
    return PassOn(window, message, wParam, lParam);
}

} // namespace

extern "C" LRESULT SegRateCtrlProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    return ControlProc<SegRateState, OnMessage>(window, message, wParam, lParam);
}

const ControlClassDescriptor kSegRateClass = {
    .name = SEGRATE_CLASS_NAME,
    .cursor = IDC_ARROW,
    .background = {ColorTable::kElement, WEC_BKC_CONTROL_NORMAL},
    .proc = SegRateCtrlProc,
};
