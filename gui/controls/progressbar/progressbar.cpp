// The progress bar's procedure: the range, the step and the moves.
#include <algorithm>

#include "gui/controls/common/paint_scope.h"
#include "gui/controls/progressbar/progressbar_internal.h"
#include "ov/gui.h"
#include "ov/control.h"
#include "ov/cursor.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"

namespace {

constexpr int kDefaultMaximum = 100;
constexpr int kDefaultStep = 10;

// The parent hears of the ends only if the bar has the notify style.
void NotifyEnd(HWND window, int code) {
    if (GetWindowStyle(window) & PROGRESS_STYLE_NOTIFY)
        NotifyParent(window, GetDlgCtrlID(window), code);
}

// Setting, shifting and stepping all end here. An empty range or an unchanged position returns
// before anything is sent or drawn.
void MoveTo(HWND window, ProgressState* s, int p) {
    if (s->maximum == s->minimum || p == s->position) return;
    const int old = s->position;
    // The value is stored first and limited below: in 0 to 100, a step of 10 from 95 gives 105,
    // which notifies and then becomes 100.
    s->position = p;
    // Reaching an end exactly notifies too.
    if (s->position >= s->maximum) {
        NotifyEnd(window, PROGRESS_NOTE_REACHED_MAX);
        s->position = s->maximum;
    }
    if (s->position <= s->minimum) {
        NotifyEnd(window, PROGRESS_NOTE_REACHED_MIN);
        s->position = s->minimum;
    }
    // Pushing on against an end notifies again but leaves the position where it was, so there is
    // nothing to draw.
    if (s->position == old) return;
    ctrl::ClientDC dc(window, 0);
    if (dc) RedrawProgressBar(window, dc, *s);
}

// The two ends may come in either order, 100 and 0 meaning 0 to 100. Position and step are fitted
// to the new range: at 50 with step 10, a range of 0 to 5 leaves both at 5. Equal ends are refused
// and change nothing.
LRESULT SetRange(HWND window, ProgressState* s, WPARAM a, LPARAM b) {
    const auto lo = static_cast<unsigned>(a), hi = static_cast<unsigned>(b);
    if (lo == hi) return -1;
    s->minimum = static_cast<int>(std::min(lo, hi));
    s->maximum = static_cast<int>(std::max(lo, hi));
    s->position = std::clamp(s->position, s->minimum, s->maximum);
    s->step = std::min(s->step, s->maximum - s->minimum);
    InvalidateRect(window, nullptr, TRUE);
    return 0;
}

// A step longer than the range is refused. The comparison is signed, so a negative step passes and
// makes the bar run backwards.
LRESULT SetStep(ProgressState* s, WPARAM step) {
    if (static_cast<intptr_t>(step) > s->maximum - s->minimum) return -1;
    s->step = static_cast<int>(step);
    return 0;
}

LRESULT Paint(HWND window, const ProgressState& s) {
    ctrl::PaintWindow(window, [&](HDC dc) { PaintProgressBar(window, dc, s); });
    return 0;
}

LRESULT OnMessage(HWND window, ProgressState* s, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_CREATE:
            // The state does not exist before this message, so the s passed in is replaced here.
            s = CreateControlState<ProgressState>(window);
            if (!s) return -1;
            *s = ProgressState{0, kDefaultMaximum, 0, kDefaultStep};
            break;
        case WMSG_DESTROY:
            DestroyControlState<ProgressState>(window);
            break;
        case WMSG_PAINT:
            return Paint(window, *s);
        case WMSG_NC_PAINT:
            return 0;
        case WMSG_GET_DLG_CODE:
            return DLG_CODE_STATIC;
        case WMSG_FONT_CHANGED:
            InvalidateRect(window, nullptr, TRUE);
            break;
        // The bar keeps no text of its own, so these are refused instead of passed on.
        case WMSG_GET_TEXT_LENGTH:
        case WMSG_GET_TEXT:
        case WMSG_SET_TEXT:
            return -1;
        case PROGRESS_SET_RANGE:
            return SetRange(window, s, wParam, lParam);
        case PROGRESS_SET_STEP:
            return SetStep(s, wParam);
        case PROGRESS_SET_POS:
            MoveTo(window, s, static_cast<int>(wParam));
            return 0;
        case PROGRESS_DELTA_POS:
            // The distance is signed: -5 moves the bar back.
            if (wParam) MoveTo(window, s, s->position + static_cast<int>(wParam));
            return 0;
        case PROGRESS_STEP_IT:
            if (s->step) MoveTo(window, s, s->position + s->step);
            return 0;
        default:
            break;
    }
    return PassOn(window, message, wParam, lParam);
}

} // namespace

extern "C" LRESULT ProgressBarCtrlProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    return ControlProc<ProgressState, OnMessage>(window, message, wParam, lParam);
}

const ControlClassDescriptor kProgressBarClass = {
    .name = PROGRESSBAR_CLASS_NAME,
    .cursor = IDC_ARROW,
    .background = {ColorTable::kElement, WEC_BKC_CONTROL_NORMAL},
    .proc = ProgressBarCtrlProc,
};
