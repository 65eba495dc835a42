// The time spinner's procedure: hover over the arrows, clicks, the wheel,
// stepping a field within its range, and the joined text the time combo box
// shows.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/format_check.h"
#include "gui/controls/common/paint_scope.h"
#include "gui/controls/common/scan_value.h"
#include "gui/controls/spintime/spintime_internal.h"
#include "ov/control.h"
#include "ov/ctrl/combobox.h"
#include "ov/cursor.h"
#include "ov/dc.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/window.h"

namespace {

// Turns pointer, button and wheel messages into changes of one field's printed text. Pointer
// movement picks the field and stores it in current; presses, wheel turns and step messages then
// act on that field, so none of them does anything while current is 0. The rectangles they test
// are filled in by LayoutSpinTime, which the size-changed message runs, so layout has to come
// before any hit test. Presses and wheel turns send the spinner its own step message, and Step
// reads the number from the field's text, moves it, prints it back and reports the change.
constexpr int kDefaultMax = 100;
constexpr int kDefaultPageStep = 5;
constexpr char kDefaultFormat[] = "%02d";

// The text starts as "0" although the format pads to two digits; the first step up from it prints
// "01". Both copies include the terminating null, which FormatUsable and the text readers look
// for.
void Defaults(SpinTimeData* d) {
    d->separator_kind = 1;
    for (SpinTimeField& f : d->fields) {
        f.max_value = kDefaultMax;
        f.step = 1;
        f.page_step = kDefaultPageStep;
        std::memcpy(f.format, kDefaultFormat, sizeof kDefaultFormat);
        std::memcpy(f.text, "0", 2);
    }
}

// A failed allocation returns -1. The two bitmap results are not kept, since painting looks both
// pictures up again.
LRESULT Create(HWND window) {
    SpinTimeState* s = CreateControlState<SpinTimeState>(window);
    if (!s) return -1;
    Defaults(&s->data);
    s->scale = 1.0f;
    IncludeWindowStyle(window, SPINTIME_STYLE_WRAP);
    SpinTimeArrows(window);
    GetStockBitmap("ed", -1, -1);
    return 0;
}

// Right and bottom edges are outside, so the stacked arrows, which share the edge at mid, never
// both claim a point.
bool Inside(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

bool Disabled(HWND window) {
    return (GetWindowStyle(window) & WSTYLE_DISABLED) != 0;
}

void Repaint(HWND window, const RECT& r) {
    InvalidateRect(window, &r, TRUE);
}

// Both arrows are repainted because a change of state can light one and unlight the other in the
// same move.
void RepaintArrows(HWND window, const SpinTimeField& f) {
    Repaint(window, f.up_rect);
    Repaint(window, f.down_rect);
}

// The count sits in data that GetSpinTimeData hands out for direct writing, so it is limited here
// before it is used as a loop bound or index: -1 gives 0 and 9 gives SPINTIME_MAX_FIELDS.
int FieldsInUse(const SpinTimeData& d) {
    return std::clamp(d.field_count, 0, SPINTIME_MAX_FIELDS);
}

// Sets the 1-based current field and lights at most one arrow per field. Each state is assigned,
// not or-ed, so lighting one arrow drops the other, and a repaint is requested only when the state
// changes.
void Hover(HWND window, SpinTimeState* s, int x, int y) {
    s->current = 0;
    for (int i = 0; i < FieldsInUse(s->data); ++i) {
        SpinTimeField& f = s->data.fields[i];
        if (Inside(f.up_rect, x, y)) {
            if (!(f.state & SPINTIME_UP_LIT)) {
                f.state = SPINTIME_UP_LIT;
                RepaintArrows(window, f);
            }
        } else if (Inside(f.down_rect, x, y)) {
            if (!(f.state & SPINTIME_DOWN_LIT)) {
                f.state = SPINTIME_DOWN_LIT;
                RepaintArrows(window, f);
            }
        } else if (f.state & (SPINTIME_UP_LIT | SPINTIME_DOWN_LIT)) {
            f.state = 0;
            RepaintArrows(window, f);
        }
        // Tested apart from the arrows, because a pointer over the value between or beside them
        // must also select the field for the wheel.
        if (Inside(f.box, x, y)) s->current = i + 1;
    }
}

void Leave(HWND window, SpinTimeState* s) {
    // Goes through the whole array, not just the fields in use, so an arrow lit before field_count
    // was lowered is cleared as well.
    for (SpinTimeField& f : s->data.fields) {
        if (!(f.state & (SPINTIME_UP_LIT | SPINTIME_DOWN_LIT))) continue;
        f.state = 0;
        RepaintArrows(window, f);
    }
    s->current = 0;
}

void CursorPoint(HWND window, int* x, int* y) {
    POINT p{};
    GetCursorPos(&p);
    *x = p.x;
    *y = p.y;
    ScreenToClient(window, x, y);
}

// The two halves are cast to signed 16 bits so that points left of or above the client area stay
// negative: 0xFFFF becomes -1, not 65535.
void PointOf(LPARAM lParam, int* x, int* y) {
    *x = static_cast<int16_t> LOWORD(lParam);
    *y = static_cast<int16_t>(HIWORD(lParam));
}

// Returns null when no field is hovered, and also when field_count has dropped below the field
// that was. Callers must test for it.
SpinTimeField* Current(SpinTimeState* s) {
    if (s->current < 1 || s->current > FieldsInUse(s->data)) return nullptr;
    return &s->data.fields[s->current - 1];
}

// Steps once at once by the small step, then arms the auto-repeat with the page message, so the
// repeats move by page_step. The WPARAM is 0 for up and 1 for down, the same meaning Step is
// given.
LRESULT ButtonDown(HWND window, SpinTimeState* s, LPARAM lParam) {
    ClearControlEditMode();
    const SpinTimeField* f = Current(s);
    if (!f) return 0;
    int x, y;
    PointOf(lParam, &x, &y);
    WPARAM down;
    if (Inside(f->up_rect, x, y))
        down = 0;
    else if (Inside(f->down_rect, x, y))
        down = 1;
    else
        return 0;
    SendMessage(window, SPINTIME_STEP, down, 0);
    SetAutoRepeatMessage(window, SPINTIME_PAGE_STEP, down, 0);
    return 0;
}

LRESULT ButtonUp(SpinTimeState* s, LPARAM lParam) {
    const SpinTimeField* f = Current(s);
    int x, y;
    PointOf(lParam, &x, &y);
    if (f && Inside(f->box, x, y)) SetAutoRepeatMessage(0, 0, 0, 0);
    return 0;
}

// Wheel A steps down and wheel B steps up, one small step for each message, and only while the
// point lies in the current field's box.
LRESULT Wheel(HWND window, SpinTimeState* s, bool wheelA, LPARAM lParam) {
    const SpinTimeField* f = Current(s);
    int x, y;
    PointOf(lParam, &x, &y);
    if (!f || !Inside(f->box, x, y)) return 0;
    EndControlEditMode();
    SendMessage(window, SPINTIME_STEP, wheelA ? 1 : 0, 0);
    return 0;
}

// The combo box this spinner drops from tells its parent.
void NotifyChanged(HWND window) {
    const HWND combo = GetParent(window);
    if (!IsControl(combo) || !(GetWindowStyle(combo) & COMBO_STYLE_NOTIFY)) return;
    NotifyParentEx(combo, GetDlgCtrlID(combo), COMBO_NOTE_CHANGED, 0);
}

// The format is writable from outside and goes straight to snprintf, so it must end within 8 bytes
// and take exactly the one int that Step passes.
bool FormatUsable(const char* format) {
    return std::memchr(format, '\0', 8) && FormatTakes(format, "d");
}

// The field's text is the source of the value: it is scanned with the field's own format, moved,
// and printed back. Text that does not scan counts as 0.
LRESULT Step(HWND window, SpinTimeState* s, bool down, bool page) {
    SpinTimeField* f = Current(s);
    if (!f || !FormatUsable(f->format)) return 0;
    int v = 0;
    // The extra zero byte ends the copy even when the field's text fills its array without a
    // terminator.
    char text[sizeof f->text + 1] = {};
    std::memcpy(text, f->text, sizeof f->text);
    if (!ctrl::ScanPrintedValue(text, f->format, &v)) v = 0;
    // Kept as long long so that adding to or subtracting from a value near the int limits cannot
    // overflow before the range check.
    const long long by = page ? f->page_step : f->step;
    long long next = down ? v - by : v + by;
    if (GetWindowStyle(window) & SPINTIME_STYLE_WRAP) {
        // Wrapping goes to the other end and drops the excess. With a range of 0 to 100, a page
        // step of 5 up from 98 gives 103 and so 0, and a step down from 0 gives -1 and so 100.
        if (next > f->max_value) next = f->min_value;
        if (next < f->min_value) next = f->max_value;
    } else {
        // Without the wrap style the value stops at the end of its range. The minimum must not
        // exceed the maximum here, as std::clamp requires.
        next = std::clamp<long long>(next, f->min_value, f->max_value);
    }
    // A clamped field already at its limit ends here, with no repaint and no notification.
    if (next == v) return 0;
    // A value of any width is printed cut to the field's nine characters.
    char printed[kSpinTimeValueChars + 1];
    std::snprintf(printed, sizeof printed, f->format, static_cast<int>(next));
    std::memcpy(f->text, printed, sizeof printed);
    Repaint(window, f->box);
    NotifyChanged(window);
    return 0;
}

// Writes the joined text into the combo box's edit child, then still passes the message on. The
// combo box fills in edit through the pointer; if the parent is not a control, edit stays 0 and no
// text is set.
LRESULT Update(HWND window, const SpinTimeState& s, WPARAM wParam, LPARAM lParam) {
    char joined[kSpinTimeJoinedBytes];
    JoinSpinTimeText(s.data, joined, sizeof joined);
    HWND edit = 0;
    const HWND combo = GetParent(window);
    if (IsControl(combo))
        SendMessage(combo, COMBO_GET_CHILDREN, reinterpret_cast<WPARAM>(&edit), 0);
    if (edit) SendMessage(edit, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(joined));
    return PassOn(window, SPINTIME_UPDATE, wParam, lParam);
}

// Paints into the DC given (the erase), or else as the window's paint.
LRESULT Paint(HWND window, const SpinTimeState& s, HDC given) {
    // A null DC means a normal window paint, while HDC_INVALID draws nothing at all.
    if (!given)
        ctrl::PaintWindow(window, [&](HDC dc) { PaintSpinTime(window, dc, s); });
    else if (given != HDC_INVALID)
        PaintSpinTime(window, given, s);
    return 0;
}

} // namespace

void JoinSpinTimeText(const SpinTimeData& d, char* out, size_t size) {
    // Each text is read only up to its own end, terminated or not.
    char t[SPINTIME_MAX_FIELDS][sizeof d.fields[0].text + 1] = {};
    for (int i = 0; i < SPINTIME_MAX_FIELDS; ++i)
        std::memcpy(t[i], d.fields[i].text, sizeof d.fields[i].text);
    // The separators are fixed by the count and do not come from d.separators. Texts 08, 30, 17
    // and 45 give "08:30-17:45"; with no fields the result is an empty string, provided size
    // leaves room for its end.
    switch (FieldsInUse(d)) {
        case 1:
            std::snprintf(out, size, "%s", t[0]);
            break;
        case 2:
            std::snprintf(out, size, "%s:%s", t[0], t[1]);
            break;
        case 3:
            std::snprintf(out, size, "%s:%s:%s", t[0], t[1], t[2]);
            break;
        case 4:
            std::snprintf(out, size, "%s:%s-%s:%s", t[0], t[1], t[2], t[3]);
            break;
        default:
            if (size) out[0] = '\0';
            break;
    }
}

// Gives direct access to the live data inside the window's state, so the pointer must not be used
// after the window is destroyed. Writing through it neither lays out nor repaints.
extern "C" SpinTimeData* GetSpinTimeData(HWND window) {
    // The state may be read as SpinTimeState only if this procedure owns the window, so the
    // procedure is compared before the cast.
    if (!IsControl(window) || GetWindowCallbackProc(window) != SpinTimeCtrlProc) return nullptr;
    SpinTimeState* s = ControlState<SpinTimeState>(window);
    return s ? &s->data : nullptr;
}

namespace {

LRESULT OnMessage(HWND window, SpinTimeState* s, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_CREATE:
            return Create(window);
        case WMSG_DESTROY:
            DestroyControlState<SpinTimeState>(window);
            return 0;
        case WMSG_ADJUST_SIZE:
            // The client rectangle is set to the whole rectangle passed in, leaving no border.
            if (wParam && lParam)
                *reinterpret_cast<RECT*>(lParam) = *reinterpret_cast<const RECT*>(wParam);
            return 0;
        case WMSG_SIZE_CHANGED: {
            const RECT* rc = reinterpret_cast<const RECT*>(lParam);
            // Recomputes the rectangles that hover, presses and painting rely on.
            if (rc) LayoutSpinTime(window, s, *rc);
            return 0;
        }
        case WMSG_ERASE_BACKGROUND:
            return Paint(window, *s, reinterpret_cast<HDC>(wParam));
        case WMSG_PAINT:
            return Paint(window, *s, 0);
        case WMSG_MOUSE_MOVE: {
            if (Disabled(window)) return 0;
            int x, y;
            PointOf(lParam, &x, &y);
            Hover(window, s, x, y);
            return 0;
        }
        case WMSG_MOUSE_HOVER: {
            if (Disabled(window)) return 0;
            // A zero wParam means the pointer has left. Otherwise the position is taken from the
            // cursor, as this message's lParam is not read as a point.
            if (!wParam) {
                Leave(window, s);
                return 0;
            }
            int x, y;
            CursorPoint(window, &x, &y);
            Hover(window, s, x, y);
            return 0;
        }
        case WMSG_LBUTTON_DOWN:
            return Disabled(window) ? 0 : ButtonDown(window, s, lParam);
        case WMSG_LBUTTON_UP:
            return Disabled(window) ? 0 : ButtonUp(s, lParam);
        case WMSG_WHEEL_A:
        case WMSG_WHEEL_B:
            return Disabled(window) ? 0 : Wheel(window, s, message == WMSG_WHEEL_A, lParam);
        case SPINTIME_STEP:
        case SPINTIME_PAGE_STEP:
            return Step(window, s, wParam != 0, message == SPINTIME_PAGE_STEP);
        case SPINTIME_UPDATE:
            return Update(window, *s, wParam, lParam);
        default:
            return PassOn(window, message, wParam, lParam);
    }
}

} // namespace

extern "C" LRESULT SpinTimeCtrlProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    return ControlProc<SpinTimeState, OnMessage>(window, message, wParam, lParam);
}

// The background colour is the same one PaintSpinTime fills the client area with, so change the
// two together.
const ControlClassDescriptor kSpinTimeClass = {
    .name = SPINTIME_CLASS_NAME,
    .cursor = IDC_ARROW,
    .background = {ColorTable::kExtra, EXC_LISTBOX_BKGND_FILL},
    .proc = SpinTimeCtrlProc,
};
